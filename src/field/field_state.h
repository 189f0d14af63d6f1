// The shared state of the field: the player, the fixed object pools, the camera, the event
// points and the flags of game over and demo play. Everything here is global, one instance each,
// and lives for the whole run; a new game resets it (ResetFieldState) and a map load empties the
// map's objects. The core's state is in core/core_state.h, the world's in world/world_state.h.
#pragma once

#include "world/world_state.h"

class JsonWriter;

// ---- The screen the field draws ---------------------------------------------------------------

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kViewColumns = 20;

// ---- The player: placed by map changes, moved by every frame ---------------------------------

constexpr int kPlayerAnimSteps = 16;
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
    int jumpLatch;          // 1 while jump was held at the last update: a held jump jumps once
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

// ---- The object pools: fixed arrays for the whole run ----------------------------------------
// A record is in use while its live flag is set (an enemy while its hitPoints > 0); each pool's
// live count lets the walks over it stop after the last live record.

constexpr int kShotSlots = 1000;
constexpr int kBulletSlots = 1000;
constexpr int kEffectSlots = 256;
constexpr int kEnemySlots = 256;
constexpr int kPickupSlots = 64;

struct PlayerShot {
    double x, y;      // top-left of the 24 x 24 sprite, map pixels
    double vx, vy;
    double ax, ay;
    int life;         // frames left
    int power;
    int kind;         // 6 x shot kind
    int variant;      // 0, or 3 from level 3 on
    double angle;
    int frame, tick;
    int live;
};

struct EnemyBullet {
    double x, y;
    double vx, vy;
    double ax, ay;
    int life;
    int damage;
    int kind;         // 3 x size class
    int look;
    double angle;
    int frame, tick;
    int live;
};

struct Effect {
    double x, y;
    int kind;
    int frame;        // the cell shown
    int frames;       // cells it plays
    int dir;
    double angle;
    double scale;
    int live;
};

struct Enemy {
    int x, y;
    int width, height;
    double fx, fy;
    double vy;
    int dir;
    int flash;
    int airborne;
    int bodyLeft, bodyTop, bodyRight, bodyBottom;
    int spawned;
    int scale;
    int muzzleX, muzzleY;
    int moveTimer;
    double moveVx, moveVy;
    int warpSpot;
    int slot;
    int animTick, animStep;
    int animFrames[kEnemyAnimSteps];
    int animTicks[kEnemyAnimSteps];
    int moveKind;
    int aimMode, fanCount, volleyShots, fanDivisor;
    int volleyCount;
    int fireWait, fireTimer;
    int fireInterval;
    int dropChance, dropTable;
    double bulletSpeed;
    int bulletKind, bulletSize;
    int hitPoints, maxHitPoints;   // the slot is in use while hitPoints > 0
    int touchDamage, bulletDamage;
    double speedX, speedY;
    int flies, passesWalls;
    int bossFlag;
    int weakness;
};

struct Pickup {
    int x, y;         // top-left of a 32 x 32 cell
    int kind;
    int frame, tick;
    int life;
    int live;
};

extern PlayerShot playerShots[kShotSlots];     // the player's shots in flight
extern EnemyBullet enemyBullets[kBulletSlots]; // the enemies' bullets in flight
extern Effect effects[kEffectSlots];           // sparks, flashes and explosions playing
extern Enemy enemies[kEnemySlots];             // the enemies of the map
extern Pickup pickups[kPickupSlots];           // what defeated enemies dropped

extern int shotCount;           // player shots in use
extern int bulletCount;         // enemy bullets in use
extern int effectCount;         // effects in use
extern int enemyCount;          // enemies alive
extern int pickupCount;         // pickups in use

// ---- The frame: camera, event points and the cube overlay, advanced every frame ---------------

// Field events, in eventType.
constexpr int kEventNone = 0;
constexpr int kEventMessage = 1;
constexpr int kEventRecovery = 2;
constexpr int kEventReturn = 3;
constexpr int kEventReturnByItem = 4;
constexpr int kEventShop = 5;
constexpr int kEventPassage = 6;
constexpr int kEventHome = 7;

extern int cameraX;            // the camera's left edge in map pixels, set from the player each frame
extern int eventType;          // the field event requested this frame, 0 none
extern int fieldIcon;          // class 1..6 of the event point stood on, 0 none
extern int fieldIconRise;      // frames of the icon's growth, 0..8

// The animated overlay of the cube tiles (classes 3 and 4); the map load restarts it.
extern int overlayFrame;       // 0..5
extern int overlayTick;        // frames since the last advance, 0..5
extern int overlayBob;         // vertical offset in pixels, 0..9
extern int overlayBobStep;     // +1 or -1
extern int overlayBobCount;    // advances since the bob turned, 0..8

// ---- Enemies and the HUD: timers of the map in play ------------------------------------------

extern int spawnTimer;          // frames counted towards the next random spawn
extern int spawnedCount;        // live enemies that were spawned at random
extern int bossDefeatTimer;     // frames left of a boss's defeat; no events while it runs
extern int bossDefeatIndex;     // the boss flag of the boss whose defeat is running
extern int enemyBarTimer;       // frames the HUD still shows the enemy bar; 0 hidden
extern int enemyBarValue;       // hit points of the enemy last hit
extern int enemyBarMax;         // its most hit points

// ---- Play mode: set when a game starts, cleared by the next ---------------------------------

extern int gameOver;            // 1 from the start of game over until the next new game
extern int demoPlay;            // 1 = the field plays by itself

// ---- Game over: the burst of stars and the picture, from its start until the title ----------

constexpr int kGameOverStars = 320;

struct GameOverStar {
    double x, y;      // screen pixels
    double vx, vy;
    int frame;        // cell of st_star, 0..5
    int tick;         // frames shown of the cell
    int live;
};

extern GameOverStar gameOverStars[kGameOverStars];
extern int gameOverFrames;      // frames since game over began (a boss's end also clears it)
extern int gameOverImage;       // st_gameover.png while game over shows; -1 otherwise

// ---- Hooks: the screens the field opens from its event dispatch ------------------------------
// The screens lie above the field; the game installs them at start-up. Each sets eventType
// back to 0 when it has run. Until installed, an event is dropped.

struct FieldScreens {
    void (*openMenu)();                 // the field menu (menu button)
    void (*enterShop)();                // a shop door
    void (*returnPrompt)(int fromItem); // a return cube (0) or the return crystal (1)
    void (*enterHome)();                // the home door
    // The fourth stone: the field has faded out and started the ending's music and set the scene;
    // the ending screen loads its first picture and starts its counters.
    void (*beginEnding)();
};

extern FieldScreens fieldScreens;

// New-game values for the player, the latches, the pools and the play flags (part of
// ResetProgress).
void ResetFieldState();
// The "player" object and the field's other fields of the harness's state dump.
void DumpFieldState(JsonWriter& json);
