/*
 * Checks the debug start file: ReadDebugSettings reads debug.ini from baseDirectory and, when its
 * switch is on, returns 1, stores the map name and player data, sets saveSlot to -1 and the scene
 * to the field. StartFromDebugSettings must follow it to load the named map and place the player.
 * The last test runs the whole game process and looks for the same start in its dump.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/headless.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "game/debug_start.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "field/new_game.h"
#include "field/player.h"
#include "world/map.h"

namespace {

// Registered with googletest during static initialization, so the headless environment is set up
// before any test here runs.
const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// The file's text is code page 932, as the game's own literals are.
class DebugSettings : public ::testing::Test {
protected:
    // Every test starts from reset progress on the title scene, with baseDirectory pointed at the
    // temporary directory where WriteIni puts debug.ini.
    void SetUp() override {
        ResetProgress();
        scene = kSceneTitle;
        baseDirectory.Assign(dir.Path().c_str());
    }

    // Lines end in CRLF; rest is appended as given, so it may add keys to [DebugUse] or open
    // further sections.
    void WriteIni(const std::string& useValue, const std::string& rest) {
        dir.Write("debug.ini", "[DebugUse]\r\ndebug.iniを使用するか=" + useValue + "\r\n" + rest);
    }

    TempDir dir;
};

TEST_F(DebugSettings, SwitchedOffOrMissingTheFileChangesNothing) {
    // "0", an empty value and "off" all count as off: the call returns 0 and none of the other
    // keys reach coins, demo play, slot, scene or player position.
    for (const char* use : {"0", "", "off"}) {
        WriteIni(use, "DEMOプレイするか=1\r\n[PlayerData]\r\n所持コイン数=500\r\n[MapData]\r\nX座標=3\r\n");
        EXPECT_EQ(ReadDebugSettings(), 0) << use;
        EXPECT_EQ(progress.coins, 0) << use;
        EXPECT_EQ(demoPlay, 0) << use;
        EXPECT_EQ(progress.saveSlot, 0) << use;
        EXPECT_EQ(scene, kSceneTitle) << use;
        EXPECT_EQ(player.fx, 0.0) << use;
    }
}

// Tile (3, 10) times 32 gives pixels (96, 320), in both the integer and the floating position;
// slot -1 and the field scene are already set by the read, before the start.
TEST_F(DebugSettings, StartsAtTheGivenTileInPixels) {
    WriteIni("1", "[MapData]\r\nマップファイル=Main_05\r\nX座標=3\r\nY座標=10\r\n");
    ASSERT_EQ(ReadDebugSettings(), 1);
    EXPECT_TRUE(mapName == "Main_05");
    EXPECT_EQ(progress.saveSlot, -1);
    EXPECT_EQ(scene, kSceneField);
    StartFromDebugSettings();
    EXPECT_EQ(player.x, 96);
    EXPECT_EQ(player.y, 320);
    EXPECT_EQ(player.fx, 96.0);
    EXPECT_EQ(player.fy, 320.0);
}

TEST_F(DebugSettings, OnlyExactlyOneStartsDemoPlay) {
    struct Case {
        const char* value;
        int expected;
    };
    // The value is read as a leading integer, so "1x" and "01" both give 1, while "2" and "-1" do
    // not start demo play.
    const Case cases[] = {{"1", 1}, {"2", 0}, {"0", 0}, {"-1", 0}, {"", 0}, {"1x", 1}, {"01", 1}};
    for (const Case& c : cases) {
        ResetProgress();
        WriteIni("1", std::string("DEMOプレイするか=") + c.value + "\r\n");
        ASSERT_EQ(ReadDebugSettings(), 1);
        EXPECT_EQ(demoPlay, c.expected) << "'" << c.value << "'";
    }
}

// The shot level set to 4 beforehand proves that a missing key overwrites with 0 rather than
// leaving the old value.
TEST_F(DebugSettings, MissingKeysReadAsZero) {
    progress.shotLevels[0] = 4;
    WriteIni("1", "");
    ASSERT_EQ(ReadDebugSettings(), 1);
    StartFromDebugSettings();
    EXPECT_EQ(mapName.Length(), 0);
    EXPECT_EQ(player.x, 0);
    EXPECT_EQ(player.fy, 0.0);
    const int values[] = {
        progress.maxLifePoints, progress.lifePoints, progress.maxMagicPoints, progress.defenseLevel,
        progress.speedLevel, progress.jumpLevel, progress.shieldLevel, progress.magicRecoveryLevel,
        progress.shotLevels[0], progress.shotLevels[4], progress.coins, progress.keys,
    };
    for (int v : values) EXPECT_EQ(v, 0);
    EXPECT_EQ(progress.magicPoints, 0.0);
}

TEST_F(DebugSettings, PlayerDataIsStoredAsReadAndLifeAndMagicAreFilled) {
    // A switch value of 7 also counts as on, not only 1.
    WriteIni("7",
             "[PlayerData]\r\nライフポイント=200\r\nマジックポイント=176\r\nディフェンスLV=3\r\nスピードLV=4\r\n"
             "ジャンプLV=5\r\nシールドLV=2\r\nマジック自然回復LV=6\r\nノーマルショットLV=7\r\nワイドショットLV=1\r\n"
             "レーザーショットLV=2\r\nブレイクショットLV=3\r\nマジカルショットLV=9\r\n所持コイン数=20000\r\n"
             "所持鍵数=150\r\n");
    // Life fills the current life and its trail as well as the maximum, and magic points start at
    // the 176 maximum; values such as 9 and 20000 are kept without limits.
    ASSERT_EQ(ReadDebugSettings(), 1);
    StartFromDebugSettings();
    struct Case {
        const char* what;
        int value;
        int expected;
    };
    const Case cases[] = {
        {"maxLifePoints", progress.maxLifePoints, 200}, {"lifePoints", progress.lifePoints, 200},
        {"lifeTrail", progress.lifeTrail, 200},         {"maxMagicPoints", progress.maxMagicPoints, 176},
        {"defenseLevel", progress.defenseLevel, 3},     {"speedLevel", progress.speedLevel, 4},
        {"jumpLevel", progress.jumpLevel, 5},           {"shieldLevel", progress.shieldLevel, 2},
        {"magicRecoveryLevel", progress.magicRecoveryLevel, 6},
        {"normal", progress.shotLevels[0], 7},          {"wide", progress.shotLevels[1], 1},
        {"laser", progress.shotLevels[2], 2},           {"break", progress.shotLevels[3], 3},
        {"magical", progress.shotLevels[4], 9},         {"coins", progress.coins, 20000},
        {"keys", progress.keys, 150},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    EXPECT_EQ(progress.magicPoints, 176.0);
}

// The name Slime_02 gives map number 2 and, through its prefix, the area name.
TEST_F(DebugSettings, TheNamedMapIsLoaded) {
    MapSpec layout;
    layout.width = 40;
    layout.tiles.assign(40 * 15, 0);
    dir.Write("map/Slime_02.map", MapFileBytes(layout));
    WriteIni("1", "[MapData]\r\nマップファイル=Slime_02\r\nX座標=5\r\nY座標=2\r\n");
    ASSERT_EQ(ReadDebugSettings(), 1);
    StartFromDebugSettings();
    EXPECT_EQ(mapWidth, 40);
    EXPECT_EQ(mapNumber, 2);
    EXPECT_TRUE(areaName == "スライムダンジョン");
}

// The map's enemies come to life facing the player, so the load must see the start in pixels:
// from column 10 (x 320) the walker at x 64 faces right and the one at x 640 left.
TEST_F(DebugSettings, TheMapsEnemiesFaceTheStartingPlayer) {
    MapSpec layout;
    layout.width = 40;
    layout.enemies = {{2, 12, 0}, {20, 12, 0}, {9, 12, 0}};
    dir.Write("map/Main_03.map", MapFileBytes(layout));
    WriteIni("1", "[MapData]\r\nマップファイル=Main_03\r\nX座標=10\r\nY座標=11\r\n");
    ASSERT_EQ(ReadDebugSettings(), 1);
    StartFromDebugSettings();
    ASSERT_EQ(mapWidth, 40);
    EXPECT_EQ(player.x, 320);
    struct Case {
        int slot;
        int x;
        int dir;
    };
    // Column 9 is x 288, still left of the player's 320, so that enemy faces right like the one at
    // x 64.
    const Case cases[] = {{0, 64, 1}, {1, 640, -1}, {2, 288, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(enemies[c.slot].x, c.x) << "enemy " << c.slot;
        EXPECT_EQ(enemies[c.slot].dir, c.dir) << "enemy " << c.slot << " at x " << c.x;
    }
}

// The file may name any cell; the start stands on the nearest cell of the map instead of
// somewhere the map cannot answer for.
TEST_F(DebugSettings, AStartOutsideTheMapIsBroughtIntoIt) {
    MapSpec layout;
    layout.width = 30;
    layout.tiles.assign(30 * 15, 0);
    dir.Write("map/Main_03.map", MapFileBytes(layout));
    struct Case {
        const char* column;
        const char* row;
        int x;
        int y;
    };
    // Width 30 and 15 rows allow columns 0 to 29 and rows 0 to 14: column 500 becomes 29 * 32 =
    // 928 and row -7 becomes 0, and the int extremes land on the same edges.
    const Case cases[] = {
        {"500", "-7", 29 * 32, 0},
        {"-3", "99", 0, 14 * 32},
        {"2147483647", "-2147483648", 29 * 32, 0},
        {"29", "14", 29 * 32, 14 * 32},
    };
    for (const Case& c : cases) {
        ResetProgress();
        WriteIni("1", std::string("[MapData]\r\nマップファイル=Main_03\r\nX座標=") + c.column + "\r\nY座標=" + c.row + "\r\n");
        ASSERT_EQ(ReadDebugSettings(), 1);
        StartFromDebugSettings();
        EXPECT_EQ(player.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(player.y, c.y) << c.column << "," << c.row;
        EXPECT_EQ(player.fx, c.x) << c.column << "," << c.row;
    }
}

// A map name that climbs out of the map directory is no map: nothing is loaded from there.
TEST_F(DebugSettings, AMapNameOutsideTheMapDirectoryIsRefused) {
    MapSpec layout;
    layout.width = 40;
    layout.tiles.assign(40 * 15, 0);
    dir.Write("evil.map", MapFileBytes(layout));
    WriteIni("1", "[MapData]\r\nマップファイル=..\\evil\r\n");
    ASSERT_EQ(ReadDebugSettings(), 1);
    StartFromDebugSettings();
    // Nothing is read from evil.map: the map width stays 20 instead of its 40, and the stored name
    // is emptied.
    EXPECT_EQ(mapWidth, 20);
    EXPECT_EQ(mapName.Length(), 0);
}

// Removes spaces and newlines so the substring checks below do not depend on how the dump is laid
// out; spaces inside strings go too.
std::string Compact(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n') out.push_back(c);
    }
    return out;
}

// The whole game, started from its directory: the start file skips the title.
TEST_F(DebugSettings, TheGameStartsOnTheNamedMapInsteadOfTheTitle) {
    MapSpec layout;
    layout.width = 40;
    layout.tiles.assign(40 * 15, 0);
    dir.Write("map/Slime_02.map", MapFileBytes(layout));
    struct Case {
        const char* use;
        const char* expected[4];
    };
    // With the switch on, the dump shows scene 1, the map name, x 160 (column 5 times 32) and slot
    // -1; with it off, the title scene, an empty name, x 0 and slot 0.
    const Case cases[] = {
        {"1", {"\"scene\":1,", "\"mapName\":\"Slime_02\"", "\"player\":{\"x\":160,", "\"saveSlot\":-1"}},
        {"0", {"\"scene\":0,", "\"mapName\":\"\"", "\"player\":{\"x\":0,", "\"saveSlot\":0"}},
    };
    for (const Case& c : cases) {
        WriteIni(c.use, "[MapData]\r\nマップファイル=Slime_02\r\nX座標=5\r\nY座標=2\r\n");
        // Sixty frames are enough for either start to be seen, and the dump is written when the
        // run ends.
        GameRun run = RunGameProcess({"--headless", "--fast", "--base", dir.Path(), "--frames", "60", "--dump",
                                      dir.Path() + "/dump.json"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The dump from the previous case is overwritten by this run, so each case reads only its
        // own.
        std::string dump = Compact(dir.Read("dump.json"));
        for (const char* e : c.expected) EXPECT_NE(dump.find(e), std::string::npos) << c.use << ": " << e << "\n" << dump;
    }
}

}  // namespace
