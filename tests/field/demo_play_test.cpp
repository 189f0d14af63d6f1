// Demo play: its rolls against a seeded generator, its run to the right, LP refilled, and the
// chain of the four demo maps of the game's own content, which a player who only runs right and
// jumps at random must be able to cross.
#include "field_fixture.h"

#include <string>

#include "core/core_state.h"
#include "field/demo_play.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "world/map.h"
#include "world/world_state.h"

namespace {

// Field frames with no key held: the input is read afresh each frame, as the game does, so a
// jump the demo held in the air is let go on the ground.
void RunUntouchedFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Press(0, 0);
        RunFrames(1);
    }
}

class DemoPlayTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(40, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "########################################"});
        progress.maxLifePoints = 128;
        progress.lifePoints = 128;
        progress.maxMagicPoints = 128;
        progress.magicPoints = 128;
        progress.shotLevels[0] = 1;
    }

    void TearDown() override {
        ResetProgress();
        baseDirectory.Assign("");
    }
};

// Each frame rolls, in this order: the jump (only on the ground), the shot, the shot change,
// and the new shot kind only when the change came.
TEST_F(DemoPlayTest, RollsComeInTheirOrderOnTheGroundAndInTheAir) {
    constexpr uint32_t kSeed = 77;
    constexpr int kCalls = 3000;
    int jumps = 0;
    int changes = 0;
    int airborneCalls = 0;
    // Each call from a seed of its own, then the same seed rolled by hand.
    for (int i = 0; i < kCalls; ++i) {
        PlacePlayer(100, 384);
        player.airborne = (i % 3 == 0);
        player.shotKind = 4;
        action = {};
        SeedRandom(kSeed + static_cast<uint32_t>(i));
        ASSERT_EQ(DemoInput(), 1);
        const Actions got = action;
        const int kind = player.shotKind;

        SeedRandom(kSeed + static_cast<uint32_t>(i));
        int jumpWanted = 1;
        if (i % 3 != 0) jumpWanted = Random(200) < 12;
        const int shotWanted = Random(20) > 15;
        int kindWanted = 4;
        if (Random(1000) < 8) kindWanted = Random(2);
        EXPECT_EQ(got.jump, jumpWanted) << i;
        EXPECT_EQ(got.shot, shotWanted) << i;
        EXPECT_EQ(kind, kindWanted) << i;
        jumps += (i % 3 != 0) && jumpWanted;
        changes += kindWanted != 4;
        airborneCalls += i % 3 == 0;
    }
    // The seeds reached every branch.
    EXPECT_GT(jumps, 0);
    EXPECT_GT(changes, 0);
    EXPECT_GT(airborneCalls, 0);
}

TEST_F(DemoPlayTest, RollsOfConsecutiveFramesFollowOneAnother) {
    constexpr uint32_t kSeed = 9;
    PlacePlayer(100, 384);
    SeedRandom(kSeed);
    DemoInput();
    player.airborne = 1;
    DemoInput();
    const int next = Random(1000000);

    SeedRandom(kSeed);
    Random(200);                  // on the ground: jump, shot, change
    Random(20);
    if (Random(1000) < 8) Random(2);
    Random(20);                   // in the air: shot, change
    if (Random(1000) < 8) Random(2);
    EXPECT_EQ(Random(1000000), next);
}

TEST_F(DemoPlayTest, RunsRightUpToTheTopSpeedOfItsLevel) {
    struct Case {
        int speedLevel;
        double vxBefore;
        double vxWanted;
    };
    const Case cases[] = {
        {0, 0.0, 0.5}, {0, -2.0, -1.5}, {0, 2.0, 2.25}, {0, 2.25, 2.25}, {2, 2.5, 2.75}, {2, 2.75, 2.75},
    };
    for (const Case& c : cases) {
        PlacePlayer(100, 384);
        progress.speedLevel = c.speedLevel;
        player.vx = c.vxBefore;
        player.facing = -1;
        DemoInput();
        EXPECT_EQ(player.vx, c.vxWanted) << "level " << c.speedLevel << " from " << c.vxBefore;
        EXPECT_EQ(player.facing, 1);
    }
}

TEST_F(DemoPlayTest, PlaysByItselfAndRefillsOneLifePointAFrame) {
    demoPlay = 1;
    PlacePlayer(100, 384);
    progress.maxLifePoints = 12;
    progress.lifePoints = 10;
    RunUntouchedFrames(1);
    EXPECT_EQ(progress.lifePoints, 11);
    RunUntouchedFrames(1);
    EXPECT_EQ(progress.lifePoints, 12);
    RunUntouchedFrames(1);
    EXPECT_EQ(progress.lifePoints, 12);
    // No input at all, and still it walks right.
    RunUntouchedFrames(60);
    EXPECT_GT(player.x, 200);
    EXPECT_EQ(player.facing, 1);
    EXPECT_EQ(player.animState == 1 || player.airborne == 1, true);
}

// The demo maps of the game's own content.
class DemoMaps : public DemoPlayTest {
protected:
    void SetUp() override {
        DemoPlayTest::SetUp();
        baseDirectory.Assign(HOSHINAGI_GAME_DIR);
    }

    static int Load(const char* name) {
        mapName.Assign(name);
        return LoadMap();
    }
};

struct Link {
    const char* map;
    const char* area;
    const char* next;
    const char* nextArea;
    int startX, startY;   // 32 x the start cell of the next map
};

constexpr int kChainLength = 4;
const Link kChain[kChainLength] = {
    {"Demo1_01", "デモマップ1", "Demo2_01", "デモマップ2", 96, 384},
    {"Demo2_01", "デモマップ2", "Demo3_01", "デモマップ3", 64, 256},
    {"Demo3_01", "デモマップ3", "Demo4_01", "デモマップ4", 64, 320},
    {"Demo4_01", "デモマップ4", "Demo1_01", "デモマップ1", 96, 352},
};

// Where the demo puts the player on map i of the chain: the start the map before it names.
const Link& StartOf(int i) { return kChain[(i + kChainLength - 1) % kChainLength]; }

TEST_F(DemoMaps, PastX6080EachDemoMapLeadsToTheNext) {
    for (const Link& link : kChain) {
        ASSERT_EQ(Load(link.map), 1) << link.map;
        ASSERT_TRUE(areaName == link.area) << link.map;
        PlacePlayer(6080, 300);
        DemoInput();
        EXPECT_TRUE(mapName == link.map) << link.map << " moved on at x 6080";

        PlacePlayer(6081, 300);
        player.airborne = 1;
        player.vy = 3.0;
        DemoInput();
        EXPECT_TRUE(mapName == link.next) << link.map << " led to " << mapName.Text();
        EXPECT_TRUE(areaName == link.nextArea) << link.map;
        EXPECT_EQ(player.x, link.startX) << link.map;
        EXPECT_EQ(player.y, link.startY) << link.map;
        EXPECT_EQ(player.fx, link.startX) << link.map;
        EXPECT_EQ(player.fy, link.startY) << link.map;
    }
}

TEST_F(DemoMaps, OutsideTheDemoAreasTheChainNeverMoves) {
    ASSERT_EQ(Load("Practice_01"), 1);
    PlacePlayer(6500, 300);
    DemoInput();
    EXPECT_TRUE(mapName == "Practice_01");
    EXPECT_EQ(player.x, 6500);
}

// Ground under the start cell, the map's ends closed, room to reach x 6081 before the right
// wall, and the area's enemies coming at random.
TEST_F(DemoMaps, EveryDemoMapIsBuiltForTheDemo) {
    for (int i = 0; i < kChainLength; ++i) {
        const Link& link = kChain[i];
        ASSERT_EQ(Load(link.map), 1) << link.map;
        const int x = StartOf(i).startX;
        const int y = StartOf(i).startY;
        // The feet stand on solid ground two rows below the start row; the body is free.
        EXPECT_GT(TileClassAt(x + 18, y + 64), kClassOneWay) << link.map;
        EXPECT_GT(TileClassAt(x + 44, y + 64), kClassOneWay) << link.map;
        for (int dy : {0, 32}) {
            for (int dx : {16, 48}) EXPECT_LE(TileClassAt(x + dx, y + dy), kClassOneWay) << link.map;
        }
        for (int row = 0; row < kMapRows; ++row) {
            EXPECT_GT(TileClassAt(0, row * 32), kClassOneWay) << link.map << " left end, row " << row;
            EXPECT_GT(TileClassAt((mapWidth - 1) * 32, row * 32), kClassOneWay) << link.map << " right end, row " << row;
        }
        // At x 6081 the right wall probe (x + 48) must still be in a free column.
        EXPECT_GE(mapWidth, 193) << link.map;
        EXPECT_EQ(spawnOff, 0) << link.map;
        for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(spawnKinds[slot], 1) << link.map << " slot " << slot;
    }
}

// The demo on its own, enemies and all, from each map's start cell: with every seed it reaches
// the next map, never caught in a pit or before a wall, and never losing the game.
TEST_F(DemoMaps, TheDemoCrossesEveryMapByItself) {
    constexpr int kFrameBudget = 6000;   // a straight run needs about 2700
    for (uint32_t seed : {1u, 2u, 3u}) {
        for (int i = 0; i < kChainLength; ++i) {
            const Link& link = kChain[i];
            SetUp();
            demoPlay = 1;
            SeedRandom(seed);
            ASSERT_EQ(Load(link.map), 1) << link.map;
            PlacePlayer(StartOf(i).startX, StartOf(i).startY);
            int frames = 0;
            int farthest = 0;
            while (mapName == link.map && frames < kFrameBudget && !gameOver) {
                RunUntouchedFrames(1);
                if (player.x > farthest) farthest = player.x;
                ++frames;
            }
            EXPECT_TRUE(mapName == link.next)
                << link.map << " with seed " << seed << ": stuck at x " << player.x << ", y " << player.y
                << " after " << frames << " frames (farthest " << farthest << ")";
            EXPECT_EQ(gameOver, 0) << link.map << " with seed " << seed;
            TearDown();
        }
    }
}

}  // namespace
