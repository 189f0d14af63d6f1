// Enemy fire: volleys, fans and bursts, the enemy that a fire mode drops from the sky, and the
// bullets in flight with what they hit.
#include "field/enemy_fire.h"

#include <cmath>

#include "core/core_state.h"
#include "field/effects.h"
#include "field/enemies.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/player.h"
#include "field/shots.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// Aim modes.
constexpr int kAimAhead = 0;
constexpr int kAimPlayer = 1;
constexpr int kAimNearPlayer = 2;
constexpr int kAimAnywhere = 3;
constexpr int kAimDropEnemy = 4;

// Bullets are 24 x 24 sprites; their origin is given for the sprite's top-left corner.
constexpr int kBulletSize = 24;
constexpr int kBulletHalf = kBulletSize / 2;
// The default origin stands this many (scaled) pixels inside the body's front edge.
constexpr int kMuzzleInset = 2;

constexpr int kPlayerHalf = 32;
// Aim near the player: anywhere in a square of 128 pixels around its centre.
constexpr int kNearSpread = 128;
constexpr int kNearOffset = 32;           // the player's centre less half the spread
// Aim anywhere: towards a random point of a screen-sized box around the origin.
constexpr int kAnyHeight = 480;
constexpr int kAnyWidth = 640;

// The dropped enemy: catalogue slot 8, over a random x of the screen around the player, falling.
constexpr int kDroppedSlot = 8;
constexpr int kDropSpread = 640;
constexpr int kDropLead = 288;            // the player's screen x while the map scrolls
constexpr int kDropY = -159;
constexpr double kDropFall = 2.0;
constexpr double kDropFallStep = 0.1;
constexpr int kDropFallRoll = 60;

constexpr double kSinglePi = static_cast<double>(3.14159265f);
constexpr int kRandomLook = 4;
constexpr int kLookRoll = 3;
constexpr int kBurstWait = 8;             // frames between the volleys of a burst

constexpr int kBulletLife = 255;
constexpr int kFramesPerSize = 3;         // kind = 3 x size class; three cells each
constexpr int kLookCells = 12;            // the sheet's row for each look
constexpr int kLastFrame = 2;
constexpr int kTicksPerFrame = 4;         // the cell advances when the tick goes past this

// Size classes 1 and 3 fly through walls.
constexpr int kPassingKindSmall = 3;
constexpr int kPassingKindLarge = 9;

// The map's margins for bullets.
constexpr int kOffMapMargin = -16;
constexpr int kOffMapBottom = 480;

// The player's box for bullets.
constexpr int kPlayerBoxLeft = 20;
constexpr int kPlayerBoxRight = 44;
constexpr int kPlayerBoxTop = 8;
constexpr int kPlayerBoxBottom = 56;
constexpr int kCrouchDrop = 18;
constexpr int kBulletInvincible = 24;

// What stopped a bullet.
constexpr int kOutcomeBlocked = 50;
constexpr int kOutcomeHitPlayer = 99;
constexpr int kHurtEffectFrames = 16;
constexpr int kHurtEffectOffset = 8;
constexpr int kSparkFrames = 8;

struct Origin {
    int x, y;
};

Origin MuzzleOf(const Enemy& e) {
    Origin o;
    if (e.muzzleX != 0) {
        o.x = e.scale * e.dir * e.muzzleX + e.width / 2;
    } else {
        o.x = e.dir == 1 ? e.bodyRight - kMuzzleInset * e.scale : e.bodyLeft + kMuzzleInset * e.scale;
    }
    if (e.dir == -1) o.x -= kBulletSize;
    if (e.muzzleY != 0) {
        o.y = e.muzzleY * e.scale - kBulletHalf;
    } else {
        o.y = e.bodyTop + (e.bodyBottom - e.bodyTop) / 2 - kBulletHalf;
    }
    return o;
}

double AimAt(const Enemy& e, Origin o) {
    switch (e.aimMode) {
    case kAimPlayer:
        return std::atan2(player.y + kPlayerHalf - (e.y + o.y), player.x + kPlayerHalf - (e.x + o.x));
    case kAimNearPlayer: {
        const int dy = Random(kNearSpread);
        const int dx = Random(kNearSpread);
        return std::atan2(player.y - kNearOffset + dy - (e.y + o.y), player.x - kNearOffset + dx - (e.x + o.x));
    }
    case kAimAnywhere: {
        const int dy = Random(kAnyHeight);
        const int dx = Random(kAnyWidth);
        return std::atan2(dy - kAnyHeight / 2, dx - kAnyWidth / 2);
    }
    case kAimAhead:
    default: return std::atan2(0.0, e.dir);
    }
}

// Fire mode 4: an enemy of slot 8 falls in from above the screen. It counts as a randomly spawned
// enemy from the start (it is removed like one when it leaves the view), so the count of those
// never falls below the true number and these enemies count against the area's cap.
void DropEnemy(Enemy& e) {
    e.fireTimer = 0;
    const int slot = AllocSlot(kPoolEnemies);
    if (slot < 0) return;
    Enemy& dropped = enemies[slot];
    dropped.x = player.x - kDropLead + Random(kDropSpread);
    dropped.fx = dropped.x;
    dropped.y = kDropY;
    dropped.fy = kDropY;
    InitEnemy(slot, kDroppedSlot);
    dropped.speedY = kDropFall + kDropFallStep * Random(kDropFallRoll);
    dropped.spawned = 0;
    if (dropped.hitPoints <= 0) return;
    dropped.spawned = 1;
    ++enemyCount;
    ++spawnedCount;
}

// One bullet; 0 when the pool is full.
int PlaceBullet(const Enemy& e, Origin o, double angle, int look) {
    const int slot = AllocSlot(kPoolBullets);
    if (slot < 0) return 0;
    EnemyBullet& b = enemyBullets[slot];
    b.x = e.x + o.x;
    b.y = e.y + o.y;
    b.vx = e.bulletSpeed * std::cos(angle);
    b.vy = e.bulletSpeed * std::sin(angle);
    b.ax = 0.0;
    b.ay = 0.0;
    b.angle = angle;
    b.kind = kFramesPerSize * e.bulletSize;
    b.look = look;
    b.damage = e.bulletDamage;
    b.life = kBulletLife;
    b.frame = 0;
    b.tick = 0;
    b.live = 1;
    ++bulletCount;
    return 1;
}

void NextWait(Enemy& e) {
    if (e.volleyShots > 1 && e.volleyCount < e.volleyShots - 1) {
        e.fireWait = kBurstWait;
        ++e.volleyCount;
        return;
    }
    e.fireWait = e.fireInterval;
    e.volleyCount = 0;
}

void DrawBullet(const EnemyBullet& b) {
    const int sx = ScreenX(static_cast<int>(b.x));
    const int y = static_cast<int>(b.y);
    const int cell = b.kind + kLookCells * b.look + b.frame;
    const int image = cell >= 0 && cell < static_cast<int>(sizeof patBullet02 / sizeof patBullet02[0]) ? patBullet02[cell] : kNoHandle;
    if (b.kind == 0) {
        DrawImage(sx, y, image, 1);
        return;
    }
    DrawImageRotated(sx + kBulletHalf, y + kBulletHalf, 1.0, b.angle, image, 1, 0);
}

void MoveBullet(EnemyBullet& b) {
    b.x += b.vx;
    b.y += b.vy;
    b.vx += b.ax;
    b.vy += b.ay;
    --b.life;
    if (++b.tick > kTicksPerFrame) {
        b.tick = 0;
        if (++b.frame > kLastFrame) b.frame = 0;
    }
}

void RemoveBullet(EnemyBullet& b) {
    b.live = 0;
    --bulletCount;
}

int PointHitsPlayer(int x, int y) {
    const int px = player.x;
    const int py = player.y;
    const int top = py + kPlayerBoxTop + kCrouchDrop * player.crouching;
    return x >= px + kPlayerBoxLeft && x <= px + kPlayerBoxRight && y >= top && y <= py + kPlayerBoxBottom;
}

}  // namespace

void EnemyFire(int slot) {
    Enemy& e = enemies[slot];
    if (e.volleyShots == 0) return;
    ++e.fireTimer;
    if (e.fireTimer < e.fireWait) return;
    const Origin o = MuzzleOf(e);
    if (e.aimMode == kAimDropEnemy) {
        DropEnemy(e);
        return;
    }
    double angle = AimAt(e, o);
    const int n = e.fanCount < 2 ? 1 : e.fanCount;
    double step = 0.0;
    // A fan without a divisor (no entry has one) would fire all its bullets on the aim.
    if (n >= 2 && e.fanDivisor != 0) {
        step = kSinglePi / e.fanDivisor;
        angle -= ((n - 1) / 2) * step;
    }
    const int look = e.bulletKind == kRandomLook ? Random(kLookRoll) : e.bulletKind;
    for (int i = 0; i < n; ++i) {
        if (!PlaceBullet(e, o, angle, look)) return;
        angle += step;
    }
    NextWait(e);
    PlaySound(seEnemyShot01, kPlayBackground, 1);
    e.fireTimer = 0;
}

void UpdateEnemyBullets() {
    const int live = bulletCount;
    int seen = 0;
    for (int slot = 0; slot < kBulletSlots && seen < live; ++slot) {
        EnemyBullet& b = enemyBullets[slot];
        if (!b.live) continue;
        ++seen;
        if (b.life <= 0 || HitByEnemyBullet(slot) == 1) {
            RemoveBullet(b);
        } else {
            DrawBullet(b);
        }
        MoveBullet(b);
    }
}

int HitByEnemyBullet(int slot) {
    const EnemyBullet& b = enemyBullets[slot];
    if (transitionRequest > 0) return 0;
    if (b.x < kOffMapMargin || b.x > mapWidth * kTileSize || b.y < kOffMapMargin || b.y > kOffMapBottom) return 1;
    const int bx = static_cast<int>(b.x);
    const int by = static_cast<int>(b.y);
    const bool passesWalls = b.kind == kPassingKindSmall || b.kind == kPassingKindLarge;
    const int wallClass = passesWalls ? kClassFree : TileClassAt(bx + kBulletHalf, by + kBulletHalf);
    int outcome = wallClass;
    if (ShieldBlocks(b)) {
        PlaySound(seNodamage, kPlayBackground, 1);
        outcome = kOutcomeBlocked;
    } else if (player.invincible < 1 && PointHitsPlayer(bx + kBulletHalf, by + kBulletHalf)) {
        HurtPlayer(DamageAfterDefense(b.damage), kBulletInvincible, 1);
        outcome = kOutcomeHitPlayer;
    } else if (wallClass <= kClassOneWay) {
        return 0;
    }
    if (outcome == kOutcomeHitPlayer) {
        StartEffect(kEffectHurt, kHurtEffectFrames, bx - kHurtEffectOffset, by - kHurtEffectOffset, 1, 0.0, 1.0);
    } else {
        StartEffect(kEffectSmallSpark, kSparkFrames, bx, by, 1, 0.0, 1.0);
    }
    return 1;
}
