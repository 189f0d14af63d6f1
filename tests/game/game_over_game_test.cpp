// Game over and demo play in the real game, run headless from the start file: spikes take the
// last LP and decide leads back to the title only once the picture is up; the demo runs off the
// end of one demo map into the next.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"

namespace {

constexpr int kWidth = 40;
constexpr int kRows = 15;
constexpr int kSpikeTile = 15;
constexpr int kGroundTile = 19;
constexpr int kBrickTile = 26;
constexpr int kSpikeClass = 12;
constexpr int kSolidClass = 13;
constexpr int kSceneTitle = 0;
constexpr int kSceneField = 1;

// A floor of spikes under the start: one touch costs the 8 LP the player starts with.
std::string SpikeMap() {
    MapSpec layout;
    layout.width = kWidth;
    layout.tiles.assign(static_cast<size_t>(kWidth) * kRows, 0);
    for (int c = 0; c < kWidth; ++c) {
        layout.tiles[static_cast<size_t>(13 * kWidth + c)] = kSpikeTile;
        layout.tiles[static_cast<size_t>(14 * kWidth + c)] = kGroundTile;
    }
    for (int r = 0; r < kRows; ++r) {
        layout.tiles[static_cast<size_t>(r * kWidth)] = kBrickTile;
        layout.tiles[static_cast<size_t>(r * kWidth + kWidth - 1)] = kBrickTile;
    }
    layout.classes.assign(256, 0);
    layout.classes[kSpikeTile] = kSpikeClass;
    layout.classes[kGroundTile] = kSolidClass;
    layout.classes[kBrickTile] = kSolidClass;
    layout.names[0] = "chip_temple.png";
    layout.names[2] = "BGM_Temple.mp3";
    return MapFileBytes(layout);
}

std::string DebugIni(const std::string& map, int column, int row, int lifePoints, bool demo) {
    return std::string("[DebugUse]\r\ndebug.iniを使用するか=1\r\n") + (demo ? "DEMOプレイするか=1\r\n" : "") +
           "[MapData]\r\nマップファイル=" + map + "\r\nX座標=" + std::to_string(column) + "\r\nY座標=" +
           std::to_string(row) + "\r\n[PlayerData]\r\nライフポイント=" + std::to_string(lifePoints) +
           "\r\nマジックポイント=128\r\nノーマルショットLV=1\r\n";
}

class GameOverGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "sound", "text"}) Link(sub);
        std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "save");
    }

    void Link(const char* sub) {
        std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                  std::filesystem::path(dir.Path()) / sub);
    }

    JsonValue RunTo(int frames) {
        GameRun run = RunGameProcess({"--headless", "--fast", "--base", dir.Path(), "--seed", "5", "--input",
                                      dir.Path() + "/input.txt", "--frames", std::to_string(frames), "--dump",
                                      dir.Path() + "/dump.json"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        std::optional<JsonValue> dump = JsonValue::Parse(dir.Read("dump.json"), &error);
        EXPECT_TRUE(dump.has_value()) << error;
        return dump.value_or(JsonValue());
    }


    TempDir dir;
};

TEST_F(GameOverGame, SpikesEndTheGameAndDecideLeadsToTheTitleOnceThePictureIsUp) {
    dir.Write("map/Spikes_01.map", SpikeMap());
    dir.Write("debug.ini", DebugIni("Spikes_01", 10, 11, 8, false));
    // The field's first frame comes before frame 120; a press soon after is too early, the one
    // at 400 comes long after game over's frame 121. (Z is decide.)
    dir.Write("input.txt", "1 -\n150 Z\n151 -\n400 Z\n401 -\n");

    const JsonValue over = RunTo(300);
    EXPECT_EQ(DumpNumber(over, "scene"), kSceneField);
    EXPECT_EQ(DumpNumber(over, "gameOver"), 1);
    EXPECT_GT(DumpNumber(over, "gameOverFrames"), 120) << "the picture is up and decide is taken";
    EXPECT_EQ(DumpNumber(over, "progress.lifePoints"), 0);

    const JsonValue title = RunTo(500);
    EXPECT_EQ(DumpNumber(title, "scene"), kSceneTitle);
}

TEST_F(GameOverGame, TheDemoRunsOffOneDemoMapIntoTheNext) {
    struct Case {
        const char* map;
        int column, row;        // near the map's right end, on the ground
        const char* next;
    };
    const Case cases[] = {{"Demo4_01", 184, 11, "Demo1_01"}, {"Demo1_01", 184, 11, "Demo2_01"}};
    Link("map");
    dir.Write("input.txt", "1 -\n");
    for (const Case& c : cases) {
        dir.Write("debug.ini", DebugIni(c.map, c.column, c.row, 128, true));
        const JsonValue before = RunTo(100);
        EXPECT_EQ(DumpText(before, "mapName"), c.map);
        EXPECT_EQ(DumpNumber(before, "demoPlay"), 1);

        // About 75 frames of running cover the 160 pixels to x 6081.
        const JsonValue after = RunTo(400);
        EXPECT_EQ(DumpText(after, "mapName"), c.next) << "from " << c.map;
        EXPECT_EQ(DumpNumber(after, "demoPlay"), 1);
        EXPECT_EQ(DumpNumber(after, "gameOver"), 0);
        EXPECT_GT(DumpNumber(after, "player.x"), 64) << "from " << c.map;   // it runs on in the new map
        EXPECT_LT(DumpNumber(after, "player.x"), 1600) << "from " << c.map;
    }
}

}  // namespace
