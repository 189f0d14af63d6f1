// The player: its state, the per-frame update, the tile probes, the animation and the drawing.
#pragma once

constexpr int kPlayerAnimSteps = 16;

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

constexpr int kNoPassRow = 99;    // passRow when no one-way floor is being passed
constexpr int kNoLift = -1;

struct PlayerState {
    double fx, fy;          // top-left of the 64 x 64 sprite, map pixels
    int x, y;               // fx, fy truncated at the end of each update
    double vx, vy;          // pixels per frame; vy > 0 falls
    int facing;             // 1 right, -1 left
    int airborne;           // 1 while jumping or falling
    int crouching;          // 1 while the crouch list is set: the hit box's top is lower
    int passRow;            // row of the feet in which a one-way floor is ignored; 99 none
    int forcedRise;         // 1 after entering a map from below: releasing jump does not cut the rise
    int jumpLatch;          // jump was held when the last jump or drop began
    int lift;               // index of the lift ridden, -1 none
    int invincible;         // frames of invincibility left
    int animState;          // kAnimStand..kAnimCrouch
    int animTick;           // frames shown of the current step
    int animStep;           // index of the current step
    int animFrames[kPlayerAnimSteps];     // cells of pat_player
    int animDurations[kPlayerAnimSteps];  // frames each cell is held; 0 ends the list
    int animLoopFromOne;    // 1: the list restarts at step 1 (after the stand-up frame)
    int shotKind;           // selected shot kind 0..4
    int shotCooldown;       // frames before the next shot may leave
    int shotPending;        // a press during the cooldown waits to fire
    int shotLatch;          // shot was held: a held button fires once
    int changeLatch;        // shot change was held
    int shieldLatch;        // shield was held
    int shieldTimer;        // frames the shield stays up
    int shieldTick;         // frames since the shield went up
    int shotPose;           // 0 none, 1 forward, 2 up, 3 down
    int shotPoseTimer;      // frames the shooting pose stays
    int refire;             // the last shot came while the pose was still up
};

extern PlayerState player;  // the one player

// Step 1 of the field frame: input, movement, tiles, animation state, shots, leaving the map.
void UpdatePlayer();
// The tile tests at the player's current real position (kProbe...); 1 when the test holds.
int PlayerProbe(int kind);
// Switches the animation list; nothing when the state is already current.
void SetPlayerAnimation(int state);
// Step 12: animation, blinking, the body, the shield and the event point; or the game-over screen.
void DrawPlayer();
// New-game values of the player and its latches.
void ResetPlayer();
