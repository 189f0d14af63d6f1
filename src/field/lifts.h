// Lifts: the shuttling and blinking platforms of the map, and the player riding them.
#pragma once

constexpr int kLiftCycleLength = 240;

// Step 8 of the field frame: moves and draws every lift, then lets one carry the player.
void UpdateLifts();
// 1 when a blinking lift of `kind` (4..7) shows at blink clock `cycle`; moving lifts always show.
int LiftVisibleAt(int kind, int cycle);
