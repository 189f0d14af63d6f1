// The player's magic: the shot change, firing, the shots in flight and what they hit (walls,
// breakable blocks, enemies, a boss's fall), the shield, and magic recovery.
#include "field/shots.h"

#include <cmath>

#include "core/core_state.h"
#include "field/effects.h"
#include "field/enemies.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/pickups.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// Shot kinds.
constexpr int kShotNormal = 0;
constexpr int kShotWide = 1;
constexpr int kShotLaser = 2;
constexpr int kShotBreak = 3;
constexpr int kShotMagical = 4;
// A shot record's kind is this many times its shot kind: the first cell of its row in
// pat_bullet01.
constexpr int kKindCodeStep = 6;
// From this level on a shot is drawn with its stronger cells, three further along its row.
constexpr int kStrongLevel = 3;
constexpr int kStrongVariant = 3;

// What a kind's level and the event items make of one shot.
struct ShotRule {
    double speed;
    int powerBase, powerPerLevel, powerItemBonus;
    int lifeBase, lifePerLevel, lifeItemBonus;
    int cooldown;
    double costBase, costPerLevel;
};

constexpr ShotRule kShotRules[kShotKinds] = {
    {10.0, 14, 5, 5, 18, 1, 2, 8, 3.0, 0.4},    // Normal
    {8.0, 8, 3, 3, 16, 2, 4, 9, 4.7, 0.5},      // Wide
    {12.0, 1, 1, 1, 24, 2, 4, 7, 3.2, 0.4},     // Laser
    {5.0, 20, 7, 7, 20, 1, 3, 10, 4.4, 0.5},    // Break
    {8.0, 13, 2, 3, 14, 2, 4, 9, 3.8, 0.4},     // Magical
};
constexpr int kSpeedItemCooldown = 2;

// The Wide's fan: its side shots leave 30 degrees either side of the aim. The angle is the
// single-precision value, so that recorded play replays to the same pixel.
constexpr double kWideSpread = static_cast<double>(3.14159265f / 6.0f);
constexpr int kWideShots = 3;
constexpr int kShotFrameRoll = 2;        // a new shot starts on a random one of its three cells

// Muzzle, from the player's top-left corner.
constexpr int kMuzzleRightX = 56;
constexpr int kMuzzleLeftX = -16;
constexpr int kMuzzleY = 7;
constexpr int kMuzzleCrouchY = 14;
constexpr int kMuzzleAimY = 18;
constexpr int kMuzzleAimX = 8;
constexpr int kMuzzleDownX = 13;
constexpr int kMuzzleDownY = 9;
constexpr int kMuzzleWalkX = 5;
constexpr int kMuzzleWalkY = 2;
constexpr int kMuzzleCrouchX = 1;

// The muzzle flash: a 40 x 40 cell placed over the muzzle.
constexpr int kFlashFrames = 8;
constexpr int kFlashRightX = 10;
constexpr int kFlashLeftX = 6;
constexpr int kFlashY = 8;

// The shooting pose and how long it stays; a shot while it is still up keeps it a little
// shorter, so rapid fire does not freeze the body on one sheet.
constexpr int kPoseForward = 1;
constexpr int kPoseUp = 2;
constexpr int kPoseDown = 3;
constexpr int kPoseFrames = 20;
constexpr int kRefirePoseFrames = 17;

constexpr int kChangeFlashFrames = 16;

// Shots in flight.
constexpr int kShotSize = 24;
constexpr int kShotHalf = kShotSize / 2;
constexpr int kShotLastFrame = 2;
constexpr int kShotFrameTicks = 4;       // the cell advances when the tick goes past this
constexpr int kOffMapBottom = 480;

// What stopped a shot: an enemy hit or a broken block, or an enemy the shot cannot harm.
constexpr int kOutcomeHit = 99;
constexpr int kOutcomeHarmless = 50;
// An enemy's weakness: every kind hurts it, or every shot passes it by.
constexpr int kWeakToAll = -1;
constexpr int kShotsPass = -2;

// The large spark of a hit, scattered over the shot's middle and turned by whole degrees; the
// degree is the single-precision value, as with the Wide's fan.
constexpr int kHitSparkFrames = 12;
constexpr int kHitSparkInset = 8;
constexpr int kHitSparkScatter = 8;
constexpr int kDegreesRoll = 360;
constexpr double kSingleRadiansPerDegree = static_cast<double>(3.14159265f / 180.0f);
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr int kScaleRoll = 6;
constexpr double kScaleStep = 0.1;
constexpr int kSmallSparkFrames = 8;

// An enemy's fall.
constexpr int kEnemyFlashFrames = 4;
constexpr int kEnemyBarFrames = 300;
constexpr int kExplosionFrames = 24;
constexpr int kExplosionSizeDivisor = 96;
constexpr double kExplosionScaleBase = 0.4;
constexpr int kMagicalBlockTile = 1;

// The shield.
constexpr int kShieldCostBase = 44;
constexpr int kShieldCostPerLevel = 4;
constexpr int kShieldFramesBase = 40;
constexpr int kShieldFramesPerLevel = 10;
constexpr int kShieldEffectFrames = 24;
// A bullet is stopped when its centre is nearer the player's than the root of this...
constexpr int kShieldReachSquared = 1800;
// ...the player's centre less a bullet's half...
constexpr int kShieldCentreOffset = 32 - kShotHalf;
// ...and its size class is below the shield's level (kind = 3 x size class).
constexpr int kBulletKindsPerSize = 3;

constexpr double kMagicRecoveryBase = 0.08;
constexpr double kMagicRecoveryPerLevel = 0.03;

constexpr int* kShotSounds[kShotKinds] = {&seShot01, &seShot02, &seShot03, &seShot04, &seShot05};

int Held(int bit) { return (inputWord & bit) != 0; }
int Owns(int item) { return progress.eventItems[item] != 0; }

int ShotLevel(int kind) { return progress.shotLevels[kind]; }

double ShotCost(int kind) {
    const ShotRule& rule = kShotRules[kind];
    return rule.costBase + rule.costPerLevel * ShotLevel(kind);
}

int ShotPower(int kind) {
    const ShotRule& rule = kShotRules[kind];
    const int bonus = Owns(kItemShotPower) ? rule.powerItemBonus : 0;
    return rule.powerBase + rule.powerPerLevel * ShotLevel(kind) + bonus;
}

int ShotLife(int kind) {
    const ShotRule& rule = kShotRules[kind];
    const int bonus = Owns(kItemShotRange) ? rule.lifeItemBonus : 0;
    return rule.lifeBase + rule.lifePerLevel * ShotLevel(kind) + bonus;
}

int ShotCooldown(int kind) {
    const int cut = Owns(kItemShotSpeed) ? kSpeedItemCooldown : 0;
    return kShotRules[kind].cooldown - cut;
}

// -1 up, 0 ahead, 1 down; the hold buttons win over the plain directions, down over up.
int VerticalAim() {
    int a = 0;
    if (Held(kInputUp)) a = -1;
    if (Held(kInputDown) && !player.crouching) a = 1;
    if (action.upHold) a = -1;
    if (action.downHold) a = 1;
    return a;
}

struct Muzzle {
    int ox, oy;
};

Muzzle MuzzleOffset(int a) {
    const int f = player.facing;
    Muzzle m = {f == 1 ? kMuzzleRightX : kMuzzleLeftX, kMuzzleCrouchY * player.crouching + kMuzzleAimY * a + kMuzzleY};
    if (a == 1) {
        m.ox -= kMuzzleDownX * f;
        m.oy += kMuzzleDownY;
    } else {
        m.ox += kMuzzleAimX * a * f;
    }
    if (player.animState == kAnimWalk) {
        m.ox += kMuzzleWalkX * f;
        m.oy += kMuzzleWalkY;
    } else if (player.animState == kAnimCrouch) {
        m.ox += kMuzzleCrouchX * f;
    }
    return m;
}

void LaunchShot(int kind, double angle, Muzzle m) {
    const int slot = AllocSlot(kPoolShots);
    if (slot < 0) return;
    const double speed = kShotRules[kind].speed;
    PlayerShot& s = playerShots[slot];
    s.x = player.x + m.ox;
    s.y = player.y + m.oy;
    s.vx = speed * std::cos(angle);
    s.vy = speed * std::sin(angle);
    s.ax = 0.0;
    s.ay = 0.0;
    s.angle = angle;
    s.kind = kKindCodeStep * kind;
    s.power = ShotPower(kind);
    s.life = ShotLife(kind);
    s.variant = ShotLevel(kind) >= kStrongLevel ? kStrongVariant : 0;
    s.frame = Random(kShotFrameRoll);
    s.tick = 0;
    s.live = 1;
    ++shotCount;
}

void LaunchShots(int kind, double aim, Muzzle m) {
    if (kind != kShotWide) {
        LaunchShot(kind, aim, m);
        return;
    }
    for (int i = 0; i < kWideShots; ++i) LaunchShot(kind, aim + kWideSpread * (i - 1), m);
}

// The flash keeps its x relative to the player, so it follows a player who walks on.
void StartMuzzleFlash(int kind, double aim, Muzzle m) {
    const int f = player.facing;
    const int x = f > 0 ? m.ox - kFlashRightX : m.ox - kFlashLeftX;
    StartEffect(kind, kFlashFrames, x, player.y + m.oy - kFlashY, f, aim, 1.0);
}

void TakeShootingPose(int a) {
    player.shotPose = a < 0 ? kPoseUp : (a == 0 ? kPoseForward : kPoseDown);
    player.refire = player.shotPoseTimer > 0 ? 1 : 0;
    player.shotPoseTimer = player.refire ? kRefirePoseFrames : kPoseFrames;
}

void DrawShot(const PlayerShot& s) {
    const int sx = ScreenX(static_cast<int>(s.x));
    const int sy = static_cast<int>(s.y);
    const int image = patBullet01[s.kind + s.variant + s.frame];
    if (s.angle != 0.0) {
        DrawImageRotated(sx + kShotHalf, sy + kShotHalf, 1.0, s.angle, image, 1, 0);
    } else if (s.vx > 0) {
        DrawImage(sx, sy, image, 1);
    } else {
        DrawImageFlipped(sx, sy, image, 1);
    }
}

void MoveShot(PlayerShot& s) {
    s.x += s.vx;
    s.y += s.vy;
    s.vx += s.ax;
    s.vy += s.ay;
    --s.life;
    if (++s.tick <= kShotFrameTicks) return;
    s.tick = 0;
    if (++s.frame > kShotLastFrame) s.frame = 0;
}

int InBody(const Enemy& e, int px, int py) {
    return px >= e.x + e.bodyLeft && px <= e.x + e.bodyRight && py >= e.y + e.bodyTop && py <= e.y + e.bodyBottom;
}

// The first live enemy whose body holds the point, -1 none.
int EnemyAt(int px, int py) {
    int seen = 0;
    for (int slot = 0; slot < kEnemySlots && seen < enemyCount; ++slot) {
        if (enemies[slot].hitPoints <= 0) continue;
        ++seen;
        if (InBody(enemies[slot], px, py)) return slot;
    }
    return -1;
}

void Explode(const Enemy& e) {
    const double angle = Random(kDegreesRoll) * kRadiansPerDegree;
    const double scale = kScaleStep * Random(kScaleRoll) + (e.width + e.height) / kExplosionSizeDivisor + kExplosionScaleBase;
    StartEffect(kEffectExplosion, kExplosionFrames, e.x + e.width / 2, e.y + e.height / 2, 1, angle, scale);
}

// The Magical shot leaves a block where a fallen enemy stood, only in an empty cell of the map.
void LeaveMagicalBlock(const Enemy& e) {
    const int px = e.x + e.width / 2;
    const int py = e.y + e.bodyBottom;
    if (px < 0 || py < 0) return;
    const int column = px / kTileSize;
    const int row = py / kTileSize;
    if (column >= mapWidth || row >= kMapRows) return;
    int& cell = tileGrid[column * kMapRows + row];
    if (cell == 0) cell = kMagicalBlockTile;
}

// A boss's fall ends the fight: nothing of it stays, and no enemy comes back on this map.
void DefeatBoss(int bossFlag) {
    if (bossFlag < kBossCount) progress.bossDefeated[bossFlag] = 1;
    StartBossDefeat(bossFlag);
    for (EnemyBullet& b : enemyBullets) b.live = 0;
    for (Enemy& e : enemies) e.hitPoints = 0;
    bulletCount = 0;
    enemyCount = 0;
    spawnTimer = 0;
    spawnedCount = 0;
    for (int& kind : spawnKinds) kind = 0;
    enemyBarTimer = 0;
}

void DefeatEnemy(int slot, int shotKind) {
    Enemy& e = enemies[slot];
    enemyBarTimer = 0;
    Explode(e);
    --enemyCount;
    if (e.spawned == 1) --spawnedCount;
    PlaySound(seBom01, kPlayBackground, 1);
    DropPickup(slot);
    if (e.bossFlag < 0) {
        if (shotKind == kShotMagical) LeaveMagicalBlock(e);
        return;
    }
    DefeatBoss(e.bossFlag);
}

void HitEnemy(int slot, const PlayerShot& s) {
    Enemy& e = enemies[slot];
    e.hitPoints -= s.power;
    e.flash = kEnemyFlashFrames;
    enemyBarValue = e.hitPoints;
    enemyBarMax = e.maxHitPoints;
    enemyBarTimer = kEnemyBarFrames;
    PlaySound(seHit02, kPlayBackground, 1);
    if (e.hitPoints <= 0) DefeatEnemy(slot, s.kind / kKindCodeStep);
}

// The outcome of the enemies under the shot's middle: 99 hit, 50 unharmed, or `outcome` as it
// was when no enemy is there or the enemy lets shots pass.
int StrikeEnemies(const PlayerShot& s, int px, int py, int outcome) {
    const int slot = EnemyAt(px, py);
    if (slot < 0) return outcome;
    const int weakness = enemies[slot].weakness;
    if (weakness == kShotsPass) return outcome;
    if (weakness != kWeakToAll && weakness != s.kind / kKindCodeStep) {
        PlaySound(seNodamage, kPlayBackground, 1);
        return kOutcomeHarmless;
    }
    HitEnemy(slot, s);
    return kOutcomeHit;
}

void StartHitSpark(const PlayerShot& s) {
    const int x = static_cast<int>(s.x) + kHitSparkInset + Random(kHitSparkScatter);
    const int y = static_cast<int>(s.y) + kHitSparkInset + Random(kHitSparkScatter);
    const double angle = Random(kDegreesRoll) * kSingleRadiansPerDegree;
    const double scale = 1.0 + kScaleStep * Random(kScaleRoll);
    StartEffect(kEffectHitSpark, kHitSparkFrames, x, y, 1, angle, scale);
}

}  // namespace

double ShotMagicCost(int kind) { return ShotCost(kind); }

int ShotReach(int kind) { return static_cast<int>(kShotRules[kind].speed * ShotLife(kind)); }

void ChangeShot() {
    if (!action.shotChange) {
        player.changeLatch = 0;
        return;
    }
    if (player.changeLatch) return;
    const int old = player.shotKind;
    int kind = kShotNormal;
    if (Held(kInputLeft)) kind = kShotWide;
    if (Held(kInputRight)) kind = kShotLaser;
    if (Held(kInputUp)) kind = kShotBreak;
    if (Held(kInputDown)) kind = kShotMagical;
    if (ShotLevel(kind) == 0) kind = kShotNormal;
    player.shotKind = kind;
    player.changeLatch = 1;
    if (kind == old) return;
    StartEffect(kEffectShotChange, kChangeFlashFrames, 0.0, 0.0, 1, 0.0, 1.0);
    PlaySound(seChange, kPlayBackground, 1);
}

void UpdateFiring() {
    if (player.shotCooldown > 0) --player.shotCooldown;
    if (!action.shot && !player.shotPending) {
        player.shotLatch = 0;
        return;
    }
    if (player.shotLatch == 0 || player.shotPending) {
        FirePlayerShot(player.shotKind);
        player.shotLatch = 1;
    }
}

void FirePlayerShot(int kind) {
    player.shotPending = 1;
    if (player.shotCooldown > 0) return;
    if (kind < 0 || kind >= kShotKinds) kind = kShotNormal;
    const int a = VerticalAim();
    const double aim = std::atan2(static_cast<double>(a), static_cast<double>(player.facing));
    const Muzzle m = MuzzleOffset(a);
    const double cost = ShotCost(kind);
    if (progress.magicPoints < cost) {
        player.shotPending = 0;
        return;
    }
    progress.magicPoints -= cost;
    LaunchShots(kind, aim, m);
    StartMuzzleFlash(kind, aim, m);
    TakeShootingPose(a);
    player.shotCooldown = ShotCooldown(kind);
    player.shotPending = 0;
    PlaySound(*kShotSounds[kind], kPlayBackground, 1);
}

void UseShield() {
    const int level = progress.shieldLevel;
    if (!action.shield || level <= 0) {
        player.shieldLatch = 0;
        return;
    }
    if (player.shieldLatch) return;
    const int cost = kShieldCostPerLevel * level + kShieldCostBase;
    if (cost > progress.magicPoints || player.shieldTimer > 0) return;
    player.shieldTimer = kShieldFramesPerLevel * level + kShieldFramesBase;
    player.shieldTick = 0;
    player.shieldLatch = 1;
    StartEffect(kEffectShield, kShieldEffectFrames, player.x, player.y, 1, 0.0, 1.0);
    progress.magicPoints -= cost;
    PlaySound(seShield, kPlayBackground, 1);
}

void RecoverMagic() {
    progress.magicPoints += kMagicRecoveryPerLevel * progress.magicRecoveryLevel + kMagicRecoveryBase;
    if (progress.magicPoints > progress.maxMagicPoints) progress.magicPoints = progress.maxMagicPoints;
}

void UpdatePlayerShots() {
    const int live = shotCount;
    int seen = 0;
    for (int slot = 0; slot < kShotSlots && seen < live; ++slot) {
        PlayerShot& s = playerShots[slot];
        if (!s.live) continue;
        ++seen;
        if (s.life <= 0 || HitByPlayerShot(slot) == 1) {
            s.live = 0;
            --shotCount;
        } else {
            DrawShot(s);
        }
        MoveShot(s);
    }
}

int HitByPlayerShot(int slot) {
    if (transitionRequest > 0) return 0;
    const PlayerShot& s = playerShots[slot];
    if (s.x < -kShotSize || s.x > mapWidth * kTileSize || s.y < -kShotSize || s.y > kOffMapBottom) return 1;
    const int px = static_cast<int>(s.x) + kShotHalf;
    const int py = static_cast<int>(s.y) + kShotHalf;
    const int laser = s.kind == kKindCodeStep * kShotLaser;
    const int cellClass = TileClassAt(px, py);
    int outcome = laser ? kClassFree : cellClass;
    if (cellClass == kClassBreakable && (s.kind == kKindCodeStep * kShotBreak || Owns(kItemDestroyPower))) {
        tileGrid[(px / kTileSize) * kMapRows + py / kTileSize] = 0;
        PlaySound(seBom01, kPlayBackground, 1);
        outcome = kOutcomeHit;
    }
    outcome = StrikeEnemies(s, px, py, outcome);
    if (outcome <= kClassOneWay) return 0;
    if (outcome == kOutcomeHit) {
        StartHitSpark(s);
    } else {
        StartEffect(kEffectSmallSpark, kSmallSparkFrames, static_cast<int>(s.x), static_cast<int>(s.y), 1, 0.0, 1.0);
    }
    return laser ? 0 : 1;
}

int ShieldBlocks(const EnemyBullet& bullet) {
    if (player.shieldTimer <= 0) return 0;
    // Wide enough that a bullet anywhere in a map of 1000 columns cannot overflow the square.
    const long long dx = player.x - static_cast<long long>(bullet.x) + kShieldCentreOffset;
    const long long dy = player.y - static_cast<long long>(bullet.y) + kShieldCentreOffset;
    if (dx * dx + dy * dy >= kShieldReachSquared) return 0;
    return bullet.kind / kBulletKindsPerSize + 1 <= progress.shieldLevel;
}
