// The tile grid's questions and the one edit the map tables share: what class lies under a
// pixel, tiles to pixels, a lift added. The tables themselves are in world_state.h.
#pragma once

#include "world/world_state.h"

// Class of the tile under map pixel (x, y); 0 outside the map.
int TileClassAt(int x, int y);
// A position the map file gives in tiles, in pixels; file values may lie anywhere, so the
// product is kept within the int range.
int TilesToPixels(int tiles);
// Appends a visible lift at (32 x column, 32 x row); ignored when the table is full.
void AddLift(int kind, int column, int row);
