// One field frame in a fight, everything drawn with the game's own pictures, on a 1000-column map
// of the main dungeon's tiles:
//   full: every pool full: 1000 shots, 1000 bullets, 256 effects, 256 enemies, 64 pickups;
//   busy: an ordinary hard moment: 30 enemies, 200 bullets, 100 shots, 40 effects.
// The pools are filled again before every frame (untimed), so each timed frame does the same work.
// Time is the thread's CPU time, the best of several batches: other work on the machine only
// slows a batch down. `--tiny`: one batch of one frame a case, not judged (bench_options.h).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <time.h>

#include "bench_keys.h"
#include "bench_clock.h"
#include "bench_options.h"
#include "core/core_state.h"
#include "core/helpers.h"
#include "core/resources.h"
#include "core/scene_loop.h"
#include "field/enemies.h"
#include "field/field_frame.h"
#include "field/field_state.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "world/enemy_catalogue.h"
#include "world/world_state.h"

namespace {

constexpr int kMapColumns = 1000;
constexpr int kGroundRow = 13;
constexpr int kGroundTile = 19;        // "ground" of the shared tile layout
constexpr int kEarthTile = 20;
constexpr int kLedgeTile = 11;         // a one-way floor
constexpr int kLedgeRow = 9;
constexpr int kLedgeEvery = 7;
constexpr int kPlayerX = 16000;        // the middle of the map: the camera scrolls
constexpr int kPlayerY = 352;
constexpr int kFramesPerBatch = 60;
constexpr int kBatches = 9;
constexpr int kWarmFrames = 20;

// How much each case does: the full workload, or a token one with --tiny.
struct Workload {
    int framesPerBatch = kFramesPerBatch;
    int batches = kBatches;
    int warmFrames = kWarmFrames;
};
Workload workload;
#if defined(__EMSCRIPTEN__)
// In a browser the same code runs as WebAssembly: a busy fight within 3 ms, every pool full within
// a frame.
constexpr double kFullBudgetMs = 16.0;
constexpr double kBusyBudgetMs = 3.0;
#else
constexpr double kFullBudgetMs = 8.0;
constexpr double kBusyBudgetMs = 1.5;
#endif
constexpr int kShotKindCodes = 5;
constexpr int kShotKindStep = 6;
constexpr int kBulletSizeClasses = 4;
constexpr int kBulletLooks = 4;
constexpr int kEffectKinds = 11;
constexpr int kPickupKinds = 7;
constexpr int kLongLife = 200;
constexpr int kRadiansPerTurn = 6;     // spread angles over about a turn

struct Case {
    const char* name;
    int shots;
    int bullets;
    int effects;
    int enemies;
    int pickups;
    double budgetMs;
};

constexpr Case kCases[] = {
    {"full", kShotSlots, kBulletSlots, kEffectSlots, kEnemySlots, kPickupSlots, kFullBudgetMs},
    {"busy", 100, 200, 40, 30, 0, kBusyBudgetMs},
};

// What each frame starts from.
PlayerShot shotsAtStart[kShotSlots];
EnemyBullet bulletsAtStart[kBulletSlots];
Effect effectsAtStart[kEffectSlots];
Enemy enemiesAtStart[kEnemySlots];
Pickup pickupsAtStart[kPickupSlots];
PlayerState playerAtStart;

void BuildMap() {
    ResetProgress();
    mapWidth = kMapColumns;
    tileClass[kGroundTile] = kClassSolid;
    tileClass[kEarthTile] = kClassSolid;
    tileClass[kLedgeTile] = kClassOneWay;
    for (int c = 0; c < kMapColumns; ++c) {
        tileGrid[c * kMapRows + kGroundRow] = kGroundTile;
        tileGrid[c * kMapRows + kGroundRow + 1] = kEarthTile;
        if (c % kLedgeEvery < 3) tileGrid[c * kMapRows + kLedgeRow] = kLedgeTile;
    }
    const GameString dir = baseDirectory + "\\data\\";
    LoadImageSheet((dir + "chip_main.png").Text(), kTileCount, 16, 16, kTileSize, kTileSize, tileImages, 0);
    backdropImage = LoadImage((dir + "bg_main.png").Text(), 0);
    areaName.Assign("メインダンジョン");
    BuildEnemyCatalogue();
    player.fx = kPlayerX;
    player.fy = kPlayerY;
    player.x = kPlayerX;
    player.y = kPlayerY;
    player.facing = 1;
}

// Positions spread over the screen around the player, the same every run.
double Spread(int i, int range) { return static_cast<double>((i * 7919) % range); }

void FillPools(const Case& c) {
    std::memset(playerShots, 0, sizeof playerShots);
    std::memset(enemyBullets, 0, sizeof enemyBullets);
    std::memset(effects, 0, sizeof effects);
    std::memset(enemies, 0, sizeof enemies);
    std::memset(pickups, 0, sizeof pickups);
    const int left = kPlayerX - 288;
    for (int i = 0; i < c.shots; ++i) {
        PlayerShot& s = playerShots[i];
        s.x = left + Spread(i, kScreenWidth);
        s.y = Spread(i * 3 + 1, kGroundRow * kTileSize);
        s.angle = (i % 3 == 0) ? 0.0 : (i % kRadiansPerTurn) - 3.0;
        s.vx = 4.0 * std::cos(s.angle);
        s.vy = 4.0 * std::sin(s.angle);
        s.kind = (i % kShotKindCodes) * kShotKindStep;
        s.life = kLongLife;
        s.power = 1;
        s.live = 1;
    }
    shotCount = c.shots;
    for (int i = 0; i < c.bullets; ++i) {
        EnemyBullet& b = enemyBullets[i];
        b.x = left + Spread(i * 5 + 2, kScreenWidth);
        b.y = Spread(i * 11 + 3, kGroundRow * kTileSize);
        b.angle = (i % kRadiansPerTurn) - 2.5;
        b.vx = 2.0 * std::cos(b.angle);
        b.vy = 2.0 * std::sin(b.angle);
        b.kind = 3 * (i % kBulletSizeClasses);
        b.look = i % kBulletLooks;
        b.life = kLongLife;
        b.damage = 1;
        b.live = 1;
    }
    bulletCount = c.bullets;
    for (int i = 0; i < c.effects; ++i) {
        Effect& e = effects[i];
        e.kind = i % kEffectKinds;
        e.x = e.kind <= 4 ? Spread(i, 64) : left + Spread(i * 13 + 5, kScreenWidth);
        e.y = Spread(i * 17 + 7, kGroundRow * kTileSize);
        e.frames = 8;
        e.frame = i % e.frames;
        e.dir = i % 2 ? 1 : -1;
        e.angle = (i % 4) * 0.7;
        e.scale = 1.0 + (i % 3) * 0.5;
        e.live = 1;
    }
    effectCount = c.effects;
    enemyCount = 0;
    for (int i = 0; i < c.enemies; ++i) {
        Enemy& e = enemies[i];
        e.x = left + static_cast<int>(Spread(i * 19 + 11, kScreenWidth));
        e.y = static_cast<int>(Spread(i * 23 + 13, (kGroundRow - 2) * kTileSize));
        e.fx = e.x;
        e.fy = e.y;
        InitEnemy(i, i % kAreaCatalogueSlots);
        if (e.hitPoints > 0) ++enemyCount;
    }
    for (int i = 0; i < c.pickups; ++i) {
        Pickup& p = pickups[i];
        p.x = left + static_cast<int>(Spread(i * 29 + 17, kScreenWidth));
        p.y = static_cast<int>(Spread(i * 31 + 19, kGroundRow * kTileSize));
        p.kind = i % kPickupKinds;
        p.life = kLongLife;
        p.live = 1;
    }
    pickupCount = c.pickups;
    std::memcpy(shotsAtStart, playerShots, sizeof playerShots);
    std::memcpy(bulletsAtStart, enemyBullets, sizeof enemyBullets);
    std::memcpy(effectsAtStart, effects, sizeof effects);
    std::memcpy(enemiesAtStart, enemies, sizeof enemies);
    std::memcpy(pickupsAtStart, pickups, sizeof pickups);
    playerAtStart = player;
}

// Back to the frame's starting point; the player cannot fall: the fight would end in game over.
void RestorePools(const Case& c) {
    std::memcpy(playerShots, shotsAtStart, sizeof playerShots);
    std::memcpy(enemyBullets, bulletsAtStart, sizeof enemyBullets);
    std::memcpy(effects, effectsAtStart, sizeof effects);
    std::memcpy(enemies, enemiesAtStart, sizeof enemies);
    std::memcpy(pickups, pickupsAtStart, sizeof pickups);
    shotCount = c.shots;
    bulletCount = c.bullets;
    effectCount = c.effects;
    pickupCount = c.pickups;
    enemyCount = 0;
    for (const Enemy& e : enemies) enemyCount += e.hitPoints > 0;
    player = playerAtStart;
    progress.lifePoints = progress.maxLifePoints;
    progress.magicPoints = progress.maxMagicPoints;
    spawnedCount = spawnCap;
}

double FrameMillis(const Case& c) {
    FillPools(c);
    for (int i = 0; i < workload.warmFrames; ++i) {
        RestorePools(c);
        ClearTarget();
        RunFieldFrame();
    }
    double best = 1e9;
    for (int batch = 0; batch < workload.batches; ++batch) {
        double total = 0.0;
        for (int i = 0; i < workload.framesPerBatch; ++i) {
            RestorePools(c);
            const double start = BenchMillis();
            ClearTarget();
            RunFieldFrame();
            total += BenchMillis() - start;
        }
        if (total / workload.framesPerBatch < best) best = total / workload.framesPerBatch;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseBenchOptions(argc, argv);
    if (!options.valid) return kBenchUsageError;
    if (options.tiny) workload = Workload{1, 1, 1};
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    ConfigurePlatform(o);
    if (InitPlatform() != 0) return 1;
    SetDrawTarget(kBackBuffer);
    SetTransparentColour(0, 255, 0);
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    RemakeOffscreen(windowBackdrop);
    scene = kSceneField;
    SetKeySource(AnswerEveryWindow);
    baseDirectory.Assign(HOSHINAGI_GAME_DIR);
    if (!FileExists(baseDirectory + "\\data\\pat_player.png")) {
        std::printf("combat_bench: the game's pictures are not built in %s\n", HOSHINAGI_GAME_DIR);
        return 1;
    }
    LoadPictureCatalogue();
    LoadNeedleTrap();
    FillNeedleTraps(enemyNeedleTrap);
    BuildMap();
    int failures = 0;
    for (const Case& c : kCases) {
        const double ms = FrameMillis(c);
        std::printf("field-frame case=%s ms=%.3f\n", c.name, ms);
        const bool ok = options.tiny || ms <= c.budgetMs;
        std::printf("  %d shots, %d bullets, %d effects, %d enemies, %d pickups; budget %.1f ms: %s\n", c.shots,
                    c.bullets, c.effects, c.enemies, c.pickups, c.budgetMs,
                    options.tiny ? "not judged (--tiny)" : ok ? "ok" : "OVER");
        failures += ok ? 0 : 1;
    }
    if (PresentedFrames() > 0) std::printf("combat_bench: the cases include %lld frames of windows\n", static_cast<long long>(PresentedFrames()));
    ShutdownPlatform();
    return failures == 0 ? 0 : 1;
}
