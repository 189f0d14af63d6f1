// Small pictures shared by the HUD, the item icons and the pickups, drawn into a cell at any size.
#pragma once

#include "canvas.h"

// The five shot kinds: 0 Normal, 1 Wide, 2 Laser, 3 Break, 4 Magical.
Colour ShotColour(int kind);
void DrawShotIcon(Canvas& c, int kind);
// A coin seen at a turn of 0 (face on) to 1 (edge on).
void DrawCoin(Canvas& c, double cx, double cy, double r, double turn, Colour gold);
void DrawHeart(Canvas& c, double cx, double cy, double size, Colour col);
void DrawKey(Canvas& c, double cx, double cy, double size, Colour col);
void DrawGem(Canvas& c, double cx, double cy, double size, Colour col);
void DrawPotion(Canvas& c, double cx, double cy, Colour liquid);
void DrawPlus(Canvas& c, double cx, double cy, double size, Colour col);
void DrawArrowUp(Canvas& c, double cx, double cy, double size, Colour col);
