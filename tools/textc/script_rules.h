// What the game can read of each kind of script, checked on the lines as the game will get them
// (code page 932), so that a script that would be cut, half-read or misread never reaches it.
//
//   message, boss   1 to 6 lines, each narrow enough for the message window
//   move            exactly 3 lines: a map name or "-", a column, a row
//   shop            exactly 19 lines: greeting, background, foreground or "-", then four goods
//                   of 4 lines each: a note, the item code, the price, the stock number or -1
#pragma once

#include <string>
#include <vector>

#include "script_name.h"

// The longest line the game's line reader takes whole, in bytes.
constexpr size_t kMaxLineBytes = 255;
// The message window is 544 pixels wide and its text 18 pixels high: 28 full-width characters
// leave a margin inside the frame on both sides, 30 touch it. A full-width character takes two
// bytes of code page 932 and shows twice as wide as a half-width one, so bytes measure the width.
constexpr size_t kWindowLineBytes = 56;
constexpr size_t kMaxMessageLines = 6;
constexpr size_t kMoveLines = 3;
constexpr size_t kShopLines = 19;

// True when the lines make a sound script of the kind; otherwise false with the 1-based line at
// fault (one past the last line when a line is missing) and the reason.
bool CheckScriptLines(ScriptKind kind, const std::vector<std::string>& lines, int& badLine, std::string& error);
