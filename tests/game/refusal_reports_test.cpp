// A refused file is said once a visit: up held on an event point asks for the point's file every
// frame, and the shop file, the passage's map name or the map it names were said every frame.
// A visit ends when the player leaves the point or a map is entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "../field/field_fixture.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "game/hooks.h"
#include "world/world_state.h"

namespace {

constexpr int kWidth = 30;
constexpr int kGroundRow = 14;
constexpr int kSolidTile = 1;
constexpr int kShopTile = 2;
constexpr int kPassageTile = 5;
constexpr int kShopColumn = 10;
constexpr int kBadNameColumn = 15;
constexpr int kBadMapColumn = 20;
constexpr int kPlainColumn = 5;
constexpr int kPitColumn = 24;     // the first of four
constexpr int kPitWidth = 4;
constexpr int kFallFrames = 120;
constexpr int kHeldFrames = 20;
constexpr int kSettleFrames = 40;

// Whole columns of one event point, so that it is under the player however it stands, and a pit
// down to the map below, which is damaged.
MapSpec TestMap() {
    MapSpec layout;
    layout.width = kWidth;
    layout.tiles.assign(static_cast<size_t>(kWidth) * kMapRows, 0);
    for (int c = 0; c < kWidth; ++c) {
        if (c < kPitColumn || c >= kPitColumn + kPitWidth) layout.tiles[static_cast<size_t>(kGroundRow * kWidth + c)] = kSolidTile;
    }
    for (int r = 0; r < kGroundRow; ++r) {
        layout.tiles[static_cast<size_t>(r * kWidth + kShopColumn)] = kShopTile;
        layout.tiles[static_cast<size_t>(r * kWidth + kBadNameColumn)] = kPassageTile;
        layout.tiles[static_cast<size_t>(r * kWidth + kBadMapColumn)] = kPassageTile;
    }
    layout.classes.assign(256, 0);
    layout.classes[kSolidTile] = kClassSolid;
    layout.classes[kShopTile] = kClassShop;
    layout.classes[kPassageTile] = kClassPassage;
    return layout;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class RefusalReports : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(20, {});
        InstallGameHooks();
        baseDirectory.Assign(dir.Path().c_str());
        dir.Write("map/Main_03.map", MapFileBytes(TestMap()));
        dir.Write("map/Main_04.map", "not a map at all");
        mapName.Assign("Main_03");
        ASSERT_EQ(LoadMap(), 1);
        // Every point's script: a shop file with three goods, passages to a name outside the map
        // directory and to the damaged map.
        for (int column : {kShopColumn, kBadNameColumn, kBadMapColumn}) {
            StandAt(column);
            char name[64];
            std::snprintf(name, sizeof name, "Main_03-%03d-%02d.txt", (player.x + 32) / 32, (player.y + 16) / 32);
            if (column == kShopColumn) dir.Write(std::string("text/[SHOP] ") + name, "hello\r\nbg.png\r\n-\r\n");
            if (column == kBadNameColumn) dir.Write(std::string("text/[MOVE] ") + name, "..\\evil\r\n3\r\n4\r\n");
            if (column == kBadMapColumn) dir.Write(std::string("text/[MOVE] ") + name, "Main_04\r\n3\r\n4\r\n");
        }
    }

    // On the ground in the middle of the column, at rest.
    void StandAt(int column) {
        PlacePlayer(column * kTileSize - 16, (kGroundRow - 3) * kTileSize);
        Press(0, 0);
        RunFrames(kSettleFrames);
    }

    // What stderr said while up was held on the point for a while.
    std::string HoldUp() {
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < kHeldFrames; ++i) {
            Press(kInputUp, 0);
            RunFrames(1);
        }
        return ::testing::internal::GetCapturedStderr();
    }

    TempDir dir;
};

TEST_F(RefusalReports, EachRefusalIsSaidOnceAVisit) {
    struct Case {
        const char* what;
        int column;
        const char* said;
    };
    const Case cases[] = {
        {"a shop file cut short", kShopColumn, "the shop file"},
        {"a passage out of the map directory", kBadNameColumn, "names a file outside its directory"},
        {"a passage to a damaged map", kBadMapColumn, "the map Main_04 is refused"},
    };
    for (const Case& c : cases) {
        StandAt(c.column);
        std::string said = HoldUp();
        EXPECT_EQ(Lines(said), 1) << c.what << ":\n" << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ":\n" << said;
        EXPECT_TRUE(mapName == "Main_03") << c.what;

        // Off the point and back on: a new visit.
        StandAt(kPlainColumn);
        StandAt(c.column);
        said = HoldUp();
        EXPECT_EQ(Lines(said), 1) << c.what << ", the second visit:\n" << said;

        // Entering a map (here the same one again) also begins a new visit.
        ASSERT_EQ(LoadMap(), 1);
        said = HoldUp();
        EXPECT_EQ(Lines(said), 1) << c.what << ", after the map was entered:\n" << said;
    }
}

// Below a map whose neighbour is refused the player asks for it every frame while falling; that
// is one visit too.
TEST_F(RefusalReports, FallingTowardARefusedMapSaysItOnce) {
    PlacePlayer((kPitColumn + 1) * kTileSize, (kGroundRow - 2) * kTileSize);
    Press(0, 0);
    ::testing::internal::CaptureStderr();
    RunFrames(kFallFrames);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_GT(player.y, kMapRows * kTileSize) << "the player fell out of the map";
    EXPECT_EQ(Lines(said), 1) << said;
    EXPECT_NE(said.find("the map Main_04 is refused"), std::string::npos) << said;
}

}  // namespace
