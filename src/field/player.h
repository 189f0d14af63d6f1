// The player: the per-frame update, the tile probes, the animation and the drawing. Its state
// is in field_state.h.
#pragma once

#include "field/field_state.h"

// Animation states.
constexpr int kAnimNone = -1;     // no list yet: the next SetPlayerAnimation always writes one
constexpr int kAnimStand = 0;
constexpr int kAnimWalk = 1;
constexpr int kAnimRise = 2;
constexpr int kAnimFall = 3;
constexpr int kAnimCrouch = 4;

// What PlayerProbe tests.
constexpr int kProbeLeftWall = 0;
constexpr int kProbeRightWall = 1;
constexpr int kProbeHead = 2;
constexpr int kProbeFloor = 3;
constexpr int kProbeMayDrop = 4;
constexpr int kProbeEventPoint = 5;

// Where the feet stand, across the sprite: the floor is probed under these two points.
constexpr int kFootLeftX = 18;
constexpr int kFootRightX = 44;
// Where the event point under the player is sampled, from the sprite's top-left corner.
constexpr int kEventProbeX = 32;
constexpr int kEventProbeY = 16;
// The player has left the map above this y or below that one (the map change then follows).
constexpr int kLeaveTopY = -64;
constexpr int kLeaveBottomY = 480;

// Step 1 of the field frame: input, movement, tiles, animation state, shots, leaving the map.
void UpdatePlayer();
// The walking speed the player accelerates to, by its speed level.
double TopSpeed();
// The tile tests at the player's current real position (kProbe...); 1 when the test holds.
int PlayerProbe(int kind);
// Switches the animation list; nothing when the state is already current.
void SetPlayerAnimation(int state);
// Step 12: animation, blinking, the body, the shield and the event point; or the game-over screen.
void DrawPlayer();
// A hit on the player: `lost` LP (never below 0), the damage trail's hold, invincibility for
// `invincibleFrames`, se_hit01 and, when `knockBack` is 1, a push back against the facing. The
// caller starts the hit's effect.
void HurtPlayer(int lost, int invincibleFrames, int knockBack);
// LP that an enemy's touch or bullet of `damage` costs: the defense level off, at least 1.
int DamageAfterDefense(int damage);
// Sets the shot, jump, shot-change and shield latches, so that the button that closed a window
// or a screen does not act in the field until it is let go.
void LatchButtons();
// New-game values of the player and its latches.
void ResetPlayer();
