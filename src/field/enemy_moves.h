// The enemies' sixteen movement behaviours and what follows each of them every frame: walls,
// gravity or flight, and the enemy's fire.
#pragma once

// Movement behaviours (moveKind).
constexpr int kMoveStand = 0;
constexpr int kMoveWalk = 1;
constexpr int kMoveJumper = 2;
constexpr int kMoveWalkJumper = 3;
constexpr int kMoveDash = 4;
constexpr int kMoveWave = 5;
constexpr int kMoveCharge = 6;
constexpr int kMoveHomingFlyer = 7;
constexpr int kMoveHomingWalker = 8;
constexpr int kMoveHopper = 9;
constexpr int kMoveFacingHopper = 10;
constexpr int kMoveWarper = 11;
constexpr int kMoveGlider = 12;
constexpr int kMoveRiser = 13;
constexpr int kMoveCeiling = 14;
constexpr int kMoveNone = 15;

// The warp spots of the warper, in map pixels.
constexpr int kWarpSpotCount = 8;
// The warper's cycle: it appears over the first frames after a warp and vanishes over the last.
constexpr int kWarpCycle = 120;
constexpr int kWarpAppearEnd = 12;
constexpr int kWarpVanishStart = 108;

// One frame of the enemy in `slot`: its behaviour, then walls, gravity or flight, the whole-pixel
// position, its fire, and its removal when it left the map above or below.
void EnemyThink(int slot);
// 1 when the behaviour turns the enemy back at walls (and bounces a flyer between floor and
// ceiling); 0 when it stops there.
int TurnsAtWalls(int moveKind);
