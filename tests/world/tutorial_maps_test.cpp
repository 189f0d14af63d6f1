/*
 * Loads the tutorial maps Practice_01 and Practice_02 from the game directory and checks what
 * LoadMap leaves in the map globals: width, area name, tile classes, lifts and switches. SetUp
 * resets progress and sets baseDirectory before each test. Load names the map and returns
 * LoadMap's result, where 1 is success. Contains scans grid indices, while OpenColumnFrom probes
 * pixel positions through TileClassAt.
 */
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "world/map.h"

namespace {

// Registered during static initialisation, so gtest sets up the headless environment before any
// test in this binary runs.
const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// The new game's starting pixel corner and the player's sprite size; the probes below are offsets
// from this corner.
constexpr int kNewGameX = 128;
constexpr int kNewGameY = 192;
constexpr int kSprite = 64;

class TutorialMaps : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgress();
        baseDirectory.Assign(HOSHINAGI_GAME_DIR);
    }

    static int Load(const char* name) {
        mapName.Assign(name);
        return LoadMap();
    }

    static bool Contains(int tileClassWanted) {
        // Walks every cell of the loaded width, one column at a time through index c * kMapRows +
        // r, and returns true on the first match.
        for (int c = 0; c < mapWidth; ++c) {
            for (int r = 0; r < kMapRows; ++r) {
                if (tileClass[tileGrid[c * kMapRows + r]] == tileClassWanted) return true;
            }
        }
        return false;
    }

    // A column whose cells from `row` to the bottom are all free: a way out of the map below.
    static int OpenColumnFrom(int row, int firstColumn) {
        // Probes the top-left pixel of each cell. A firstColumn at or past mapWidth skips the loop
        // and gives -1.
        for (int c = firstColumn; c < mapWidth; ++c) {
            bool open = true;
            for (int r = row; r < kMapRows; ++r) open = open && TileClassAt(c * kTileSize, r * kTileSize) == kClassFree;
            if (open) return c;
        }
        return -1;
    }
};

TEST_F(TutorialMaps, BothLoadWithReadableWidths) {
    for (const char* name : {"Practice_01", "Practice_02"}) {
        ASSERT_EQ(Load(name), 1) << name;
        EXPECT_GE(mapWidth, 60) << name;
        EXPECT_LE(mapWidth, 150) << name;
        EXPECT_TRUE(areaName == "チュートリアルダンジョン") << name;
        EXPECT_TRUE(Contains(kClassMessage)) << name << " has no sign";
        EXPECT_EQ(spawnOff, 1) << name;
    }
}

TEST_F(TutorialMaps, ANewGameStandsOnGroundWithRoomAround) {
    ASSERT_EQ(Load("Practice_01"), 1);
    // The feet probes of the player find ground; the body stands in free cells.
    EXPECT_GT(TileClassAt(kNewGameX + 18, kNewGameY + kSprite), kClassOneWay);
    EXPECT_GT(TileClassAt(kNewGameX + 44, kNewGameY + kSprite), kClassOneWay);
    // The body is probed every half tile from y 192 to the sprite's bottom, at x 144, 160 and 176.
    for (int y = kNewGameY; y < kNewGameY + kSprite; y += kTileSize / 2) {
        for (int x : {kNewGameX + 16, kNewGameX + 32, kNewGameX + 48}) {
            EXPECT_LE(TileClassAt(x, y), kClassOneWay) << x << ", " << y;
        }
    }
}

TEST_F(TutorialMaps, TheFirstMapTeachesEveryMoveAndOpensDownwardNearItsEnd) {
    ASSERT_EQ(Load("Practice_01"), 1);
    for (int wanted : {kClassOneWay, kClassSpikes, kClassRecovery, kClassLiftStopper}) {
        EXPECT_TRUE(Contains(wanted)) << "class " << wanted;
    }
    bool moving = false;
    bool blinking = false;
    for (int i = 0; i < liftCount; ++i) {
        // Kinds up to 3 count as moving and kinds 4 and up as blinking; the map must have at least
        // one of each.
        moving = moving || lifts[i].kind <= 3;
        blinking = blinking || lifts[i].kind >= 4;
    }
    EXPECT_TRUE(moving);
    EXPECT_TRUE(blinking);
    // Only the last 20 columns are searched, for a column that is free from row 9 to the bottom.
    int hole = OpenColumnFrom(9, mapWidth - 20);
    ASSERT_GE(hole, 0) << "no way down near the end";
    // The map below is entered at the same x: it must be open from its top there.
    int firstMapWidth = mapWidth;
    ASSERT_EQ(Load("Practice_02"), 1);
    // The width was copied before this Load overwrote mapWidth. The second map may be at most one
    // column narrower.
    ASSERT_GE(mapWidth, firstMapWidth - 1);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(TileClassAt(hole * kTileSize + 16, r * kTileSize), kClassFree) << "row " << r;
}

TEST_F(TutorialMaps, TheSecondMapsSwitchHasRoomForItsLift) {
    ASSERT_EQ(Load("Practice_02"), 1);
    EXPECT_EQ(switches[0].present, 1);
    EXPECT_EQ(OpenColumnFrom(0, 0) , -1) << "the last tutorial map must not be left through its bottom";
    for (int c = 30; c <= 32; ++c) EXPECT_EQ(TileClassAt(c * kTileSize, 6 * kTileSize), kClassFree) << "column " << c;
    int files = liftCount;
    // After this flag is set, reloading must append exactly one lift behind the map's own lifts,
    // at tile (30, 6), the cells checked free above.
    progress.switchFlags[(2 + 2 - 1) * kSwitchesPerMap] = 1;
    ASSERT_EQ(Load("Practice_02"), 1);
    ASSERT_EQ(liftCount, files + 1);
    EXPECT_EQ(lifts[files].x, 30 * kTileSize);
    EXPECT_EQ(lifts[files].y, 6 * kTileSize);
}

}  // namespace
