// Small helpers many screens share.
#pragma once

#include "core/game_string.h"

// 1 when the file can be opened through the platform's file layer, 0 otherwise.
int FileExists(const GameString& path);

// Text with a one-pixel black shadow in one of the fixed colours (index 0 and any index not
// listed: white).
void DrawShadowText(int x, int y, const char* text, int colourIndex);
void DrawShadowText(int x, int y, const GameString& text, int colourIndex);
// Colour (0xRRGGBB) of a shadow-text colour index.
unsigned ShadowTextColour(int colourIndex);
