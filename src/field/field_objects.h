// The field's fixed object pools. Every object of the field lives in one of these arrays for the
// whole run; a record is in use while its live flag is set, and each pool keeps a live count
// (in core/globals.h) so that the walks over it can stop after the last live record.
#pragma once

constexpr int kShotSlots = 1000;
constexpr int kBulletSlots = 1000;
constexpr int kEffectSlots = 256;
constexpr int kEnemySlots = 256;
constexpr int kPickupSlots = 64;
constexpr int kEnemyAnimSteps = 16;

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

enum FieldPool {
    kPoolShots,
    kPoolBullets,
    kPoolEffects,
    kPoolEnemies,
    kPoolPickups,
};

// Index of the first free slot of the pool, or -1 when every slot is in use. The caller fills
// the record, sets its live flag and increments the pool's live count.
int AllocSlot(FieldPool pool);

// Starts an effect of `kind` playing `frames` cells at map (x, y); a full pool drops it.
void StartEffect(int kind, int frames, double x, double y, int dir, double angle, double scale);

// Empties the pools of shots, bullets, effects and pickups and zeroes their live counts.
void EmptyObjectPools();
// What a map load clears of the field: every enemy and pickup slot, and their live counts.
void EmptyMapObjects();
