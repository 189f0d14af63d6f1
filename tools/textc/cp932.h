// UTF-8 text into code page 932, the encoding of every text the game reads: one line at a time,
// exactly, with no character guessed at or dropped.
#pragma once

#include <string>

// False when the text is not well-formed UTF-8 or holds a character code page 932 has no code
// for; `bad` then names that character (or the byte that breaks the UTF-8).
bool Utf8ToCp932(const std::string& utf8, std::string& cp932, std::string& bad);
