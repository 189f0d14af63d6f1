// Enemies in the field: random spawning, the hit flash, walls, the charge, contact with the
// player, removal, bosses, the drawing and the rolls behind spawns and warps.
#include "field_fixture.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "field/effects.h"
#include "field/enemies.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

constexpr const char* kEmpty = "";
constexpr const char* kFloor = "####################################################################################################";

// An enemy that does nothing by itself: a 32 x 32 flyer that passes walls, never fires or moves.
EnemyTemplate Idle(int width = 32, int height = 32) {
    EnemyTemplate t{};
    t.width = width;
    t.height = height;
    t.bodyLeft = 1;
    t.bodyTop = 1;
    t.bodyRight = width - 1;
    t.bodyBottom = height - 1;
    t.scale = 1;
    t.moveKind = 15;
    t.fireInterval = 100;
    t.fireWait = 100;
    t.hitPoints = 50;
    t.maxHitPoints = 50;
    t.touchDamage = 10;
    t.bulletDamage = 10;
    t.flies = 1;
    t.passesWalls = 1;
    t.bossFlag = -1;
    t.weakness = -1;
    t.animTicks[0] = 5;
    return t;
}

// A 64 x 64 walker with a slime's body box.
EnemyTemplate Walker(int moveKind, double speedX) {
    EnemyTemplate t = Idle(64, 64);
    t.bodyLeft = 12;
    t.bodyTop = 28;
    t.bodyRight = 52;
    t.bodyBottom = 64;
    t.moveKind = moveKind;
    t.speedX = speedX;
    t.flies = 0;
    t.passesWalls = 0;
    return t;
}

void ClearEnemies() {
    EmptyMapObjects();
    spawnTimer = 0;
    spawnedCount = 0;
    bossDefeatTimer = 0;
    bossDefeatIndex = 0;
    for (auto& row : enemyImages) {
        for (int& image : row) image = kNoHandle;
    }
}

// Brings catalogue slot `entry` to life in enemy slot `slot` at (x, y), as a map places it.
Enemy& Place(int slot, int entry, int x, int y) {
    Enemy& e = enemies[slot];
    e.x = x;
    e.y = y;
    e.fx = x;
    e.fy = y;
    e.spawned = 0;
    InitEnemy(slot, entry);
    if (e.hitPoints > 0) ++enemyCount;
    return e;
}

// A floor on row 13 of a map 100 columns wide, the player standing on it at `playerX`.
void FloorMap(int playerX) {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                   kEmpty, kFloor, kFloor});
    ClearEnemies();
    PlacePlayer(playerX, 352);
}

void EnemyFrames(int frames) {
    for (int i = 0; i < frames; ++i) UpdateEnemies();
}

int CameraFor(int playerX) {
    const int camera = playerX - 288;
    if (camera < 0) return 0;
    return camera > (mapWidth - 20) * 32 ? (mapWidth - 20) * 32 : camera;
}

// ---- Random spawning ------------------------------------------------------------------------

// Random spawning set up to spawn at once: interval 1, room under the cap, slot 0 allowed.
void SpawnReady(int playerX) {
    FloorMap(playerX);
    enemyCatalogue[0] = Idle();
    spawnInterval = 1;
    spawnCap = 3;
    spawnOff = 0;
    for (int& kind : spawnKinds) kind = 0;
    spawnKinds[0] = 1;
    cameraX = CameraFor(playerX);
}

// Up to `frames` frames of spawning, stopping at the first enemy; how many came.
int SpawnFor(int frames) {
    const int before = enemyCount;
    for (int i = 0; i < frames && enemyCount == before; ++i) SpawnEnemies(cameraX);
    return enemyCount - before;
}

void FillPool(int live) {
    for (int slot = 0; slot < live; ++slot) enemies[slot].hitPoints = 1;
    enemyCount = live;
}

class EnemiesTest : public FieldTest {};

TEST_F(EnemiesTest, RandomSpawningHoldsBackWhereItMust) {
    struct Case {
        const char* what;
        void (*setUp)();
        int spawns;
    };
    const Case cases[] = {
        {"a scrolling map spawns", [] {}, 1},
        {"a one-screen map never", [] { mapWidth = 20; }, 0},
        {"254 enemies leave room", [] { FillPool(254); }, 1},
        {"255 enemies are too many", [] { FillPool(255); }, 0},
        {"one under the cap", [] { spawnedCount = 2; }, 1},
        {"at the cap", [] { spawnedCount = 3; }, 0},
        {"spawning switched off", [] { spawnOff = 1; }, 0},
        {"no slot allowed", [] { spawnKinds[0] = 0; }, 0},
    };
    for (const Case& c : cases) {
        SpawnReady(1000);
        c.setUp();
        // The wait is at most 4 frames with an interval of 1.
        EXPECT_EQ(SpawnFor(5) > 0, c.spawns == 1) << c.what;
        if (c.spawns == 0 && std::strcmp(c.what, "no slot allowed") != 0) {
            EXPECT_EQ(spawnTimer, 0) << c.what;
        }
    }
}

TEST_F(EnemiesTest, RandomEnemiesComeFromTheSideThePlayerMovesTo) {
    struct Case {
        const char* what;
        int playerX;
        double vx;
        int expectedX;
    };
    const Case cases[] = {
        {"moving right", 1000, 1.0, 712 + 639},
        {"moving left", 1000, -1.0, 712 - 32 + 1},
        {"near the left end, moving left", 300, -1.0, 12 + 639},
        {"at x 319, still near the left end", 319, -1.0, 31 + 639},
        {"at x 320, no longer", 320, -1.0, 32 - 32 + 1},
        {"near the right end, moving right", 2912, 1.0, 2560 - 32 + 1},
        {"column 90 is not yet the end", 2880, 1.0, 2560 + 639},
    };
    for (const Case& c : cases) {
        SpawnReady(c.playerX);
        player.vx = c.vx;
        ASSERT_EQ(SpawnFor(5), 1) << c.what;
        EXPECT_EQ(enemies[0].x, c.expectedX) << c.what;
        EXPECT_DOUBLE_EQ(enemies[0].fx, c.expectedX) << c.what;
        EXPECT_EQ(enemies[0].spawned, 1) << c.what;
        EXPECT_EQ(spawnedCount, 1) << c.what;
        EXPECT_EQ(spawnTimer, 0) << c.what;
    }
}

// The rolls of one spawn, in order: the wait, the first slot tried, the side (player at rest), the
// row. A flyer takes the row rolled when it is free and the next free one above otherwise; a
// walker drops to the floor.
TEST_F(EnemiesTest, ASpawnRollsInOrder) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (int flies : {1, 0}) {
            SpawnReady(1000);
            spawnInterval = 7;
            spawnTimer = 100;        // past any wait
            for (int slot = 0; slot < 6; ++slot) {
                enemyCatalogue[slot] = Idle();
                enemyCatalogue[slot].hitPoints = 10 + slot;
                enemyCatalogue[slot].passesWalls = 0;
                enemyCatalogue[slot].flies = flies;
                spawnKinds[slot] = slot % 2;
            }
            SeedRandom(seed);
            Random(21);
            const int start = Random(5);
            const bool right = Random(100) > 50;
            const int rolledRow = Random(14);    // 15 rows less the enemy's one
            SeedRandom(seed);
            ASSERT_EQ(SpawnFor(1), 1) << "seed " << seed;
            const int expectedSlot = start % 2 == 1 ? start : start + 1;
            // Rows 13 and 14 are floor: a flyer rolled into them goes up to row 12.
            const int expectedRow = flies ? (rolledRow >= 13 ? 12 : rolledRow) : 12;
            const std::string where = "seed " + std::to_string(seed) + (flies ? " flyer" : " walker");
            EXPECT_EQ(enemies[0].hitPoints, 10 + expectedSlot) << where;
            EXPECT_EQ(enemies[0].x, right ? 712 + 639 : 712 - 31) << where;
            EXPECT_EQ(enemies[0].y, 32 * expectedRow) << where;
            EXPECT_EQ(enemies[0].dir, right ? -1 : 1) << where;
        }
    }
}

TEST_F(EnemiesTest, NoSpawnWhereTheScreenEdgeIsWalledUp) {
    SpawnReady(1000);
    enemyCatalogue[0].passesWalls = 0;
    player.vx = 1.0;
    // The columns at the right edge (x 1351: columns 42 and 43) are solid from top to bottom.
    for (int row = 0; row < 15; ++row) {
        tileGrid[42 * 15 + row] = kTileSolid;
        tileGrid[43 * 15 + row] = kTileSolid;
    }
    EXPECT_EQ(SpawnFor(20), 0);
    // An enemy that passes walls still comes.
    enemyCatalogue[0].passesWalls = 1;
    EXPECT_EQ(SpawnFor(5), 1);
}

// ---- Behaviour -------------------------------------------------------------------------------

TEST_F(EnemiesTest, AHitStunsOrdinaryEnemiesButNotBosses) {
    FloorMap(1000);
    enemyCatalogue[0] = Idle();
    enemyCatalogue[0].moveKind = 1;
    enemyCatalogue[0].speedX = 2.0;
    enemyCatalogue[1] = enemyCatalogue[0];
    enemyCatalogue[1].bossFlag = 5;
    Enemy& ordinary = Place(0, 0, 400, 100);
    Enemy& boss = Place(1, 1, 400, 200);
    ordinary.flash = 4;
    boss.flash = 4;
    for (int frame = 1; frame <= 4; ++frame) {
        UpdateEnemies();
        EXPECT_EQ(ordinary.x, 400) << "frame " << frame;
        EXPECT_EQ(boss.x, 400 + 2 * frame) << "frame " << frame;
        EXPECT_EQ(ordinary.flash, 4 - frame);
        EXPECT_EQ(boss.flash, 4 - frame);
    }
    UpdateEnemies();
    EXPECT_EQ(ordinary.x, 402);
    EXPECT_EQ(boss.x, 410);
}

// A wall at column 20; the player beyond it draws the homing and dashing enemies into it.
TEST_F(EnemiesTest, WalkersTurnBackAtWallsWhileDashersAndHomersStop) {
    struct Case {
        int moveKind;
        bool flies;
        bool turns;
    };
    const Case cases[] = {{1, false, true}, {3, false, true}, {9, false, true}, {4, false, false},
                          {7, true, false}, {8, false, false}};
    const char* wall = "#...................#";
    for (const Case& c : cases) {
        BuildMap(100, {wall, wall, wall, wall, wall, wall, wall, wall, wall, wall, wall, wall, wall, kFloor, kFloor});
        ClearEnemies();
        PlacePlayer(900, 352);
        cameraX = 0;
        enemyCatalogue[0] = Walker(c.moveKind, 3.0);
        enemyCatalogue[0].flies = c.flies;
        enemyCatalogue[0].speedY = 1.0;
        // At rest a walker stands a pixel above the floor.
        Enemy& e = Place(0, 0, 480, 351);
        ASSERT_EQ(e.dir, 1);
        bool turned = false;
        int farthest = 0;
        for (int frame = 0; frame < 300; ++frame) {
            UpdateEnemies();
            ASSERT_GT(e.hitPoints, 0) << "kind " << c.moveKind;
            turned = turned || e.dir == -1;
            if (e.x > farthest) farthest = e.x;
        }
        EXPECT_EQ(turned, c.turns) << "kind " << c.moveKind;
        EXPECT_LT(farthest + 52, 640) << "kind " << c.moveKind;
        if (!c.turns) {
            EXPECT_GE(farthest + 52, 640 - 4) << "kind " << c.moveKind << " stops at the wall";
        }
    }
}

// A flyer that turns at walls also bounces between floor and ceiling; one that does not, stays
// where it met the floor.
TEST_F(EnemiesTest, FlyersBounceOnlyWhenTheyTurnAtWalls) {
    const char* ceiling = "####################################################################################################";
    for (int moveKind : {0, 15}) {
        BuildMap(100, {ceiling, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                       kEmpty, kFloor, kFloor});
        ClearEnemies();
        PlacePlayer(900, 352);
        enemyCatalogue[0] = Idle();
        enemyCatalogue[0].passesWalls = 0;
        enemyCatalogue[0].moveKind = moveKind;
        enemyCatalogue[0].speedY = 4.0;
        Enemy& e = Place(0, 0, 300, 200);
        int highest = 1000;
        for (int frame = 0; frame < 200; ++frame) {
            UpdateEnemies();
            if (e.y < highest) highest = e.y;
            EXPECT_LT(e.y + 31, 416) << "kind " << moveKind;
            EXPECT_GE(e.y + 1, 32) << "kind " << moveKind;
        }
        if (moveKind == 0) {
            EXPECT_LT(highest, 40);
        } else {
            EXPECT_EQ(highest, 204);
            EXPECT_GE(e.y + 31, 416 - 5);
        }
    }
}

TEST_F(EnemiesTest, TheChargerPausesThenRunsAtTwoAndAHalfTimesItsSpeed) {
    FloorMap(600);
    enemyCatalogue[0] = Walker(6, 1.0);
    Enemy& e = Place(0, 0, 300, 351);
    // 600 - 128 = 472: at fx 473 the player is within reach.
    for (int frame = 1; frame <= 172; ++frame) {
        UpdateEnemies();
        ASSERT_EQ(e.moveTimer, 0) << "frame " << frame;
    }
    EXPECT_DOUBLE_EQ(e.fx, 472.0);
    UpdateEnemies();
    EXPECT_DOUBLE_EQ(e.fx, 473.0);
    EXPECT_EQ(e.moveTimer, 1);
    EXPECT_DOUBLE_EQ(e.speedX, 2.5);
    for (int frame = 1; frame <= 20; ++frame) {
        UpdateEnemies();
        EXPECT_DOUBLE_EQ(e.fx, 473.0) << "pause frame " << frame;
        EXPECT_EQ(e.moveKind, frame < 20 ? 6 : 1) << "pause frame " << frame;
    }
    UpdateEnemies();
    EXPECT_DOUBLE_EQ(e.fx, 475.5);
    UpdateEnemies();
    EXPECT_DOUBLE_EQ(e.fx, 478.0);
}

// The warper's new spot is rolled again and again until none of pool slots 0..4 holds it.
TEST_F(EnemiesTest, TheWarperAvoidsTheSpotsOfTheFirstFiveSlots) {
    const int points[8][2] = {{64, 64}, {64, 256}, {64, 384}, {288, 160}, {288, 384}, {512, 64}, {512, 256}, {512, 384}};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        FloorMap(300);
        enemyCatalogue[0] = Idle(64, 64);
        enemyCatalogue[0].moveKind = 11;
        Enemy& witch = Place(2, 0, 100, 100);
        const int taken[] = {1, 3, -1, 6, 7};     // slot 2 is the witch itself
        for (int slot = 0; slot < 5; ++slot) {
            if (slot != 2) enemies[slot].warpSpot = taken[slot];
        }
        witch.moveTimer = 119;
        SeedRandom(seed);
        int spot = Random(7);
        while (spot == 1 || spot == 3 || spot == 6 || spot == 7) spot = Random(7);
        SeedRandom(seed);
        UpdateEnemies();
        EXPECT_EQ(witch.warpSpot, spot) << "seed " << seed;
        EXPECT_EQ(witch.x, points[spot][0]) << "seed " << seed;
        EXPECT_EQ(witch.y, points[spot][1]) << "seed " << seed;
        EXPECT_EQ(witch.moveTimer, 0);
        EXPECT_EQ(witch.dir, 300 + 32 > points[spot][0] + 32 ? 1 : -1);
    }
}

// At frame 100 the glider picks one of six points or, on a roll of 6, a random one, and covers
// 1/100 of the way each frame.
TEST_F(EnemiesTest, TheGliderRollsItsPointInOrder) {
    int found = 0;
    for (uint32_t seed = 1; seed <= 200 && found < 4; ++seed) {
        SeedRandom(seed);
        const int choice = Random(6);
        if (choice != 6 && found >= 2) continue;
        int px = 0;
        int py = 0;
        const int fixed[6][2] = {{32, 32}, {32, 320}, {256, 32}, {256, 320}, {480, 32}, {480, 320}};
        if (choice == 6) {
            px = 32 + Random(448);
            py = 32 + Random(288);
        } else {
            px = fixed[choice][0];
            py = fixed[choice][1];
        }
        ++found;
        FloorMap(300);
        enemyCatalogue[0] = Idle(64, 64);
        enemyCatalogue[0].moveKind = 12;
        Enemy& e = Place(0, 0, 200, 100);
        EnemyFrames(99);
        EXPECT_EQ(e.x, 200);
        EXPECT_EQ(e.y, 100);
        SeedRandom(seed);
        UpdateEnemies();
        EXPECT_NEAR(e.fx, 200 + (px - 200) * 0.01, 1e-9) << "seed " << seed;
        EXPECT_NEAR(e.fy, 100 + (py - 100) * 0.01, 1e-9) << "seed " << seed;
        EnemyFrames(99);
        EXPECT_NEAR(e.fx, px, 1e-6) << "seed " << seed;
        EXPECT_NEAR(e.fy, py, 1e-6) << "seed " << seed;
        // Frame 200 still glides, then the glider holds still for the next 99.
        UpdateEnemies();
        const double x = e.fx;
        const double y = e.fy;
        EXPECT_NEAR(x, px + (px - 200) * 0.01, 1e-6) << "seed " << seed;
        EnemyFrames(5);
        EXPECT_DOUBLE_EQ(e.fx, x) << "seed " << seed;
        EXPECT_DOUBLE_EQ(e.fy, y) << "seed " << seed;
    }
    EXPECT_EQ(found, 4);
}

// ---- Contact ----------------------------------------------------------------------------------

TEST_F(EnemiesTest, TouchingAnEnemyHurtsOncePerInvincibility) {
    struct Case {
        const char* what;
        int touch;
        int defense;
        int lost;
    };
    const Case cases[] = {{"touch 15, defense 2", 15, 2, 13}, {"defense above touch", 5, 9, 1}, {"touch 1", 1, 0, 1}};
    for (const Case& c : cases) {
        FloorMap(400);
        progress.lifePoints = 100;
        progress.defenseLevel = c.defense;
        player.facing = 1;
        enemyCatalogue[0] = Idle(64, 64);
        enemyCatalogue[0].touchDamage = c.touch;
        Place(0, 0, 400, 352);
        UpdateEnemies();
        EXPECT_EQ(progress.lifePoints, 100 - c.lost) << c.what;
        EXPECT_EQ(player.invincible, 24) << c.what;
        EXPECT_EQ(progress.lifeTrailHold, 24) << c.what;
        EXPECT_DOUBLE_EQ(player.vx, -2.5) << c.what;
        ASSERT_EQ(effectCount, 1) << c.what;
        EXPECT_EQ(effects[0].kind, kEffectHurt);
        EXPECT_EQ(effects[0].frames, 16);
        EXPECT_DOUBLE_EQ(effects[0].x, 408);
        EXPECT_DOUBLE_EQ(effects[0].y, 360);
        // Invincible: no more harm until it has run out.
        player.invincible = 1;
        UpdateEnemies();
        EXPECT_EQ(progress.lifePoints, 100 - c.lost) << c.what;
        player.invincible = 0;
        UpdateEnemies();
        EXPECT_EQ(progress.lifePoints, 100 - 2 * c.lost) << c.what;
    }
}

// Over whole field frames the player blinks for 24 frames after a touch and is hurt again on the
// frame its invincibility has run out.
TEST_F(EnemiesTest, AnEnemyStandingOnThePlayerHurtsEvery24Frames) {
    FloorMap(400);
    progress.lifePoints = 500;
    progress.maxLifePoints = 500;
    enemyCatalogue[0] = Idle(128, 128);
    enemyCatalogue[0].touchDamage = 3;
    Place(0, 0, 360, 300);
    int hits = 0;
    int last = progress.lifePoints;
    int firstHit = -1;
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames(1);
        if (progress.lifePoints == last) continue;
        if (firstHit < 0) firstHit = frame;
        EXPECT_EQ((frame - firstHit) % 24, 0) << "frame " << frame;
        last = progress.lifePoints;
        ++hits;
    }
    EXPECT_EQ(firstHit, 0);
    EXPECT_EQ(hits, 5);
}

// The touch needs an overlap of at least one pixel on every side; crouching lowers the top.
TEST_F(EnemiesTest, TheTouchTestIsStrict) {
    struct Case {
        const char* what;
        int x, y;
        int crouching;
        bool hurts;
    };
    // The player at (400, 352): its box spans x 420..444 and y 360..406 (378 crouching). The
    // enemy's body spans x + 1 .. x + 31 and y + 1 .. y + 31.
    const Case cases[] = {
        {"left edge one inside", 442, 370, 0, true},          {"left edge on the right side", 443, 370, 0, false},
        {"right edge one inside", 390, 370, 0, true},         {"right edge on the left side", 389, 370, 0, false},
        {"bottom edge one inside", 420, 330, 0, true},        {"bottom edge on the top", 420, 329, 0, false},
        {"top edge one inside", 420, 404, 0, true},           {"top edge on the bottom", 420, 405, 0, false},
        {"above a crouching player", 420, 347, 1, false},     {"into a crouching player", 420, 348, 1, true},
    };
    for (const Case& c : cases) {
        FloorMap(400);
        progress.lifePoints = 100;
        player.crouching = c.crouching;
        enemyCatalogue[0] = Idle();
        Place(0, 0, c.x, c.y);
        UpdateEnemies();
        EXPECT_EQ(progress.lifePoints < 100, c.hurts) << c.what;
    }
}

TEST_F(EnemiesTest, NoTouchWhileATransitionIsPending) {
    FloorMap(400);
    progress.lifePoints = 100;
    enemyCatalogue[0] = Idle(64, 64);
    progress.defenseLevel = 0;
    Place(0, 0, 400, 352);
    transitionRequest = 2;
    UpdateEnemies();
    EXPECT_EQ(progress.lifePoints, 100);
    transitionRequest = 0;
    UpdateEnemies();
    EXPECT_EQ(progress.lifePoints, 90);
}

// ---- Removal -----------------------------------------------------------------------------------

TEST_F(EnemiesTest, SpawnedEnemiesAreRemovedOutOfViewAndMapEnemiesWait) {
    struct Case {
        const char* what;
        int x;
        bool inView;
    };
    // The camera at 1000; the enemy is 32 wide.
    const Case cases[] = {
        {"799 right of the camera", 1799, true}, {"800 right of the camera", 1800, false},
        {"right edge 159 left", 809, true},      {"right edge 160 left", 808, false},
    };
    for (const Case& c : cases) {
        for (int spawned : {1, 0}) {
            FloorMap(1288);
            cameraX = 1000;
            enemyCatalogue[0] = Idle();
            enemyCatalogue[0].moveKind = 1;
            enemyCatalogue[0].speedX = 1.0;
            Enemy& e = Place(0, 0, c.x, 100);
            e.spawned = spawned;
            spawnedCount = spawned;
            UpdateEnemies();
            const std::string where = std::string(c.what) + (spawned ? " spawned" : " placed");
            const bool gone = !c.inView && spawned;
            EXPECT_EQ(e.hitPoints > 0, !gone) << where;
            EXPECT_EQ(enemyCount, gone ? 0 : 1) << where;
            EXPECT_EQ(spawnedCount, gone ? 0 : spawned) << where;
            // Out of view nothing acts.
            EXPECT_EQ(e.x, c.inView ? c.x + e.dir : c.x) << where;
        }
    }
}

TEST_F(EnemiesTest, EnemiesThatLeaveTheMapAboveOrBelowAreGone) {
    struct Case {
        int y;
        bool stays;
    };
    // 32 high: gone above y -64 and below 512.
    const Case cases[] = {{-64, true}, {-65, false}, {512, true}, {513, false}};
    for (const Case& c : cases) {
        FloorMap(400);
        enemyCatalogue[0] = Idle();
        Place(0, 0, 200, c.y);
        UpdateEnemies();
        EXPECT_EQ(enemies[0].hitPoints > 0, c.stays) << "y " << c.y;
        EXPECT_EQ(enemyCount, c.stays ? 1 : 0) << "y " << c.y;
    }
}

// ---- Bosses -----------------------------------------------------------------------------------

TEST_F(EnemiesTest, ADefeatedBossNeverReturns) {
    FloorMap(1000);
    enemyCatalogue[0] = Idle(64, 64);
    enemyCatalogue[0].bossFlag = 3;
    progress.bossDefeated[3] = 1;
    Place(0, 0, 1100, 100);
    EXPECT_EQ(enemies[0].hitPoints, 0);
    EXPECT_EQ(enemyCount, 0);

    // Nor does it come at random, and nothing counts it.
    SpawnReady(1000);
    enemyCatalogue[0] = Idle(64, 64);
    enemyCatalogue[0].bossFlag = 3;
    progress.bossDefeated[3] = 1;
    spawnTimer = 100;
    SpawnFor(20);
    EXPECT_EQ(enemyCount, 0);
    EXPECT_EQ(spawnedCount, 0);

    progress.bossDefeated[3] = 0;
    Place(0, 0, 1100, 100);
    EXPECT_EQ(enemies[0].hitPoints, 50);
}

TEST_F(EnemiesTest, ABossDefeatExplodesFor256FramesThenFlashesWhite) {
    FloorMap(1000);
    enemyBarTimer = 300;
    StartBossDefeat(7);
    EXPECT_EQ(bossDefeatTimer, 256);
    EXPECT_EQ(bossDefeatIndex, 7);
    // The first explosion comes when the timer stands at 252 (the fifth step), and its rolls come
    // in order.
    for (int step = 1; step <= 4; ++step) BossDefeatStep();
    EXPECT_EQ(effectCount, 0);
    SeedRandom(99);
    const int left = Random(360);
    const int right = Random(360);
    const int y = Random(480);
    const int degrees = Random(360);
    const int scale = Random(6);
    SeedRandom(99);
    BossDefeatStep();
    ASSERT_EQ(effectCount, 1);
    EXPECT_EQ(effects[0].kind, kEffectExplosion);
    EXPECT_EQ(effects[0].frames, 24);
    EXPECT_DOUBLE_EQ(effects[0].x, 1000 - left + right);
    EXPECT_DOUBLE_EQ(effects[0].y, y);
    EXPECT_NEAR(effects[0].angle, degrees * 3.14159265358979 / 180, 1e-9);
    EXPECT_NEAR(effects[0].scale, 5.5 + 0.1 * scale, 1e-9);
    for (int step = 6; step < 256; ++step) {
        BossDefeatStep();
        ASSERT_EQ(bossDefeatTimer, 256 - step);
    }
    // Timer values 252, 246, ..., 6: 42 explosions.
    EXPECT_EQ(effectCount, 42);
    EXPECT_EQ(transitionRequest, 0);
    BossDefeatStep();
    EXPECT_EQ(bossDefeatTimer, 0);
    EXPECT_EQ(bossDefeatIndex, 0);
    EXPECT_EQ(enemyBarTimer, 0);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    // Nothing more once it is over.
    BossDefeatStep();
    EXPECT_EQ(effectCount, 42);
}

// ---- Drawing ----------------------------------------------------------------------------------

constexpr unsigned kRed = 0xC00000;
constexpr unsigned kBlue = 0x0000C0;

int HalvesImage(int width, int height) {
    const int image = MakeOffscreen(width, height, 0);
    SetDrawTarget(image);
    DrawBox(0, 0, width / 2, height, ColorOf(0xC0, 0, 0), 1);
    DrawBox(width / 2, 0, width, height, ColorOf(0, 0, 0xC0), 1);
    SetDrawTarget(kBackBuffer);
    return image;
}

TEST_F(EnemiesTest, SpritesFaceTheirWay) {
    const int image = HalvesImage(32, 32);
    struct Case {
        int playerX;
        unsigned left;
    };
    // Enemies face the player when they come to life: to the right of it they face left.
    const Case cases[] = {{600, kRed}, {10, kBlue}};
    for (const Case& c : cases) {
        FloorMap(c.playerX);
        cameraX = 0;
        enemyCatalogue[0] = Idle();
        enemyImages[0][0] = image;
        Place(0, 0, 200, 100);
        ClearTarget();
        UpdateEnemies();
        EXPECT_EQ(BackPixel(204, 110), c.left) << "player at " << c.playerX;
        EXPECT_EQ(BackPixel(227, 110), c.left == kRed ? kBlue : kRed) << "player at " << c.playerX;
    }
    DeleteImage(image);
}

TEST_F(EnemiesTest, ScaledEnemiesAreDrawnAtTheirSize) {
    const int image = HalvesImage(64, 64);
    for (int playerX : {900, 10}) {
        FloorMap(playerX);
        cameraX = 0;
        // A スライムボス as the catalogue makes it: 64 x 64 cells shown four times as large.
        enemyCatalogue[0] = Idle(256, 256);
        enemyCatalogue[0].scale = 4;
        enemyImages[0][0] = image;
        Place(0, 0, 100, 60);
        ClearTarget();
        UpdateEnemies();
        const unsigned near = playerX > 100 ? kRed : kBlue;
        const unsigned far = playerX > 100 ? kBlue : kRed;
        EXPECT_EQ(BackPixel(104, 64), near) << playerX;
        EXPECT_EQ(BackPixel(220, 311), near) << playerX;
        EXPECT_EQ(BackPixel(236, 64), far) << playerX;
        EXPECT_EQ(BackPixel(351, 311), far) << playerX;
        EXPECT_EQ(BackPixel(358, 200), 0u) << playerX;
        EXPECT_EQ(BackPixel(200, 318), 0u) << playerX;
    }
    DeleteImage(image);
}

TEST_F(EnemiesTest, AFlashingEnemyIsDrawnTwiceTheSecondTimeAdded) {
    const int image = SolidImage(32, 32, 0x402010);
    FloorMap(600);
    cameraX = 0;
    enemyCatalogue[0] = Idle();
    enemyImages[0][0] = image;
    Enemy& e = Place(0, 0, 200, 100);
    ClearTarget();
    UpdateEnemies();
    EXPECT_EQ(BackPixel(210, 110), 0x402010u);
    e.flash = 4;
    ClearTarget();
    UpdateEnemies();
    EXPECT_EQ(BackPixel(210, 110), 0x804020u);
    DeleteImage(image);
}

TEST_F(EnemiesTest, NeedleTrapsDrawTheirOwnPictureUnflipped) {
    const int image = HalvesImage(32, 32);
    FloorMap(10);
    cameraX = 0;
    enemyCatalogue[9] = Idle();
    enemyCatalogue[9].slot = 9;
    enemyImages[9][0] = image;
    Enemy& e = Place(0, 9, 200, 100);
    ASSERT_EQ(e.dir, -1);
    e.flash = 4;
    ClearTarget();
    UpdateEnemies();
    EXPECT_EQ(BackPixel(204, 110), kRed);
    EXPECT_EQ(BackPixel(227, 110), kBlue);
    DeleteImage(image);
}

// A warper shows the warp's sheet (row 8) over its first 12 frames at a spot, backwards, and
// over the last 11, forwards.
TEST_F(EnemiesTest, AWarperAppearsAndVanishesWithTheWarpFrames) {
    const unsigned colours[] = {0x100000, 0x200000, 0x300000, 0x400000};
    int warp[4];
    for (int i = 0; i < 4; ++i) warp[i] = SolidImage(64, 64, colours[i]);
    const int own = SolidImage(64, 64, 0x00A000);
    struct Case {
        int moveTimer;
        unsigned colour;
    };
    const Case cases[] = {{0, 0x400000}, {2, 0x400000}, {3, 0x300000}, {9, 0x100000}, {11, 0x100000}, {12, 0x00A000},
                          {108, 0x00A000}, {109, 0x100000}, {111, 0x200000}, {117, 0x400000}, {119, 0x400000}};
    for (const Case& c : cases) {
        FloorMap(600);
        cameraX = 0;
        enemyCatalogue[0] = Idle(64, 64);
        for (int i = 0; i < 4; ++i) enemyImages[8][i] = warp[i];
        enemyImages[0][0] = own;
        Enemy& e = Place(0, 0, 200, 100);
        e.warpSpot = 3;
        e.moveTimer = c.moveTimer;
        ClearTarget();
        UpdateEnemies();
        EXPECT_EQ(BackPixel(230, 130), c.colour) << "moveTimer " << c.moveTimer;
    }
    for (int image : warp) DeleteImage(image);
    DeleteImage(own);
}

}  // namespace
