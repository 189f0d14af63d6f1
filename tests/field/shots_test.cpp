// The player's shots and shield: the figures of each kind, the shot change, the aim and the
// muzzle, the cooldown with its waiting press, what a shot does to walls, blocks and enemies,
// a boss's fall, the shield and magic recovery.
#include "field_fixture.h"

#include <cmath>
#include <cstring>

#include "core/core_state.h"
#include "field/effects.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/player.h"
#include "field/shots.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

constexpr const char* kEmpty = "";
constexpr const char* kFloor = "########################################";
constexpr int kStandY = 352;              // feet on row 13
constexpr double kSixth = 0.5235987901687622;       // pi / 6 in single precision
constexpr double kSingleDegree = 0.01745329238474369;  // pi / 180 in single precision
constexpr double kQuarter = 0.78539816339744831;
constexpr double kHalfTurn = 3.14159265358979312;

// Shot kinds and their record codes.
constexpr int kNormal = 0;
constexpr int kWide = 1;
constexpr int kLaser = 2;
constexpr int kBreak = 3;
constexpr int kMagical = 4;

// Empty rows 0..12 and a floor on row 13, 40 columns.
void FloorMap() {
    BuildMap(40, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                  kEmpty, kEmpty, kEmpty, kFloor});
}

// A new game's field with every enemy slot empty as well.
void ClearField() {
    FloorMap();
    EmptyMapObjects();
    std::memset(enemies, 0, sizeof enemies);
    enemyCount = 0;
    spawnedCount = 0;
    spawnTimer = 0;
    bossDefeatTimer = 0;
    bossDefeatIndex = 0;
    for (int& kind : spawnKinds) kind = 0;
}

// A still enemy whose body is its whole 64 x 64 sprite, hurt by every kind.
Enemy& PutEnemy(int slot, int x, int y, int hitPoints) {
    Enemy& e = enemies[slot];
    std::memset(&e, 0, sizeof e);
    e.x = x;
    e.y = y;
    e.fx = x;
    e.fy = y;
    e.width = 64;
    e.height = 64;
    e.bodyRight = 63;
    e.bodyBottom = 63;
    e.hitPoints = hitPoints;
    e.maxHitPoints = hitPoints;
    e.weakness = -1;
    e.bossFlag = -1;
    e.moveKind = 15;
    e.flies = 1;
    e.passesWalls = 1;
    ++enemyCount;
    return e;
}

// A shot of `kind` in slot 0, its middle at (cx, cy), with the figures the game would give it.
PlayerShot& PutShot(int kind, int cx, int cy, int power) {
    PlayerShot& s = playerShots[0];
    std::memset(&s, 0, sizeof s);
    s.x = cx - 12;
    s.y = cy - 12;
    s.vx = 10.0;
    s.kind = 6 * kind;
    s.power = power;
    s.life = 20;
    s.live = 1;
    shotCount = 1;
    return s;
}

void SetCell(int column, int row, int tile) { tileGrid[column * kMapRows + row] = tile; }
int Cell(int column, int row) { return tileGrid[column * kMapRows + row]; }

}  // namespace

class ShotsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ClearField();
        PlacePlayer(320, kStandY);
        progress.magicPoints = 100.0;
        transitionRequest = 0;
    }
};

// Every kind's figures from its level and the event items, and what one press costs.
TEST_F(ShotsTest, EachKindFliesWithTheFiguresOfItsLevel) {
    struct Case {
        int kind;
        int level;
        bool power, range, speed;   // event items 7, 8, 9
        double cost;
        double vx;
        int powerGiven;
        int life;
        int cooldown;
        int code;
        int variant;
    };
    constexpr Case kCases[] = {
        {kNormal, 1, false, false, false, 3.4, 10.0, 19, 19, 8, 0, 0},
        {kNormal, 1, false, false, true, 3.4, 10.0, 19, 19, 6, 0, 0},
        {kNormal, 1, true, true, false, 3.4, 10.0, 24, 21, 8, 0, 0},
        {kNormal, 3, false, false, false, 4.2, 10.0, 29, 21, 8, 0, 3},
        {kLaser, 1, false, false, false, 3.6, 12.0, 2, 26, 7, 12, 0},
        {kLaser, 3, true, true, true, 4.4, 12.0, 5, 34, 5, 12, 3},
        {kBreak, 1, false, false, false, 4.9, 5.0, 27, 21, 10, 18, 0},
        {kBreak, 2, true, true, true, 5.4, 5.0, 41, 25, 8, 18, 0},
        {kMagical, 2, false, false, false, 4.6, 8.0, 17, 18, 9, 24, 0},
        {kMagical, 5, true, true, true, 5.8, 8.0, 26, 28, 7, 24, 3},
    };
    for (const Case& c : kCases) {
        ClearField();
        PlacePlayer(320, kStandY);
        progress.magicPoints = 100.0;
        progress.shotLevels[c.kind] = c.level;
        progress.eventItems[kItemShotPower] = c.power;
        progress.eventItems[kItemShotRange] = c.range;
        progress.eventItems[kItemShotSpeed] = c.speed;
        FirePlayerShot(c.kind);
        ASSERT_EQ(shotCount, 1) << "kind " << c.kind << " level " << c.level;
        const PlayerShot& s = playerShots[0];
        EXPECT_NEAR(progress.magicPoints, 100.0 - c.cost, 1e-9) << "kind " << c.kind << " level " << c.level;
        EXPECT_DOUBLE_EQ(s.vx, c.vx);
        EXPECT_DOUBLE_EQ(s.vy, 0.0);
        EXPECT_EQ(s.power, c.powerGiven) << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(s.life, c.life) << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(player.shotCooldown, c.cooldown) << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(s.kind, c.code);
        EXPECT_EQ(s.variant, c.variant);
        EXPECT_GE(s.frame, 0);
        EXPECT_LE(s.frame, 2);
        EXPECT_EQ(player.shotPending, 0);
    }
}

// The Wide costs one press for three shots, 30 degrees apart in single precision.
TEST_F(ShotsTest, TheWideFansThreeShotsForOneCost) {
    progress.shotLevels[kWide] = 1;
    FirePlayerShot(kWide);
    ASSERT_EQ(shotCount, 3);
    EXPECT_NEAR(progress.magicPoints, 100.0 - 5.2, 1e-9);
    EXPECT_EQ(playerShots[0].angle, -kSixth);
    EXPECT_EQ(playerShots[1].angle, 0.0);
    EXPECT_EQ(playerShots[2].angle, kSixth);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(playerShots[i].power, 11);
        EXPECT_EQ(playerShots[i].life, 18);
        EXPECT_EQ(playerShots[i].kind, 6);
        EXPECT_DOUBLE_EQ(std::hypot(playerShots[i].vx, playerShots[i].vy), 8.0);
    }
    EXPECT_LT(playerShots[0].vy, 0.0);     // the first leaves upward
    EXPECT_GT(playerShots[2].vy, 0.0);
    EXPECT_EQ(effectCount, 1);             // one muzzle flash
}

// A full pool drops the shots that do not fit; the MP is still spent.
TEST_F(ShotsTest, AFullPoolDropsShotsButTakesTheMagic) {
    for (PlayerShot& s : playerShots) s.live = 1;
    playerShots[999].live = 0;
    shotCount = 999;
    progress.shotLevels[kWide] = 1;
    FirePlayerShot(kWide);
    EXPECT_EQ(shotCount, 1000);
    EXPECT_NEAR(progress.magicPoints, 100.0 - 5.2, 1e-9);
    EXPECT_EQ(player.shotCooldown, 9);
}

// Too little MP: no shot, no cooldown, and the press is not kept.
TEST_F(ShotsTest, TooLittleMagicFiresNothingAndForgetsThePress) {
    progress.magicPoints = 3.3;
    FirePlayerShot(kNormal);
    EXPECT_EQ(shotCount, 0);
    EXPECT_EQ(effectCount, 0);
    EXPECT_EQ(player.shotCooldown, 0);
    EXPECT_EQ(player.shotPending, 0);
    EXPECT_DOUBLE_EQ(progress.magicPoints, 3.3);
    EXPECT_EQ(player.shotPose, 0);
}

// The button and a direction pick the kind; a kind not learnt gives the Normal.
TEST_F(ShotsTest, TheShotChangePicksByDirection) {
    struct Case {
        int word;
        int learnt;    // level of every kind but the Normal
        int kind;
    };
    constexpr Case kCases[] = {
        {0, 1, kNormal},
        {kInputLeft, 1, kWide},
        {kInputRight, 1, kLaser},
        {kInputRight, 0, kNormal},     // Laser not learnt
        {kInputUp, 1, kBreak},
        {kInputDown, 1, kMagical},
        {kInputDown | kInputUp | kInputLeft, 1, kMagical},   // down wins
        {kInputUp | kInputRight, 1, kBreak},
        {kInputUp | kInputRight, 0, kNormal},
    };
    for (const Case& c : kCases) {
        ClearField();
        for (int kind = 1; kind < 5; ++kind) progress.shotLevels[kind] = c.learnt;
        player.shotKind = kWide;
        Press(c.word, 0);
        action.shotChange = 1;
        ChangeShot();
        EXPECT_EQ(player.shotKind, c.kind) << "word " << c.word << " learnt " << c.learnt;
        EXPECT_EQ(player.changeLatch, 1);
        // The flash shows only a change.
        EXPECT_EQ(effectCount, c.kind == kWide ? 0 : 1);
        if (effectCount == 1) {
            EXPECT_EQ(effects[0].kind, kEffectShotChange);
            EXPECT_EQ(effects[0].frames, 16);
        }
    }
}

TEST_F(ShotsTest, AHeldChangeButtonChangesOnce) {
    progress.shotLevels[kWide] = 1;
    progress.shotLevels[kLaser] = 1;
    Press(kInputLeft, 0);
    action.shotChange = 1;
    ChangeShot();
    ASSERT_EQ(player.shotKind, kWide);
    Press(kInputRight, 0);
    action.shotChange = 1;
    ChangeShot();
    EXPECT_EQ(player.shotKind, kWide);
    Press(kInputRight, 0);
    ChangeShot();                  // released
    EXPECT_EQ(player.changeLatch, 0);
    action.shotChange = 1;
    ChangeShot();
    EXPECT_EQ(player.shotKind, kLaser);
}

// Where the shot and its flash leave, by facing, aim and pose, from the player's (320, 352).
TEST_F(ShotsTest, TheMuzzleFollowsFacingAimAndPose) {
    struct Case {
        const char* name;
        int facing;
        int anim;
        int crouching;
        int word;
        int upHold, downHold;
        int dx, dy;          // the shot's top-left from the player's
        double angle;
        int pose;
        int flashX;          // the flash's x, relative to the player
    };
    const Case kCases[] = {
        {"ahead, right", 1, kAnimStand, 0, 0, 0, 0, 56, 7, 0.0, 1, 46},
        {"ahead, left", -1, kAnimStand, 0, 0, 0, 0, -16, 7, kHalfTurn, 1, -22},
        {"up, right", 1, kAnimStand, 0, kInputUp, 0, 0, 48, -11, -kQuarter, 2, 38},
        {"up, left", -1, kAnimStand, 0, kInputUp, 0, 0, -8, -11, -3 * kQuarter, 2, -14},
        {"down in the air, right", 1, kAnimFall, 0, kInputDown, 0, 0, 43, 34, kQuarter, 3, 33},
        {"down-hold, left", -1, kAnimStand, 0, 0, 0, 1, -3, 34, 3 * kQuarter, 3, -9},
        {"down while crouching aims ahead", 1, kAnimCrouch, 1, kInputDown, 0, 0, 57, 21, 0.0, 1, 47},
        {"down-hold while crouching", 1, kAnimCrouch, 1, kInputDown, 0, 1, 44, 48, kQuarter, 3, 34},
        {"walking right", 1, kAnimWalk, 0, kInputRight, 0, 0, 61, 9, 0.0, 1, 51},
        {"walking left", -1, kAnimWalk, 0, kInputLeft, 0, 0, -21, 9, kHalfTurn, 1, -27},
        {"up-hold wins over down", 1, kAnimFall, 0, kInputDown, 1, 0, 48, -11, -kQuarter, 2, 38},
        {"down-hold wins over up-hold", 1, kAnimStand, 0, kInputUp, 1, 1, 43, 34, kQuarter, 3, 33},
    };
    for (const Case& c : kCases) {
        ClearField();
        PlacePlayer(320, kStandY);
        progress.magicPoints = 100.0;
        player.facing = c.facing;
        player.animState = c.anim;
        player.crouching = c.crouching;
        Press(c.word, 0);
        action.upHold = c.upHold;
        action.downHold = c.downHold;
        FirePlayerShot(kNormal);
        ASSERT_EQ(shotCount, 1) << c.name;
        EXPECT_DOUBLE_EQ(playerShots[0].x, 320 + c.dx) << c.name;
        EXPECT_DOUBLE_EQ(playerShots[0].y, kStandY + c.dy) << c.name;
        EXPECT_DOUBLE_EQ(playerShots[0].angle, c.angle) << c.name;
        EXPECT_EQ(player.shotPose, c.pose) << c.name;
        ASSERT_EQ(effectCount, 1) << c.name;
        EXPECT_EQ(effects[0].kind, kNormal) << c.name;
        EXPECT_EQ(effects[0].frames, 8);
        EXPECT_DOUBLE_EQ(effects[0].x, c.flashX) << c.name;
        EXPECT_DOUBLE_EQ(effects[0].y, kStandY + c.dy - 8) << c.name;
        EXPECT_EQ(effects[0].dir, c.facing);
        EXPECT_DOUBLE_EQ(effects[0].angle, c.angle) << c.name;
    }
}

// A shot while the pose is still up keeps it for 17 frames instead of 20.
TEST_F(ShotsTest, ARefireShortensThePose) {
    FirePlayerShot(kNormal);
    EXPECT_EQ(player.shotPoseTimer, 20);
    EXPECT_EQ(player.refire, 0);
    player.shotCooldown = 0;
    player.shotPoseTimer = 1;
    FirePlayerShot(kNormal);
    EXPECT_EQ(player.shotPoseTimer, 17);
    EXPECT_EQ(player.refire, 1);
}

// A held button fires once; a press during the cooldown fires on the first frame it is over,
// even when the button was let go meanwhile.
TEST_F(ShotsTest, APressDuringTheCooldownWaitsAndFires) {
    struct Case {
        bool speedItem;
        int secondShotFrame;
    };
    constexpr Case kCases[] = {{false, 9}, {true, 7}};
    for (const Case& c : kCases) {
        ClearField();
        PlacePlayer(320, kStandY);
        progress.eventItems[kItemShotSpeed] = c.speedItem;
        int fired[30] = {};
        int lastCount = 0;
        for (int frame = 1; frame < 30; ++frame) {
            Press(0, 0);
            action.shot = frame <= 2 || frame == 4;   // held, let go, pressed once in the cooldown
            RunFrames(1);
            fired[frame] = shotCount > lastCount;
            lastCount = shotCount;
        }
        for (int frame = 1; frame < 30; ++frame) {
            const bool expected = frame == 1 || frame == c.secondShotFrame;
            EXPECT_EQ(fired[frame], expected) << "frame " << frame << " speed item " << c.speedItem;
        }
    }
}

// The press that finds too little MP still holds the latch: the held button does not fire once
// the magic has come back.
TEST_F(ShotsTest, AHeldButtonDoesNotFireWhenTheMagicReturns) {
    progress.magicPoints = 3.3;
    Press(0, 0);
    action.shot = 1;
    RunFrames(10);
    EXPECT_EQ(shotCount, 0);
    EXPECT_GT(progress.magicPoints, 3.4);
    Press(0, 0);
    RunFrames(1);
    action.shot = 1;
    RunFrames(1);
    EXPECT_EQ(shotCount, 1);
}

// A Normal LV1 shot flies 10 pixels a frame and is shown for its 19 frames of life.
TEST_F(ShotsTest, AShotFliesItsLifeAndVanishes) {
    Press(0, 0);
    action.shot = 1;
    RunFrames(1);
    ASSERT_EQ(shotCount, 1);
    const double startX = 320 + 56;
    Press(0, 0);
    RunFrames(18);
    EXPECT_EQ(shotCount, 1);
    EXPECT_DOUBLE_EQ(playerShots[0].x, startX + 190);
    RunFrames(1);
    EXPECT_EQ(shotCount, 0);
    EXPECT_EQ(playerShots[0].live, 0);
}

// Walls, blocks, the map's edges and a transition: what a shot (with no enemy about) does.
TEST_F(ShotsTest, WallsBlocksAndEdges) {
    struct Case {
        const char* name;
        int kind;
        int tile;              // the tile under the shot's middle
        bool destroyItem;
        int returned;
        int cellAfter;
        int effect;            // -1 none
    };
    const Case kCases[] = {
        {"empty", kNormal, 0, false, 0, 0, -1},
        {"one-way floor", kNormal, kTileOneWay, false, 0, kTileOneWay, -1},
        {"solid", kNormal, kTileSolid, false, 1, kTileSolid, kEffectSmallSpark},
        {"spikes", kNormal, kTileSpikes, false, 1, kTileSpikes, kEffectSmallSpark},
        {"breakable, Normal", kNormal, kTileBreakable, false, 1, kTileBreakable, kEffectSmallSpark},
        {"breakable, Break", kBreak, kTileBreakable, false, 1, 0, kEffectHitSpark},
        {"breakable, Normal with destroy power", kNormal, kTileBreakable, true, 1, 0, kEffectHitSpark},
        {"breakable, Wide with destroy power", kWide, kTileBreakable, true, 1, 0, kEffectHitSpark},
        {"solid, Break", kBreak, kTileSolid, true, 1, kTileSolid, kEffectSmallSpark},
        {"solid, Laser", kLaser, kTileSolid, false, 0, kTileSolid, -1},
        {"breakable, Laser", kLaser, kTileBreakable, false, 0, kTileBreakable, -1},
        {"breakable, Laser with destroy power", kLaser, kTileBreakable, true, 0, 0, kEffectHitSpark},
    };
    for (const Case& c : kCases) {
        ClearField();
        progress.eventItems[kItemDestroyPower] = c.destroyItem;
        SetCell(10, 5, c.tile);
        PutShot(c.kind, 10 * 32 + 5, 5 * 32 + 20, 19);
        EXPECT_EQ(HitByPlayerShot(0), c.returned) << c.name;
        EXPECT_EQ(Cell(10, 5), c.cellAfter) << c.name;
        if (c.effect < 0) {
            EXPECT_EQ(effectCount, 0) << c.name;
            continue;
        }
        ASSERT_EQ(effectCount, 1) << c.name;
        EXPECT_EQ(effects[0].kind, c.effect) << c.name;
        if (c.effect == kEffectSmallSpark) {
            EXPECT_EQ(effects[0].frames, 8);
            EXPECT_DOUBLE_EQ(effects[0].x, 10 * 32 + 5 - 12) << c.name;
            EXPECT_DOUBLE_EQ(effects[0].y, 5 * 32 + 20 - 12) << c.name;
        } else {
            EXPECT_EQ(effects[0].frames, 12);
        }
    }
}

TEST_F(ShotsTest, AShotLeavingTheMapOrDuringATransition) {
    struct Case {
        double x, y;
        int transition;
        int returned;
    };
    constexpr Case kCases[] = {
        {-24.0, 100.0, 0, 0},
        {-24.5, 100.0, 0, 1},
        {1280.0, 100.0, 0, 0},      // the map is 40 columns
        {1280.5, 100.0, 0, 1},
        {100.0, -24.5, 0, 1},
        {100.0, 480.5, 0, 1},
        {100.0, 480.0, 0, 0},
        {-100.0, 100.0, 2, 0},      // nothing happens while a transition waits
    };
    for (const Case& c : kCases) {
        ClearField();
        SetCell(3, 3, kTileSolid);
        transitionRequest = c.transition;
        PlayerShot& s = PutShot(kNormal, 0, 0, 19);
        s.x = c.x;
        s.y = c.y;
        EXPECT_EQ(HitByPlayerShot(0), c.returned) << c.x << ", " << c.y;
        EXPECT_EQ(effectCount, 0);
    }
    // Inside a wall, too, a waiting transition stops nothing.
    ClearField();
    SetCell(3, 3, kTileSolid);
    transitionRequest = 2;
    PutShot(kNormal, 3 * 32 + 16, 3 * 32 + 16, 19);
    EXPECT_EQ(HitByPlayerShot(0), 0);
    transitionRequest = 0;
}

// What each shot does to an enemy by the enemy's weakness.
TEST_F(ShotsTest, WeaknessDecidesHitHarmlessOrPass) {
    struct Case {
        const char* name;
        int kind;
        int weakness;
        int returned;
        int hitPoints;         // from 100, by a power of 19
        int effect;
    };
    const Case kCases[] = {
        {"any kind", kNormal, -1, 1, 81, kEffectHitSpark},
        {"its own kind", kMagical, 4, 1, 81, kEffectHitSpark},
        {"another kind", kNormal, 3, 1, 100, kEffectSmallSpark},
        {"no kind", kBreak, 99, 1, 100, kEffectSmallSpark},
        {"shots pass", kNormal, -2, 0, 100, -1},
        {"Laser, any kind", kLaser, -1, 0, 81, kEffectHitSpark},
        {"Laser, another kind", kLaser, 0, 0, 100, kEffectSmallSpark},
    };
    for (const Case& c : kCases) {
        ClearField();
        Enemy& e = PutEnemy(0, 400, 100, 100);
        e.weakness = c.weakness;
        PutShot(c.kind, 420, 130, 19);
        EXPECT_EQ(HitByPlayerShot(0), c.returned) << c.name;
        EXPECT_EQ(e.hitPoints, c.hitPoints) << c.name;
        if (c.effect < 0) {
            EXPECT_EQ(effectCount, 0) << c.name;
            continue;
        }
        ASSERT_EQ(effectCount, 1) << c.name;
        EXPECT_EQ(effects[0].kind, c.effect) << c.name;
        if (c.hitPoints == 100) continue;
        EXPECT_EQ(e.flash, 4);
        EXPECT_EQ(enemyBarValue, 81);
        EXPECT_EQ(enemyBarMax, 100);
        EXPECT_EQ(enemyBarTimer, 300);
    }
}

// An enemy that lets shots pass does not shield the wall behind it, and the first live enemy by
// slot takes the hit.
TEST_F(ShotsTest, PassingEnemiesAndTheFirstSlot) {
    SetCell(13, 4, kTileSolid);
    Enemy& ghost = PutEnemy(0, 400, 100, 100);
    ghost.weakness = -2;
    PutShot(kNormal, 420, 140, 19);
    EXPECT_EQ(HitByPlayerShot(0), 1);          // the wall at (13, 4) stops it
    EXPECT_EQ(ghost.hitPoints, 100);
    ASSERT_EQ(effectCount, 1);
    EXPECT_EQ(effects[0].kind, kEffectSmallSpark);

    ClearField();
    Enemy& first = PutEnemy(2, 400, 100, 100);
    Enemy& second = PutEnemy(5, 410, 110, 100);
    PutShot(kNormal, 420, 130, 19);
    EXPECT_EQ(HitByPlayerShot(0), 1);
    EXPECT_EQ(first.hitPoints, 81);
    EXPECT_EQ(second.hitPoints, 100);
    // The body's edges count: x + bodyRight and y + bodyBottom are inside.
    ClearField();
    Enemy& edge = PutEnemy(0, 400, 100, 100);
    PutShot(kNormal, 463, 163, 19);
    EXPECT_EQ(HitByPlayerShot(0), 1);
    EXPECT_EQ(edge.hitPoints, 81);
    ClearField();
    Enemy& outside = PutEnemy(0, 400, 100, 100);
    PutShot(kNormal, 464, 130, 19);
    EXPECT_EQ(HitByPlayerShot(0), 0);
    EXPECT_EQ(outside.hitPoints, 100);
}

// The Laser is not used up by an enemy: it hits it again on every frame it overlaps it.
TEST_F(ShotsTest, ALaserHitsOnEveryFrameOfOverlap) {
    Enemy& e = PutEnemy(0, 400, 100, 100);
    PlayerShot& s = PutShot(kLaser, 400 - 36, 130, 2);
    s.vx = 12.0;
    // Its middle comes to x 364, 376, 388, 400 (in), 412, 424, 436, 448, 460 (in), 472 (out).
    int hits = 0;
    int last = e.hitPoints;
    for (int frame = 0; frame < 12; ++frame) {
        UpdatePlayerShots();
        if (e.hitPoints < last) ++hits;
        last = e.hitPoints;
    }
    EXPECT_EQ(hits, 6);
    EXPECT_EQ(e.hitPoints, 88);
    EXPECT_EQ(s.live, 1);
    EXPECT_EQ(shotCount, 1);
}

// The sparks: the large one scattered over the shot's middle, turned by whole degrees in single
// precision; the rolls come in the order x, y, angle, scale.
TEST_F(ShotsTest, TheHitSparkRollsInOrder) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        ClearField();
        PutEnemy(0, 400, 100, 1000);
        PutShot(kNormal, 420, 130, 19);
        SeedRandom(seed);
        const int rx = Random(8);
        const int ry = Random(8);
        const int ra = Random(360);
        const int rs = Random(6);
        const int next = Random(100);
        SeedRandom(seed);
        ASSERT_EQ(HitByPlayerShot(0), 1);
        ASSERT_EQ(effectCount, 1);
        const Effect& spark = effects[0];
        EXPECT_EQ(spark.kind, kEffectHitSpark);
        EXPECT_DOUBLE_EQ(spark.x, 408 + 8 + rx);
        EXPECT_DOUBLE_EQ(spark.y, 118 + 8 + ry);
        EXPECT_DOUBLE_EQ(spark.angle, ra * kSingleDegree);
        EXPECT_DOUBLE_EQ(spark.scale, 1.0 + 0.1 * rs);
        EXPECT_EQ(Random(100), next) << "seed " << seed;
    }
}

// A defeat: the bar goes, the explosion at the enemy's middle, the counts, the drop; then the
// spark. Every roll in its place: explosion angle and scale, the drop's two, the spark's four.
TEST_F(ShotsTest, ADefeatExplodesDropsAndCounts) {
    for (uint32_t seed : {3u, 99u}) {
        ClearField();
        PutEnemy(0, 400, 100, 50);   // a second enemy stays
        Enemy& e = PutEnemy(1, 600, 200, 10);
        e.width = 96;
        e.height = 128;
        e.bodyRight = 95;
        e.bodyBottom = 127;
        e.spawned = 1;
        e.dropChance = 100;
        spawnedCount = 1;
        PutShot(kNormal, 620, 230, 19);
        SeedRandom(seed);
        const int angleRoll = Random(360);
        const int scaleRoll = Random(6);
        Random(100);
        Random(100);
        const int sparkX = Random(8);
        const int sparkY = Random(8);
        SeedRandom(seed);
        ASSERT_EQ(HitByPlayerShot(0), 1);
        EXPECT_LE(e.hitPoints, 0);
        EXPECT_EQ(enemyCount, 1);
        EXPECT_EQ(spawnedCount, 0);
        EXPECT_EQ(enemyBarTimer, 0);
        EXPECT_EQ(pickupCount, 1);
        EXPECT_EQ(pickups[0].x, 600 + 48 - 16);
        EXPECT_EQ(pickups[0].y, 200 + 64 - 16);
        ASSERT_EQ(effectCount, 2);
        const Effect& boom = effects[0];
        EXPECT_EQ(boom.kind, kEffectExplosion);
        EXPECT_EQ(boom.frames, 24);
        EXPECT_DOUBLE_EQ(boom.x, 648);
        EXPECT_DOUBLE_EQ(boom.y, 264);
        EXPECT_NEAR(boom.angle, angleRoll * 3.141592653589793 / 180.0, 1e-6);
        // (96 + 128) / 96 is 2 in whole numbers.
        EXPECT_DOUBLE_EQ(boom.scale, 0.1 * scaleRoll + 2 + 0.4);
        EXPECT_EQ(effects[1].kind, kEffectHitSpark);
        EXPECT_DOUBLE_EQ(effects[1].x, 608 + 8 + sparkX);
        EXPECT_DOUBLE_EQ(effects[1].y, 218 + 8 + sparkY);
    }
}

// The Magical shot leaves a block (tile 1) where a fallen enemy stood, only in an empty cell.
TEST_F(ShotsTest, TheMagicalShotLeavesABlockInAnEmptyCell) {
    struct Case {
        const char* name;
        int kind;
        int boss;
        int tileBefore;
        int tileAfter;
    };
    const Case kCases[] = {
        {"Magical, empty cell", kMagical, -1, 0, 1},
        {"Magical, filled cell", kMagical, -1, kTileSolid, kTileSolid},
        {"Normal", kNormal, -1, 0, 0},
        {"Magical on a boss", kMagical, 1, 0, 0},
    };
    for (const Case& c : kCases) {
        ClearField();
        progress.shotLevels[kMagical] = 1;
        // Body box 8..55 x 4..40 of a 64 x 64 sprite at (320, 200): the block's cell is column
        // (320 + 32) / 32 = 11, row (200 + 40) / 32 = 7.
        Enemy& e = PutEnemy(0, 320, 200, 5);
        e.bodyLeft = 8;
        e.bodyTop = 4;
        e.bodyRight = 55;
        e.bodyBottom = 40;
        e.bossFlag = c.boss;
        SetCell(11, 7, c.tileBefore);
        PutShot(c.kind, 340, 220, 15);
        HitByPlayerShot(0);
        EXPECT_LE(e.hitPoints, 0) << c.name;
        EXPECT_EQ(Cell(11, 7), c.tileAfter) << c.name;
        EXPECT_EQ(Cell(10, 6), 0) << c.name;     // the shot's own cell
    }
    // An enemy that is not defeated leaves nothing.
    ClearField();
    PutEnemy(0, 320, 200, 50);
    PutShot(kMagical, 340, 220, 15);
    HitByPlayerShot(0);
    EXPECT_EQ(Cell(11, 7), 0);
}

// A boss's fall marks it defeated, starts its sequence and empties the field of enemies and
// bullets for good.
TEST_F(ShotsTest, ABossFallEmptiesTheField) {
    PutEnemy(0, 100, 100, 50);
    Enemy& boss = PutEnemy(3, 400, 100, 10);
    boss.bossFlag = 2;
    PutEnemy(7, 700, 100, 50);
    for (int i = 0; i < 5; ++i) enemyBullets[i * 3].live = 1;
    bulletCount = 5;
    spawnTimer = 40;
    spawnedCount = 1;
    spawnKinds[0] = 1;
    spawnKinds[5] = 1;
    PutShot(kNormal, 420, 130, 19);
    ASSERT_EQ(HitByPlayerShot(0), 1);
    EXPECT_EQ(progress.bossDefeated[2], 1);
    EXPECT_GT(bossDefeatTimer, 0);
    EXPECT_EQ(bossDefeatIndex, 2);
    for (const Enemy& e : enemies) EXPECT_LE(e.hitPoints, 0);
    for (const EnemyBullet& b : enemyBullets) EXPECT_EQ(b.live, 0);
    EXPECT_EQ(enemyCount, 0);
    EXPECT_EQ(bulletCount, 0);
    EXPECT_EQ(spawnTimer, 0);
    EXPECT_EQ(spawnedCount, 0);
    for (int kind : spawnKinds) EXPECT_EQ(kind, 0);
    EXPECT_EQ(enemyBarTimer, 0);
}

// The shield goes up only when learnt, paid for and not already up; a held button raises it once.
TEST_F(ShotsTest, TheShieldNeedsLevelMagicAndTime) {
    struct Case {
        const char* name;
        int level;
        double magic;
        int timer;
        bool raised;
        int timerAfter;
    };
    const Case kCases[] = {
        {"not learnt", 0, 100.0, 0, false, 0},
        {"LV1", 1, 100.0, 0, true, 50},
        {"LV1, exactly the cost", 1, 48.0, 0, true, 50},
        {"LV1, just below the cost", 1, 47.99, 0, false, 0},
        {"LV3", 3, 100.0, 0, true, 70},
        {"LV3 below its cost", 3, 55.9, 0, false, 0},
        {"still up", 2, 100.0, 1, false, 1},
    };
    for (const Case& c : kCases) {
        ClearField();
        progress.shieldLevel = c.level;
        progress.magicPoints = c.magic;
        player.shieldTimer = c.timer;
        Press(0, 0);
        action.shield = 1;
        UseShield();
        EXPECT_EQ(player.shieldTimer, c.timerAfter) << c.name;
        EXPECT_EQ(player.shieldLatch, c.raised ? 1 : 0) << c.name;
        const double cost = 4.0 * c.level + 44.0;
        EXPECT_NEAR(progress.magicPoints, c.raised ? c.magic - cost : c.magic, 1e-9) << c.name;
        EXPECT_EQ(effectCount, c.raised ? 1 : 0) << c.name;
        if (c.raised) {
            EXPECT_EQ(effects[0].kind, kEffectShield);
            EXPECT_EQ(effects[0].frames, 24);
            EXPECT_EQ(player.shieldTick, 0);
        }
    }
    // Held through the shield's end, the button does not raise it again.
    ClearField();
    progress.shieldLevel = 1;
    progress.magicPoints = 100.0;
    Press(0, 0);
    action.shield = 1;
    UseShield();
    player.shieldTimer = 0;
    UseShield();
    EXPECT_EQ(player.shieldTimer, 0);
    action.shield = 0;
    UseShield();
    action.shield = 1;
    UseShield();
    EXPECT_EQ(player.shieldTimer, 50);
}

// The shield stops a bullet whose middle is within the square root of 1800 of the player's and
// whose size class its level reaches: size class 2 only from LV3.
TEST_F(ShotsTest, TheShieldStopsBySizeClassAndDistance) {
    PlacePlayer(320, 200);
    struct Case {
        int level;
        int kind;          // 3 x size class
        int dx, dy;        // bullet middle from the player's middle
        int timer;
        int blocked;
    };
    constexpr Case kCases[] = {
        {1, 0, 0, 0, 10, 1},
        {1, 3, 0, 0, 10, 0},
        {2, 3, 0, 0, 10, 1},
        {2, 6, 0, 0, 10, 0},
        {3, 6, 0, 0, 10, 1},
        {3, 9, 0, 0, 10, 0},
        {4, 9, 0, 0, 10, 1},
        {1, 0, 30, 29, 10, 1},      // 900 + 841 < 1800
        {1, 0, -30, -29, 10, 1},
        {1, 0, 30, 30, 10, 0},      // 1800 is not below 1800
        {1, 0, 42, 0, 10, 1},
        {1, 0, 43, 0, 10, 0},
        {4, 0, 0, 0, 0, 0},         // no shield up
    };
    for (const Case& c : kCases) {
        progress.shieldLevel = c.level;
        player.shieldTimer = c.timer;
        EnemyBullet b = {};
        b.x = 320 + 32 - 12 + c.dx + 0.75;
        b.y = 200 + 32 - 12 + c.dy + 0.75;
        b.kind = c.kind;
        b.live = 1;
        EXPECT_EQ(ShieldBlocks(b), c.blocked) << "level " << c.level << " kind " << c.kind << " at " << c.dx << ", " << c.dy;
    }
}

TEST_F(ShotsTest, MagicRecoversByLevelUpToTheMaximum) {
    struct Case {
        int level;
        double before;
        double after;
    };
    constexpr Case kCases[] = {{0, 10.0, 10.08}, {1, 10.0, 10.11}, {5, 10.0, 10.23}, {5, 99.9, 100.0}, {1, 100.0, 100.0}};
    for (const Case& c : kCases) {
        progress.maxMagicPoints = 100;
        progress.magicRecoveryLevel = c.level;
        progress.magicPoints = c.before;
        RecoverMagic();
        EXPECT_NEAR(progress.magicPoints, c.after, 1e-9) << "level " << c.level;
    }
}
