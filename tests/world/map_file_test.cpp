/*
 * Tests map loading from files that MapFileBytes builds by hand. Each test writes them under map/
 * in a fresh temporary directory, loads them by name through LoadMap, and checks the global field
 * state it fills: tileGrid, tileClass, area values, item boxes, switches and lifts. SetUp resets
 * only progress. Other globals keep what the previous load set, and some tests rely on this. The
 * refusal tests load a good map before each bad file and then check that the good map is still
 * whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "field/player.h"
#include "world/world_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "map_bytes.h"
#include "platform/platform.h"
#include "world/area.h"
#include "core/music.h"
#include "world/map.h"

namespace {

// Matches the class MapFileBytes gives tile 1 when no class table is supplied, so maps built from
// default specs have a solid bottom row of this class.
constexpr int kSolidClass = 13;

// Registering at namespace scope makes gtest set up the headless environment once, before any test
// in the binary runs.
const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

class MapTest : public ::testing::Test {
protected:
    // Clearing progress keeps opened boxes and used switches from an earlier test from hiding this
    // test's boxes and switches. Pointing baseDirectory at the temp dir makes LoadMap find the
    // files written by Write.
    void SetUp() override {
        ResetProgress();
        baseDirectory.Assign(dir.Path().c_str());
    }

    // Load takes a bare name, so files go to map/<name>.map under the temp dir.
    void Write(const std::string& name, const std::string& bytes) { dir.Write("map/" + name + ".map", bytes); }
    void Write(const std::string& name, const MapSpec& layout) { Write(name, MapFileBytes(layout)); }

    // Sets mapName before LoadMap reads it. The refusal tests expect a failed load to put the
    // previous name back, so mapName after a 0 result is not the name passed here.
    int Load(const char* name) {
        mapName.Assign(name);
        return LoadMap();
    }

    TempDir dir;
};

// tileGrid is column-major, with each column's rows next to each other. The file stores the tiles
// row by row, so this is where the two orders are compared.
int Cell(int column, int row) { return tileGrid[column * kMapRows + row]; }

// A 24-column map with a tile in every corner, so that the column-by-column grid is checked.
MapSpec CornerMap() {
    // File order is row-major, index row * width + column. For example, tiles[14 * 24 + 23] is row
    // 14, column 23.
    MapSpec layout;
    layout.width = 24;
    layout.tiles.assign(24 * 15, 0);
    layout.tiles[0] = 5;                    // row 0, column 0
    layout.tiles[23] = 6;                   // row 0, column 23
    layout.tiles[14 * 24] = 7;              // row 14, column 0
    layout.tiles[14 * 24 + 23] = 8;         // row 14, column 23
    layout.tiles[3 * 24 + 10] = 9;          // row 3, column 10
    layout.classes.assign(256, 0);
    // Tile t gets class 10 + t, so tile 9 at row 3, column 10 has class 19. The refusal test reads
    // that back through TileClassAt(320, 96).
    for (int t = 5; t <= 9; ++t) layout.classes[t] = 10 + t;
    return layout;
}

TEST_F(MapTest, LoadsEveryFieldInFileOrder) {
    MapSpec layout = CornerMap();
    layout.enemies = {{3, 4, 13}};
    layout.spawnFlags = {0, 1, 0, 0, 0, 1};
    layout.boxes = {{2, 12, 31}, {5, 11, 0}};
    layout.switches[1] = {1, 7, 8};
    layout.lifts = {{4, 6, 1}, {9, 2, 7}};
    Write("Practice_01", layout);
    ASSERT_EQ(Load("Practice_01"), 1);

    EXPECT_EQ(mapWidth, 24);
    EXPECT_EQ(Cell(0, 0), 5);
    EXPECT_EQ(Cell(23, 0), 6);
    EXPECT_EQ(Cell(0, 14), 7);
    EXPECT_EQ(Cell(23, 14), 8);
    EXPECT_EQ(Cell(10, 3), 9);
    // Column 24 lies past this 24-column map, and its cell is expected to be empty.
    EXPECT_EQ(Cell(24, 0), 0);
    EXPECT_EQ(tileClass[9], 19);
    // The name's trailing digits give the map number, 01 → 1. The text before them becomes
    // areaPrefix, which selects the area values checked next.
    EXPECT_EQ(mapNumber, 1);
    EXPECT_TRUE(areaPrefix == "Practice_");
    EXPECT_TRUE(areaName == "チュートリアルダンジョン");
    EXPECT_EQ(mapIndexBase, 2);
    EXPECT_EQ(spawnInterval, 999);
    EXPECT_EQ(spawnOff, 0);
    EXPECT_EQ(spawnKinds[5], 1);
    ASSERT_EQ(itemBoxCount, 2);
    EXPECT_EQ(itemBoxes[0].column, 2);
    EXPECT_EQ(itemBoxes[0].row, 12);
    EXPECT_EQ(itemBoxes[0].itemId, 31);
    // A box whose item id is 0 is still present, so 0 is not treated as "no box".
    EXPECT_EQ(itemBoxes[1].present, 1);
    EXPECT_EQ(switches[1].present, 1);
    EXPECT_EQ(switches[1].column, 7);
    EXPECT_EQ(switches[0].present, 0);
    ASSERT_EQ(liftCount, 2);
    // Lift cells become pixels at 32 per cell. For example, column 4, row 6 → x 128, y 192, and
    // column 9 → x 288.
    EXPECT_EQ(lifts[0].x, 128);
    EXPECT_EQ(lifts[0].y, 192);
    EXPECT_EQ(lifts[0].kind, 1);
    EXPECT_EQ(lifts[1].x, 288);
    EXPECT_EQ(lifts[1].visible, 1);
}

TEST_F(MapTest, LoadingClearsWhatTheFieldKeptOfThePreviousMap) {
    Write("Main_08", MapSpec{});
    // Leftovers from a previous map. Each one is expected to be back at zero after the load.
    enemies[3].hitPoints = 10;
    enemies[3].spawned = 1;
    enemyCount = 1;
    pickups[5].live = 1;
    pickupCount = 1;
    overlayFrame = 3;
    overlayBob = 4;
    overlayBobStep = -1;
    enemyBarTimer = 50;
    spawnTimer = 40;
    spawnedCount = 2;
    liftCycle = 100;
    ASSERT_EQ(Load("Main_08"), 1);
    const int values[] = {enemies[3].hitPoints, enemies[3].spawned, enemyCount, pickups[5].live, pickupCount,
                          overlayFrame, overlayBob, enemyBarTimer, spawnTimer, spawnedCount, liftCycle};
    for (int v : values) EXPECT_EQ(v, 0);
    // The bob step restarts at 1, not 0, so it is checked apart from the zeroed values.
    EXPECT_EQ(overlayBobStep, 1);
}

// Pictures made on the spot, so that the sheets really load.
void WritePicture(const TempDir& dir, const char* relative, int width, int height) {
    // The offscreen image is deleted once saved, so the pictures made here do not count in
    // LiveImageCount.
    int image = MakeOffscreen(width, height, 0);
    ASSERT_EQ(SaveImagePng(image, (dir.Path() + "/" + relative).c_str()), 0);
    DeleteImage(image);
}

TEST_F(MapTest, UnchangedNamesReloadNothingAndTheMusicPlaysOn) {
    // Writing a placeholder makes data/ exist before the pictures are saved into it.
    dir.Write("data/.keep", "");
    WritePicture(dir, "data/chip_a.png", 512, 512);
    WritePicture(dir, "data/chip_b.png", 512, 512);
    WritePicture(dir, "data/bg_a.png", 640, 480);
    WritePicture(dir, "data/chip_itembox.png", 128, 32);
    dir.Write("sound/BGM_A.mp3", "ID3");
    MapSpec layout;
    layout.names[0] = "chip_a.png";
    layout.names[1] = "bg_a.png";
    layout.names[2] = "BGM_A.mp3";
    // Main_05 and Main_06 share every name. Main_07 changes only the chip sheet, and Main_08 also
    // the backdrop, so each load below changes one thing.
    Write("Main_05", layout);
    Write("Main_06", layout);
    layout.names[0] = "chip_b.png";
    Write("Main_07", layout);
    layout.names[1] = "bg_b.png";
    WritePicture(dir, "data/bg_b.png", 640, 480);
    Write("Main_08", layout);

    ASSERT_EQ(Load("Main_05"), 1);
    const int chip = tileImages[1];
    const int backdrop = backdropImage;
    const int track = musicHandle;
    // This is the baseline count. Every later load must end at the same number, which shows that
    // replaced sheets and backdrops are freed.
    const int images = LiveImageCount();
    EXPECT_NE(chip, kNoHandle);
    EXPECT_NE(backdrop, kNoHandle);
    EXPECT_NE(itemBoxImages[0], kNoHandle);   // an empty item box sheet name uses chip_itembox.png
    EXPECT_EQ(IsSoundPlaying(track), 1);

    ASSERT_EQ(Load("Main_06"), 1);
    EXPECT_EQ(tileImages[1], chip);
    EXPECT_EQ(backdropImage, backdrop);
    EXPECT_EQ(musicHandle, track);
    EXPECT_EQ(IsSoundPlaying(track), 1);
    EXPECT_EQ(LiveImageCount(), images);

    // Another sheet or backdrop replaces the old pictures: nothing piles up from map to map.
    ASSERT_EQ(Load("Main_07"), 1);
    EXPECT_NE(tileImages[1], chip);
    EXPECT_EQ(backdropImage, backdrop);
    EXPECT_EQ(musicHandle, track);
    EXPECT_EQ(LiveImageCount(), images);
    ASSERT_EQ(Load("Main_08"), 1);
    EXPECT_NE(backdropImage, backdrop);
    EXPECT_EQ(LiveImageCount(), images);
    // Going back to Main_05 changes the chip sheet and the backdrop at once.
    ASSERT_EQ(Load("Main_05"), 1);
    EXPECT_EQ(LiveImageCount(), images);
}

TEST_F(MapTest, OldLayoutHasFourSpawnFlagsAndTheTablesFollowThem) {
    MapSpec current;
    current.spawnFlags = {0, 0, 0, 0, 1, 1};
    Write("Main_01", current);
    ASSERT_EQ(Load("Main_01"), 1);

    // A version 0 file carries four spawn flags, so MapFileBytes writes four ints there. The box,
    // switch and lift tables then start eight bytes earlier than in a version 1 file, and this
    // checks that the reader follows that shift.
    MapSpec old;
    old.version = 0;
    old.spawnFlags = {0, 0, 0, 0};
    old.boxes = {{3, 4, 5}};
    old.switches[2] = {1, 6, 7};
    old.lifts = {{8, 9, 3}};
    Write("Main_02", old);
    ASSERT_EQ(Load("Main_02"), 1);
    // Flags 4 and 5 are not in the file: they keep what the previous map set.
    EXPECT_EQ(spawnKinds[4], 1);
    EXPECT_EQ(spawnKinds[5], 1);
    EXPECT_EQ(spawnOff, 0);
    ASSERT_EQ(itemBoxCount, 1);
    EXPECT_EQ(itemBoxes[0].itemId, 5);
    EXPECT_EQ(switches[2].row, 7);
    ASSERT_EQ(liftCount, 1);
    EXPECT_EQ(lifts[0].kind, 3);
    // Row 9 → 9 * 32 = 288 pixels.
    EXPECT_EQ(lifts[0].y, 9 * 32);
}

// Only the value 1 makes a switch. Slots holding 2, -1 or 0 are all expected to read as absent.
TEST_F(MapTest, OnlyPresentOneGivesASwitch) {
    MapSpec layout;
    layout.switches[0] = {1, 1, 1};
    layout.switches[1] = {2, 2, 2};
    layout.switches[2] = {-1, 3, 3};
    layout.switches[3] = {0, 4, 4};
    Write("Main_03", layout);
    ASSERT_EQ(Load("Main_03"), 1);
    const int expected[kSwitchSlots] = {1, 0, 0, 0};
    for (int i = 0; i < kSwitchSlots; ++i) EXPECT_EQ(switches[i].present, expected[i]) << "slot " << i;
}

TEST_F(MapTest, TileClassAtAnswersAtTheMapsEdges) {
    MapSpec layout;
    layout.classes.assign(256, 0);
    layout.classes[0] = 8;             // an empty cell's class shows where the grid is read
    layout.classes[1] = kSolidClass;
    Write("Main_04", layout);
    ASSERT_EQ(Load("Main_04"), 1);
    // With the default width 20, edge is 672. x up to 672 still reads the grid, giving the class
    // of tile 0, which is 8. x 673 returns 0.
    const int edge = 32 * (mapWidth + 1);
    struct Case {
        int x;
        int y;
        int expected;
    };
    // y 448 to 479 is row 14 (448 / 32 = 14), the solid bottom row. y 480 and negative coordinates
    // are outside and give 0.
    const Case cases[] = {
        {0, 448, kSolidClass},      {639, 479, kSolidClass},  // the bottom row
        {0, 0, 8},                  {edge, 0, 8},             // one column past the width still reads
        {edge + 1, 0, 0},           {edge, 480, 0},           // further right, and below, are outside
        {0, 480, 0},                {-1, 448, 0},             {0, -1, 0},
        {0, 479, kSolidClass},      {edge - 1, 448, 8},       // column 20 is past the map: empty
    };
    for (const Case& c : cases) EXPECT_EQ(TileClassAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// The widest map fills tileGrid to its last column. The test expects columns past it, up to pixel
// 32 * 1001, to read as an empty cell (class 9 here). One pixel further, and beyond, gives 0.
TEST_F(MapTest, TileClassAtPastTheGridOfAWidestMapReadsAnEmptyCell) {
    MapSpec layout;
    layout.width = kMaxMapColumns;
    layout.classes.assign(256, 0);
    layout.classes[0] = 9;
    layout.classes[1] = kSolidClass;
    Write("Main_05", layout);
    ASSERT_EQ(Load("Main_05"), 1);
    EXPECT_EQ(TileClassAt(32 * 999, 448), kSolidClass);
    EXPECT_EQ(TileClassAt(32 * 1000, 448), 9);
    EXPECT_EQ(TileClassAt(32 * 1001, 448), 9);
    EXPECT_EQ(TileClassAt(32 * 1001 + 1, 448), 0);
}

// Every refused file leaves the previous map whole: its name, grid, tables and objects.
TEST_F(MapTest, RefusedFilesLeaveThePreviousMapLoaded) {
    MapSpec good = CornerMap();
    good.lifts = {{1, 1, 0}};
    good.boxes = {{2, 2, 2}};
    Write("Slime_01", good);

    // Builds a default map whose name in the given slot has the given length, so only that length
    // is wrong.
    auto withName = [](int index, size_t length) {
        MapSpec s;
        s.names[index] = std::string(length, 'a');
        return MapFileBytes(s);
    };
    // Tiles are sized to match the width, so only the width itself is out of range. A negative
    // width gets no tiles.
    auto withWidth = [](int width) {
        MapSpec s;
        s.width = width;
        s.tiles.assign(static_cast<size_t>(width > 0 ? width : 0) * 15, 0);
        return MapFileBytes(s);
    };
    // The cuts below are taken from a complete default file. Dropping the last two bytes leaves
    // half of the final lift count.
    const std::string whole = MapFileBytes(MapSpec{});
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"empty file", ""},
        {"cut in the header", whole.substr(0, 10)},
        {"cut in the tiles", whole.substr(0, 200)},
        {"cut in the last lift count", whole.substr(0, whole.size() - 2)},
        {"name of 256 bytes", withName(0, 256)},
        {"music name of 256 bytes", withName(2, 256)},
        {"width 19", withWidth(19)},
        {"width 1001", withWidth(1001)},
        {"negative width", withWidth(-20)},
    };
    auto add = [&](const char* what, MapSpec layout) { cases.push_back({what, MapFileBytes(layout)}); };
    MapSpec s;
    s.enemies.assign(257, {1, 1, 0});
    add("257 enemies", s);
    s = {};
    s.enemies = {{1, 1, 14}};
    add("catalogue slot 14", s);
    s = {};
    s.enemies = {{1, 1, -1}};
    add("catalogue slot -1", s);
    s = {};
    s.boxes.assign(11, {1, 1, 0});
    add("11 item boxes", s);
    s = {};
    s.lifts.assign(65, {1, 1, 0});
    add("65 lifts", s);
    s = {};
    s.boxCount = -1;
    add("negative box count", s);
    s = {};
    s.enemyCount = -5;
    add("negative enemy count", s);
    s = {};
    s.liftCount = 3;
    s.lifts = {{1, 1, 0}};
    // Counting three lifts but giving one makes the file end inside the second lift record.
    add("more lifts counted than given", s);
    s = {};
    s.tiles.assign(20 * 15, 0);
    s.tiles[7] = 256;
    add("tile number 256", s);
    // Positions are pixels and grid indexes every frame: outside the map they would overflow.
    const MapTripleSpec outside[] = {{2000000000, 5, 0}, {3, 100000000, 0}, {20, 3, 0}, {-1, 3, 0}, {3, 15, 0}, {3, -1, 0}};
    // Each position is tried on all four kinds of object. The enemy slot 9 and item id 1 are
    // valid, so only the position can cause the refusal.
    for (const MapTripleSpec& p : outside) {
        s = {};
        s.lifts = {p};
        add("a lift outside the map", s);
        s = {};
        s.boxes = {{p.column, p.row, 1}};
        add("an item box outside the map", s);
        s = {};
        s.enemies = {{p.column, p.row, 9}};
        add("an enemy outside the map", s);
        s = {};
        s.switches[2] = {1, p.column, p.row};
        add("a switch outside the map", s);
    }
    // Names from the file never lead out of their directory.
    const char* escapes[] = {"../x.png", "a/b.png", "sub\\x.png", "..", "."};
    // Every name slot is tried with every escape, 20 files in all.
    for (int index = 0; index < 4; ++index) {
        for (const char* name : escapes) {
            s = {};
            s.names[index] = name;
            add("a name that leaves its directory", s);
        }
    }

    for (const Case& c : cases) {
        // Reloading the good map before each case gives every case the same starting state. The
        // grid is copied so it can be compared whole afterwards.
        ASSERT_EQ(Load("Slime_01"), 1);
        std::vector<int> grid(tileGrid, tileGrid + kMaxMapColumns * kMapRows);
        Write("Slime_02", c.bytes);
        EXPECT_EQ(Load("Slime_02"), 0) << c.what;
        EXPECT_TRUE(mapName == "Slime_01") << c.what;
        EXPECT_EQ(mapNumber, 1) << c.what;
        EXPECT_EQ(mapWidth, 24) << c.what;
        EXPECT_TRUE(std::equal(grid.begin(), grid.end(), tileGrid)) << c.what;
        EXPECT_EQ(liftCount, 1) << c.what;
        EXPECT_EQ(itemBoxCount, 1) << c.what;
        // Pixel (320, 96) is column 10, row 3, tile 9 of CornerMap, whose class is 19.
        EXPECT_EQ(TileClassAt(10 * 32, 3 * 32), 19) << c.what;
    }
    // A missing file is refused in the same way and keeps the loaded name.
    EXPECT_EQ(Load("Nowhere_01"), 0);
    EXPECT_TRUE(mapName == "Slime_01");
}

TEST_F(MapTest, TheLimitsThemselvesAreAccepted) {
    // Each value is the largest accepted, one below the case the refusal test rejects: names of
    // 255 bytes, 256 enemies, 10 boxes and 64 lifts.
    MapSpec s;
    s.names[0] = std::string(255, 'a');
    s.names[1] = "ソ表.png";   // trail bytes 0x5C inside two-byte characters are no separators
    s.enemies.assign(256, {1, 1, 13});
    s.boxes.assign(10, {1, 1, 0});
    s.lifts.assign(64, {1, 1, 0});
    Write("Main_06", s);
    EXPECT_EQ(Load("Main_06"), 1);
    EXPECT_EQ(liftCount, 64);
    EXPECT_EQ(itemBoxCount, 10);
    EXPECT_EQ(chipSheetName.Length(), 255);
}

TEST_F(MapTest, OpenedBoxesAndUsedSwitchesStayUsedOnEveryLoad) {
    MapSpec layout;
    layout.boxes = {{2, 3, 4}, {5, 6, 7}};
    layout.switches[0] = {1, 10, 5};
    layout.lifts = {{1, 1, 0}};
    Write("Practice_02", layout);
    // Practice_ has map index base 2 and this is map 2, so the map index is 4. Flag index 1 in its
    // row of openedBoxes marks the second box as opened.
    const int mapIndex = 2 + 2;
    progress.openedBoxes[mapIndex * kBoxesPerMap + 1] = 1;
    ASSERT_EQ(Load("Practice_02"), 1);
    EXPECT_EQ(itemBoxes[0].present, 1);
    EXPECT_EQ(itemBoxes[1].present, 0);
    EXPECT_EQ(switches[0].present, 1);
    EXPECT_EQ(liftCount, 1);

    // The tutorial's switch adds its lift after the file's lifts, on this and every later load.
    progress.switchFlags[(mapIndex - 1) * kSwitchesPerMap + 0] = 1;
    // Loading twice checks that the tutorial lift is added once per load, not piled up: the count
    // stays 2 on each load.
    for (int load = 0; load < 2; ++load) {
        ASSERT_EQ(Load("Practice_02"), 1);
        EXPECT_EQ(switches[0].present, 0);
        ASSERT_EQ(liftCount, 2);
        EXPECT_EQ(lifts[1].x, 30 * 32);
        EXPECT_EQ(lifts[1].y, 6 * 32);
        EXPECT_EQ(lifts[1].kind, 1);
        EXPECT_EQ(lifts[1].visible, 1);
    }
}

TEST_F(MapTest, MapIndexesOutsideTheFlagTablesAreIgnored) {
    MapSpec layout;
    layout.boxes = {{2, 3, 4}};
    layout.switches[0] = {1, 10, 5};
    // Home_ gives base 0, and the name parses to map number -1. No flags exist for index -1, so
    // the box stays present even though openedBoxes[0] is set.
    Write("Home_-1", layout);     // map index 0 + (-1)
    Write("Home_00", layout);     // map index 0: no switch flags exist for it
    progress.openedBoxes[0] = 1;
    ASSERT_EQ(Load("Home_-1"), 1);
    EXPECT_EQ(mapNumber, -1);
    EXPECT_EQ(itemBoxes[0].present, 1);
    EXPECT_EQ(switches[0].present, 1);
    // Index 0 does read openedBoxes[0], so the box is gone. Switch flags have no row for it, so
    // the switch stays.
    ASSERT_EQ(Load("Home_00"), 1);
    EXPECT_EQ(itemBoxes[0].present, 0);
    EXPECT_EQ(switches[0].present, 1);
}

// Everything the map places may lie in its last column and row; a switch slot left empty may
// hold anything. Frames then run over them as over any other map.
TEST_F(MapTest, ThingsInTheLastCellRunFramesSafely) {
    MapSpec layout;
    layout.width = 40;
    layout.lifts = {{39, 14, 1}, {39, 0, 2}, {0, 14, 3}};
    layout.boxes = {{39, 14, 1}};
    layout.enemies = {{39, 14, 9}};
    // Slot 1 is absent, so its extreme coordinates are accepted. The same coordinates with present
    // 1 are refused in the refusal test.
    layout.switches[0] = {1, 39, 14};
    layout.switches[1] = {0, 2000000000, -2000000000};
    Write("Main_07", layout);
    ASSERT_EQ(Load("Main_07"), 1);
    EXPECT_EQ(lifts[0].x, 39 * 32);
    EXPECT_EQ(lifts[0].y, 14 * 32);
    EXPECT_EQ(switches[1].present, 0);
    // Puts the player near the right end of this 40-column map, so frames run close to the objects
    // in the last cells.
    player.fx = 1100;
    player.fy = 300;
    for (int frame = 0; frame < 120; ++frame) {
        // Clears the target before each frame, then 120 frames run over the objects placed at the
        // edges.
        ClearTarget();
        RunFieldFrame();
    }
    EXPECT_EQ(liftCount, 3);
}

TEST_F(MapTest, TheAreaIsSetUpOnlyWhenThePrefixChanges) {
    Write("Stone_03", MapSpec{});
    Write("Unknown_01", MapSpec{});
    ASSERT_EQ(Load("Stone_03"), 1);
    EXPECT_TRUE(areaName == "石の回廊");
    EXPECT_EQ(mapIndexBase, 18);
    // 18 + 3: the map number is added to the area's base.
    EXPECT_EQ(MapIndex(), 21);
    // A prefix in no row empties the name and keeps the other values.
    ASSERT_EQ(Load("Unknown_01"), 1);
    EXPECT_TRUE(areaName == "");
    EXPECT_TRUE(areaPrefix == "Unknown_");
    EXPECT_EQ(mapIndexBase, 18);
    EXPECT_EQ(spawnCap, 3);
}

TEST_F(MapTest, AddLiftIgnoresAFullTable) {
    liftCount = 0;
    // The second argument, i, sets x. Entry kMaxLifts - 1 is at (kMaxLifts - 1) * 32, so the three
    // calls past the limit neither grew the table nor overwrote its last entry.
    for (int i = 0; i < kMaxLifts + 3; ++i) AddLift(i % 8, i, 2);
    EXPECT_EQ(liftCount, kMaxLifts);
    EXPECT_EQ(lifts[kMaxLifts - 1].x, (kMaxLifts - 1) * 32);
}

TEST_F(MapTest, MapNumberNeverSplitsATwoByteCharacter) {
    // "地5": the last two characters are a two-byte character and '5'.
    // File names on disk are UTF-8; the game names them in code page 932.
    dir.Write("map/\xE5\x9C\xB0" "5.map", MapFileBytes(MapSpec{}));
    // The expected values show that no number or prefix is taken from "地5": doing so would cut 地
    // in half. In "a地05" the last two characters are both digits, so the number 5 and the prefix
    // "a地" split cleanly.
    ASSERT_EQ(Load("地5"), 1);
    EXPECT_EQ(mapNumber, 0);
    EXPECT_TRUE(areaPrefix == "");
    dir.Write("map/a\xE5\x9C\xB0" "05.map", MapFileBytes(MapSpec{}));
    ASSERT_EQ(Load("a地05"), 1);
    EXPECT_EQ(mapNumber, 5);
    EXPECT_TRUE(areaPrefix == "a地");
}

}  // namespace
