// Shift-JIS (code page 932) text meets UTF-8 here, and only here: file names and drawn text.
#pragma once

#include <cstddef>


// Converts code page 932 text (at most `bytes` bytes, or up to its zero when bytes < 0) into
// `out` as zero-terminated UTF-8. Returns the UTF-8 length, or -1 when it does not fit or does
// not convert. Invalid sequences become U+FFFD rather than failing the whole text.
int Cp932ToUtf8(const char* text, int bytes, char* out, size_t outSize);
// The reverse, for names the system gives us (the executable's directory). -1 when a character
// has no code page 932 form or the result does not fit.
int Utf8ToCp932(const char* text, char* out, size_t outSize);

// A game path ("...\data\x.png", code page 932) as a UTF-8 file system path: backslashes that
// start a character become '/', trail bytes equal to 0x5C stay part of their character.
int GamePathToUtf8(const char* path, char* out, size_t outSize);
