// Enemies in the field: coming to life from the catalogue, random spawning at the screen's
// edges, the per-frame update with contact and drawing, and the end of a boss.
#include "field/enemies.h"

#include <numbers>

#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/effects.h"
#include "field/enemy_moves.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/scripts.h"
#include "field/hud.h"
#include "field/map_load.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// ---- Spawning ---------------------------------------------------------------------------------

// Random spawning stops one short of a full pool.
constexpr int kSpawnEnemyLimit = kEnemySlots - 1;
constexpr int kSpawnWaitFactor = 3;      // the wait is interval + Random(3 x interval)
constexpr int kSpawnSlotRoll = 5;        // the first slot tried is Random(5)...
constexpr int kSpawnSlotsTried = kSpawnKindCount;   // ...then all six, cyclically
constexpr int kSideRoll = 100;           // a player at rest: Random(100) > 50 spawns on the right
constexpr int kSideRightAbove = 50;
constexpr int kRightEdge = kViewWidth - 1;
// Near the map's ends the side is forced: the player stands at screen x 288 while it scrolls.
constexpr int kPlayerScreenX = 288;
constexpr int kRightEndColumns = 9;
// Classes from this one up block a spawn (event points 6, stoppers and everything solid).
constexpr int kBlocksSpawn = 6;

// ---- Out of view ------------------------------------------------------------------------------

constexpr int kViewRightMargin = 800;
constexpr int kViewLeftMargin = -160;

// ---- Contact with the player ------------------------------------------------------------------

constexpr int kPlayerBoxLeft = 20;
constexpr int kPlayerBoxRight = 44;
constexpr int kPlayerBoxTop = 8;
constexpr int kPlayerBoxBottom = 54;
constexpr int kCrouchDrop = 18;
constexpr int kTouchInvincible = 24;
constexpr int kHurtEffectFrames = 16;
constexpr int kHurtEffectOffset = 8;

// ---- Drawing ----------------------------------------------------------------------------------

constexpr int kFlashAdd = 255;
constexpr int kWarpImageRow = 8;         // the warp's frames, in the witch's area
constexpr int kWarpFrameTicks = 3;
constexpr int kWarpLastFrame = 3;
constexpr int kWarpAppearLast = 100;     // up to here the frames run backwards: the warper appears

// ---- A boss's defeat --------------------------------------------------------------------------

constexpr int kBossDefeatFrames = 256;
constexpr int kExplosionEvery = 6;
constexpr int kExplosionFrames = 24;
constexpr int kExplosionSpread = 360;
constexpr int kExplosionHeight = 480;
constexpr int kExplosionDegrees = 360;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kExplosionScale = 5.5;
constexpr double kExplosionScaleStep = 0.1;
constexpr int kExplosionScaleRoll = 6;
constexpr int kWhite = 255;
constexpr int kFlashFade = kFadeNormal;           // the cross-fade kind from the white screen

int IsDefeatedBoss(int bossFlag) {
    return bossFlag >= 0 && bossFlag < kBossCount && progress.bossDefeated[bossFlag] == 1;
}

void CopyTemplate(Enemy& e, const EnemyTemplate& t) {
    e.width = t.width;
    e.height = t.height;
    e.bodyLeft = t.bodyLeft;
    e.bodyTop = t.bodyTop;
    e.bodyRight = t.bodyRight;
    e.bodyBottom = t.bodyBottom;
    e.scale = t.scale;
    e.muzzleX = t.muzzleX;
    e.muzzleY = t.muzzleY;
    e.slot = t.slot;
    for (int i = 0; i < kEnemyAnimSteps; ++i) {
        e.animFrames[i] = t.animFrames[i];
        e.animTicks[i] = t.animTicks[i];
    }
    e.moveKind = t.moveKind;
    e.aimMode = t.aimMode;
    e.fanCount = t.fanCount;
    e.volleyShots = t.volleyShots;
    e.fanDivisor = t.fanDivisor;
    e.volleyCount = t.volleyCount;
    e.fireWait = t.fireWait;
    e.fireTimer = t.fireTimer;
    e.fireInterval = t.fireInterval;
    e.dropChance = t.dropChance;
    e.dropTable = t.dropTable;
    e.bulletSpeed = t.bulletSpeed;
    e.bulletKind = t.bulletKind;
    e.bulletSize = t.bulletSize;
    e.hitPoints = t.hitPoints;
    e.maxHitPoints = t.maxHitPoints;
    e.touchDamage = t.touchDamage;
    e.bulletDamage = t.bulletDamage;
    e.speedX = t.speedX;
    e.speedY = t.speedY;
    e.flies = t.flies;
    e.passesWalls = t.passesWalls;
    e.bossFlag = t.bossFlag;
    e.weakness = t.weakness;
}

// The class of tile test points along one edge of the body: every 32 pixels, then the far corner.
int EdgeBlocked(int x, int y, int length, int alongX, int above) {
    for (int step = 0; step < length; step += kTileSize) {
        const int cellClass = alongX ? TileClassAt(x + step, y) : TileClassAt(x, y + step);
        if (cellClass > above) return 1;
    }
    const int farClass = alongX ? TileClassAt(x + length, y) : TileClassAt(x, y + length);
    return farClass > above;
}

// ---- Spawning ---------------------------------------------------------------------------------

int ChooseSpawnSlot() {
    const int start = Random(kSpawnSlotRoll);
    for (int i = 0; i < kSpawnSlotsTried; ++i) {
        const int slot = (start + i) % kSpawnKindCount;
        if (spawnKinds[slot]) return slot;
    }
    return -1;
}

int SpawnsOnTheRight(int width) {
    int right = 0;
    if (player.vx > 0) {
        right = 1;
    } else if (player.vx < 0) {
        right = 0;
    } else {
        right = Random(kSideRoll) > kSideRightAbove;
    }
    if (player.x < width + kPlayerScreenX) right = 1;
    if (player.x / kTileSize + width / kTileSize + kRightEndColumns > mapWidth) right = 0;
    return right;
}

// Every cell of `columns` columns from `column` and `rows` rows from `row` lets an enemy appear.
int SpaceFree(int column, int row, int columns, int rows) {
    for (int c = column; c < column + columns; ++c) {
        for (int r = row; r < row + rows; ++r) {
            if (TileClassAt(c * kTileSize, r * kTileSize) >= kBlocksSpawn) return 0;
        }
    }
    return 1;
}

// Counts a new enemy that came to life in `slot`. A boss already defeated (or a slot whose entry
// cannot live) stays dead in InitEnemy and must not count, or the counts would stay high for the
// rest of the map.
void CountNewEnemy(int slot) {
    Enemy& e = enemies[slot];
    if (e.hitPoints <= 0) {
        e.spawned = 0;
        return;
    }
    e.spawned = 1;
    ++spawnedCount;
    ++enemyCount;
}

// ---- Drawing ----------------------------------------------------------------------------------

int EnemyCell(const Enemy& e, int* row) {
    *row = e.slot;
    if (e.warpSpot >= 0 && (e.moveTimer < kWarpAppearEnd || e.moveTimer > kWarpVanishStart)) {
        *row = kWarpImageRow;
        if (e.moveTimer <= kWarpAppearLast) return kWarpLastFrame - e.moveTimer / kWarpFrameTicks;
        return (e.moveTimer - kWarpVanishStart) / kWarpFrameTicks;
    }
    return e.animFrames[e.animStep];
}

int ImageOf(int row, int cell) {
    if (row < 0 || row >= kEnemyImageRows || cell < 0 || cell >= kEnemyImageCells) return kNoHandle;
    return enemyImages[row][cell];
}

void DrawPass(const Enemy& e, int sx) {
    if (e.scale == 1) {
        int row = 0;
        const int cell = EnemyCell(e, &row);
        const int image = ImageOf(row, cell);
        if (e.dir > 0) {
            DrawImage(sx, e.y, image, 1);
        } else {
            DrawImageFlipped(sx, e.y, image, 1);
        }
        return;
    }
    const int image = ImageOf(e.slot, e.animFrames[e.animStep]);
    DrawImageRotated(sx + e.width / 2, e.y + e.height / 2, e.scale, 0.0, image, 1, e.dir <= 0 ? 1 : 0);
}

void DrawEnemy(const Enemy& e, int sx, int flashing) {
    const bool needleTrap = e.slot > kAreaCatalogueSlots - 1;
    if (!needleTrap) {
        DrawPass(e, sx);
        if (flashing) {
            SetBlend(kBlendAdd, kFlashAdd);
            DrawPass(e, sx);
            SetBlend(kBlendNone, 0);
        }
        return;
    }
    DrawImage(sx, e.y, enemyImages[kNeedleTrapImageRow][0], 1);
}

// ---- The update -------------------------------------------------------------------------------

void Animate(Enemy& e) {
    ++e.animTick;
    if (e.animTick <= e.animTicks[e.animStep]) return;
    e.animTick = 0;
    ++e.animStep;
    if (e.animStep >= kEnemyAnimSteps || e.animTicks[e.animStep] == 0) e.animStep = 0;
}


void Contact(const Enemy& e) {
    if (transitionRequest > 0) return;
    if (player.invincible > 0) return;
    if (!TouchesPlayer(e)) return;
    HurtPlayer(DamageAfterDefense(e.touchDamage), kTouchInvincible, 1);
    StartEffect(kEffectHurt, kHurtEffectFrames, player.x + kHurtEffectOffset, player.y + kHurtEffectOffset, 1, 0.0, 1.0);
}

// Acts (unless stunned by a hit) and animates; 1 when it is to be drawn flashing.
int Act(int slot) {
    Enemy& e = enemies[slot];
    if (e.flash > 0 && e.bossFlag < 0) {
        --e.flash;
        return 1;
    }
    EnemyThink(slot);
    if (e.hitPoints <= 0) return 0;
    Animate(e);
    if (e.flash <= 0) return 0;
    --e.flash;
    return 1;
}

void UpdateEnemy(int slot) {
    Enemy& e = enemies[slot];
    const int sx = ScreenX(e.x);
    if (OutOfPlay(e)) {
        if (e.spawned == 1) RemoveEnemy(slot);
        return;
    }
    const int flashing = Act(slot);
    if (e.hitPoints <= 0) return;
    Contact(e);
    // Drawn at the screen x taken before it acted (and its new y): a sideways move shows a frame
    // late.
    DrawEnemy(e, sx, flashing);
}

void FillWhite() {
    ClearTarget();
    DrawBox(0, 0, kViewWidth, kViewHeight, ColorOf(kWhite, kWhite, kWhite), 1);
}

void Explosion() {
    const int left = Random(kExplosionSpread);
    const int right = Random(kExplosionSpread);
    const int y = Random(kExplosionHeight);
    const int degrees = Random(kExplosionDegrees);
    const int scaleStep = Random(kExplosionScaleRoll);
    const double angle = degrees * kRadiansPerDegree;
    const double scale = kExplosionScale + kExplosionScaleStep * scaleStep;
    StartEffect(kEffectExplosion, kExplosionFrames, player.x - left + right, y, 1, angle, scale);
    PlaySound(seBom01, kPlayBackground, 1);
}

// The white flash at the end: the boss's map edit is made behind it, and the field fades back in
// after the boss's script.
void EndBossDefeat() {
    enemyBarTimer = 0;
    CaptureScreen(backdropCopy);
    FillWhite();
    ApplyBossEdit(bossDefeatIndex);
    DrawHud();
    CaptureScreen(frameCapture);
    CrossFade(kFlashFade);
    CaptureScreen(backdropCopy);
    RequestFadeIn(kFadeNormal, kFadeNextPass);
    RunMessageScript(kScriptBoss, bossDefeatIndex);
    gameOverFrames = 0;
    bossDefeatIndex = 0;
    bossDefeatTimer = 0;
}

}  // namespace

int OutOfPlay(const Enemy& e) {
    const int sx = ScreenX(e.x);
    return sx >= kViewRightMargin || sx + e.width <= kViewLeftMargin;
}

int TouchesPlayer(const Enemy& e) {
    const int px = player.x;
    const int py = player.y;
    const int top = py + kPlayerBoxTop + kCrouchDrop * player.crouching;
    return e.x + e.bodyLeft < px + kPlayerBoxRight && px + kPlayerBoxLeft < e.x + e.bodyRight &&
           e.y + e.bodyTop < py + kPlayerBoxBottom && top < e.y + e.bodyBottom;
}

void InitEnemy(int slot, int catalogueSlot) {
    if (slot < 0 || slot >= kEnemySlots) return;
    Enemy& e = enemies[slot];
    if (catalogueSlot < 0 || catalogueSlot >= kCatalogueSlots) {
        e.hitPoints = 0;
        return;
    }
    CopyTemplate(e, enemyCatalogue[catalogueSlot]);
    e.moveTimer = 0;
    e.moveVx = 0.0;
    e.moveVy = 0.0;
    e.warpSpot = -1;
    e.dir = e.x > player.x ? -1 : 1;
    e.airborne = 1;
    e.flash = 0;
    e.animTick = 0;
    e.animStep = 0;
    e.vy = 0.0;
    if (IsDefeatedBoss(e.bossFlag)) e.hitPoints = 0;
}

int EnemyProbe(int kind, int slot) {
    const Enemy& e = enemies[slot];
    if (e.passesWalls == 1) return 0;
    const int ex = static_cast<int>(e.fx);
    const int ey = static_cast<int>(e.fy);
    const int left = ex + e.bodyLeft;
    const int right = ex + e.bodyRight;
    const int top = ey + e.bodyTop;
    const int bottom = ey + e.bodyBottom;
    switch (kind) {
    case kProbeLeftWall: return EdgeBlocked(left, top, e.bodyBottom - e.bodyTop, 0, kClassOneWay);
    case kProbeRightWall: return EdgeBlocked(right, top, e.bodyBottom - e.bodyTop, 0, kClassOneWay);
    case kProbeHead: return EdgeBlocked(left, top, e.bodyRight - e.bodyLeft, 1, kClassOneWay);
    // One-way floors hold enemies from every side.
    case kProbeFloor: return EdgeBlocked(left, bottom, e.bodyRight - e.bodyLeft, 1, kClassOneWay - 1);
    default: return 0;
    }
}

void SpawnEnemies(int cameraLeft) {
    if (enemyCount >= kSpawnEnemyLimit || mapWidth == kViewColumns || spawnedCount >= spawnCap || spawnOff == 1) return;
    ++spawnTimer;
    const int threshold = Random(kSpawnWaitFactor * spawnInterval) + spawnInterval;
    if (spawnTimer < threshold) return;
    const int kind = ChooseSpawnSlot();
    spawnTimer = 0;
    if (kind < 0) return;
    const EnemyTemplate& t = enemyCatalogue[kind];
    const int spawnX = SpawnsOnTheRight(t.width) ? cameraLeft + kRightEdge : cameraLeft - t.width + 1;
    const int column = spawnX / kTileSize;
    const int columns = t.width / kTileSize + 1;
    const int rows = t.height / kTileSize;
    const int n = kMapRows - rows;
    int row = Random(n);
    if (!t.passesWalls) {
        if (n <= 0) return;
        int tries = 0;
        while (tries < n && !SpaceFree(column, row, columns, rows)) {
            ++tries;
            if (--row < 0) row = n;
        }
        if (tries >= n) return;
    }
    if (!t.flies) {
        int below = row + 1;
        while (below <= n && SpaceFree(column, below, columns, rows)) ++below;
        row = below - 1;
    }
    const int slot = AllocSlot(kPoolEnemies);
    if (slot < 0) return;
    Enemy& e = enemies[slot];
    e.x = spawnX;
    e.fx = spawnX;
    e.y = row * kTileSize;
    e.fy = row * kTileSize;
    InitEnemy(slot, kind);
    CountNewEnemy(slot);
}

void UpdateEnemies() {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        if (enemies[slot].hitPoints > 0) UpdateEnemy(slot);
    }
}

void RemoveEnemy(int slot) {
    Enemy& e = enemies[slot];
    if (e.hitPoints <= 0) return;
    e.hitPoints = 0;
    --enemyCount;
    if (e.spawned == 1) --spawnedCount;
    e.spawned = 0;
}

void StartBossDefeat(int bossIndex) {
    bossDefeatTimer = kBossDefeatFrames;
    bossDefeatIndex = bossIndex;
}

void BossDefeatStep() {
    if (bossDefeatTimer <= 0) return;
    if (bossDefeatTimer % kExplosionEvery == 0) Explosion();
    --bossDefeatTimer;
    if (bossDefeatTimer == 0) EndBossDefeat();
}
