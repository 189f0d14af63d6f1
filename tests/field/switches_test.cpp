// Switches: which one the player touches, the white flash with the map's edit, the mark in the
// progress record, and a switch still buried in a wall.
#include "field_fixture.h"

#include <cstring>

#include "core/core_state.h"
#include "field/field_state.h"
#include "field/switches.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/world_state.h"

namespace {

constexpr const char* kEmpty = "";
constexpr int kPracticeArea = 1;       // row of the area table: base 2, the tutorial's lift switch
constexpr unsigned kWhite = 0xFFFFFF;

// The tutorial's second map (map index 4), whose switch 0 adds a lift.
void EnterPractice02() {
    ASSERT_STREQ(areaTable[kPracticeArea].prefix, "Practice_");
    areaName.Assign(areaTable[kPracticeArea].name);
    mapIndexBase = areaTable[kPracticeArea].mapIndexBase;
    mapNumber = 2;
}

void PutSwitch(int slot, int column, int row) { switches[slot] = MapSwitch{column, row, 1}; }

int SwitchFlag(int mapIndex, int slot) { return progress.switchFlags[(mapIndex - 1) * kSwitchesPerMap + slot]; }

}  // namespace

class SwitchesTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(40, {kEmpty});
        EnterPractice02();
    }
    void TearDown() override {
        transitionRequest = 0;
        deferTransition = 0;
    }
};

// The column tested is the front edge of a walking player and the middle of one at rest; the
// rows are those of y + 8, y + 32 and y + 56. The player stands at (80, 100): front edges in
// columns 4 (right) and 3 (left), middle in column 3, rows 3 and 4.
TEST_F(SwitchesTest, TheColumnAheadAndTheRowsOfTheBody) {
    struct Case {
        const char* name;
        double vx;
        int column, row;
        bool touched;
    };
    const Case kCases[] = {
        {"at rest, middle", 0.0, 3, 3, true},
        {"at rest, not the column ahead", 0.0, 4, 3, false},
        {"walking right, front edge", 1.0, 4, 4, true},
        {"walking right, not the middle", 1.0, 3, 4, false},
        {"walking left, front edge", -1.0, 3, 4, true},
        {"walking left, not a column behind", -1.0, 2, 4, false},
        {"row above the body", 0.0, 3, 2, false},
        {"row below the body", 0.0, 3, 5, false},
    };
    for (const Case& c : kCases) {
        BuildMap(40, {kEmpty});
        EnterPractice02();
        PlacePlayer(80, 100);
        player.vx = c.vx;
        PutSwitch(2, c.column, c.row);
        TouchSwitch();
        EXPECT_EQ(switches[2].present, c.touched ? 0 : 1) << c.name;
        EXPECT_EQ(transitionRequest, c.touched ? 2 : 0) << c.name;
        transitionRequest = 0;
        deferTransition = 0;
    }
}

// Touched: the edit is made, the screen flashes white, the switch is remembered for the map, and
// the field fades back in after the frame.
TEST_F(SwitchesTest, ATouchedSwitchEditsFlashesAndIsRemembered) {
    PlacePlayer(80, 100);
    PutSwitch(0, 3, 3);
    enemyBarTimer = 200;
    const int liftsBefore = liftCount;
    TouchSwitch();
    EXPECT_EQ(switches[0].present, 0);
    EXPECT_EQ(liftCount, liftsBefore + 1);
    EXPECT_EQ(lifts[liftsBefore].x, 30 * 32);
    EXPECT_EQ(lifts[liftsBefore].y, 6 * 32);
    EXPECT_EQ(SwitchFlag(4, 0), 1);
    EXPECT_EQ(SwitchFlag(4, 1), 0);
    EXPECT_EQ(enemyBarTimer, 0);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(BackPixel(320, 300), kWhite);
    EXPECT_EQ(ReadPixel(backdropCopy, 320, 300) & 0xFFFFFF, kWhite);
    // Used once, it is gone from the map: standing there again does nothing.
    transitionRequest = 0;
    deferTransition = 0;
    TouchSwitch();
    EXPECT_EQ(liftCount, liftsBefore + 1);
    EXPECT_EQ(transitionRequest, 0);
}

// A switch inside a wall cannot be touched until the wall is broken.
TEST_F(SwitchesTest, ASwitchInsideAWallWaitsForTheWall) {
    struct Case {
        int tile;
        bool touched;
    };
    constexpr Case kCases[] = {{kTileBreakable, false}, {kTileSolid, false}, {kTileSpikes, false}, {kTileOneWay, true}, {0, true}};
    for (const Case& c : kCases) {
        BuildMap(40, {kEmpty});
        EnterPractice02();
        PlacePlayer(80, 100);
        PutSwitch(1, 3, 3);
        tileGrid[3 * kMapRows + 3] = c.tile;
        TouchSwitch();
        EXPECT_EQ(switches[1].present, c.touched ? 0 : 1) << "tile " << c.tile;
        EXPECT_EQ(SwitchFlag(4, 1), c.touched ? 1 : 0) << "tile " << c.tile;
        EXPECT_EQ(transitionRequest, c.touched ? 2 : 0) << "tile " << c.tile;
        transitionRequest = 0;
        deferTransition = 0;
    }
    // Broken, the same switch is touched.
    tileGrid[3 * kMapRows + 3] = 0;
    TouchSwitch();
    EXPECT_EQ(switches[1].present, 0);
    EXPECT_EQ(SwitchFlag(4, 1), 1);
}

// A map whose index lies outside the record's switch flags is used but not remembered.
TEST_F(SwitchesTest, AMapOutsideTheFlagsIsNotRemembered) {
    for (int index : {0, 1001}) {
        BuildMap(40, {kEmpty});
        areaName.Assign("");
        mapIndexBase = index;
        mapNumber = 0;
        PlacePlayer(80, 100);
        PutSwitch(3, 3, 3);
        TouchSwitch();
        EXPECT_EQ(switches[3].present, 0) << "index " << index;
        for (int flag : progress.switchFlags) ASSERT_EQ(flag, 0) << "index " << index;
        transitionRequest = 0;
        deferTransition = 0;
    }
    // The first and last indexes the flags hold.
    for (int index : {1, 1000}) {
        BuildMap(40, {kEmpty});
        mapIndexBase = index;
        mapNumber = 0;
        PlacePlayer(80, 100);
        PutSwitch(3, 3, 3);
        TouchSwitch();
        EXPECT_EQ(SwitchFlag(index, 3), 1) << "index " << index;
        transitionRequest = 0;
        deferTransition = 0;
    }
}
