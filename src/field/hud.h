// The HUD over the field: the shot kind, the life bar with its damage trail, the magic bar, the
// bar of the enemy last hit, and the key and coin counts.
#pragma once

// Figures DrawNumber draws.
constexpr int kNumberKeys = 0;
constexpr int kNumberCoins = 1;
constexpr int kNumberLife = 2;
constexpr int kNumberMaxLife = 3;
constexpr int kNumberMagic = 4;
constexpr int kNumberMaxMagic = 5;

// Draws the HUD and ages the damage trail and the enemy bar by one frame.
void DrawHud();
// One figure in the digit font, zero-padded to its width (the counts here, LP and MP on the
// status screen).
void DrawNumber(int mode);
