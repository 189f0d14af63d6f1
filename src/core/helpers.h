// Small helpers many screens share.
#pragma once

#include "core/game_string.h"

// 1 when the file can be opened through the platform's file layer, 0 otherwise (also for a
// directory).
int FileExists(const GameString& path);
// 1 when a file name read from a data file (a map's picture or music, a map named by a script
// or the start file) stays inside its directory: no separator and not "." or "..". Otherwise
// says so on stderr, naming `source`, and returns 0; the caller then treats the file as missing.
int SafeDataName(const char* name, const char* source);

// Text with a one-pixel black shadow in one of the fixed colours (index 0 and any index not
// listed: white).
void DrawShadowText(int x, int y, const char* text, int colourIndex);
void DrawShadowText(int x, int y, const GameString& text, int colourIndex);
// Colour (0xRRGGBB) of a shadow-text colour index.
unsigned ShadowTextColour(int colourIndex);
