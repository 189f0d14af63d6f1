/*
 * Tests the world-state globals. ResetWorldState must clear a dirtied map back to new-game
 * defaults. DumpWorldState must write the loaded map, its area and its lifts as JSON. The dump
 * test writes a map file into a temporary game directory, loads it with LoadMap, captures the JSON
 * through a temporary file and searches it for substrings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "core/json_writer.h"
#include "core/music.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "map_bytes.h"
#include "world/area.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

TEST(WorldState, ResetGivesTheNewGameMap) {
    // Dirties the first and last grid cells, a tile class, every number and every name, so each
    // reset value is checked against a changed one.
    tileGrid[5] = 7;
    tileGrid[kMaxMapColumns * kMapRows - 1] = 3;
    tileClass[200] = 13;
    mapWidth = 300;
    mapIndexBase = 45;
    chipSheetName.Assign("chip_x.png");
    backdropName.Assign("bg_x.png");
    areaMusic.Assign("BGM_X.mp3");
    mapName.Assign("Temple_03");
    areaPrefix.Assign("Temple_");
    backdropImage = kNoHandle;
    spawnOff = 0;

    ResetWorldState();

    EXPECT_TRUE(std::all_of(tileGrid, tileGrid + kMaxMapColumns * kMapRows, [](int t) { return t == 0; }));
    EXPECT_TRUE(std::all_of(tileClass, tileClass + kTileCount, [](int c) { return c == 0; }));
    struct Case {
        const char* what;
        int value;
        int expected;
    };
    // The array is built after the reset, so each value holds what ResetWorldState left.
    const Case ints[] = {
        {"mapWidth", mapWidth, 20},   {"mapIndexBase", mapIndexBase, 0}, {"backdropImage", backdropImage, -1},
        {"spawnOff", spawnOff, 1},
    };
    for (const Case& c : ints) EXPECT_EQ(c.value, c.expected) << c.what;
    const GameString* names[] = {&chipSheetName, &backdropName, &areaMusic, &mapName, &areaPrefix};
    for (const GameString* name : names) EXPECT_EQ(name->Length(), 0) << name->Text();
}

// Removes spaces and newlines so the checks do not depend on the writer's layout. Spaces inside
// string values are removed too; none of the expected values contains one.
std::string Compact(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n') out.push_back(c);
    }
    return out;
}

TEST(WorldState, DumpNamesTheMapTheAreaAndTheLifts) {
    TempDir dir;
    baseDirectory.Assign(dir.Path().c_str());
    ResetProgress();
    MapSpec layout;
    layout.width = 33;
    // The map is 33 columns of 15 rows of tile 0. Each lift is given as tile x, tile y and kind.
    layout.tiles.assign(33 * 15, 0);
    layout.lifts = {{4, 6, 1}, {7, 8, 5}};
    dir.Write("map/Home_01.map", MapFileBytes(layout));
    mapName.Assign("Home_01");
    ASSERT_EQ(LoadMap(), 1);

    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    JsonWriter json(f);
    json.BeginObject();
    DumpWorldState(json);
    json.EndObject();
    std::rewind(f);
    std::string text;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text.push_back(static_cast<char>(c));
    std::fclose(f);

    std::string compact = Compact(text);
    // These are derived from the loaded map. Home_01 gives prefix Home_ and number 1. The lifts at
    // tiles (4, 6) and (7, 8) appear at pixels (128, 192) and (224, 256).
    const char* expected[] = {
        "\"mapName\":\"Home_01\"",
        "\"mapNumber\":1",
        "\"areaPrefix\":\"Home_\"",
        "\"areaName\":\"\xE5\x9C\xB0\xE4\xB8\x8A\"",   // 地上 in UTF-8
        "\"mapWidth\":33",
        "\"liftCount\":2",
        "\"lifts\":[{\"x\":128,\"y\":192,\"kind\":1,\"visible\":1},{\"x\":224,\"y\":256,\"kind\":5,\"visible\":1}]",
    };
    for (const char* e : expected) EXPECT_NE(compact.find(e), std::string::npos) << e << "\nin " << text;
}

}  // namespace
