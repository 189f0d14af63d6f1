// A fight in the real game, run headless: started on a small map from the start file, the player
// crouches and shoots a practice slime to death and walks over what it dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
constexpr int kGroundTile = 19;
constexpr int kBrickTile = 26;
constexpr int kSolidClass = 13;
constexpr int kSlimeColumn = 14;
constexpr int kSlimeRow = 11;        // a 64-pixel slime standing on row 13
constexpr int kStartColumn = 10;     // close enough for a shot's range
constexpr int kStartRow = 11;
// With this seed the slime's drop roll gives ten coins; a change in the order of the rolls
// changes what it drops, and this test says so.
constexpr const char* kSeed = "6";
constexpr int kTenCoins = 10;

// Frames from the first picture: the splash and the fade in end before frame 120.
constexpr const char* kInput =
    "1 -\n"
    "120 Down\n"
    "121 Down+X\n"      // the first shot
    "123 Down\n"
    "140 Down+X\n"      // the second, after the cooldown: the slime falls
    "142 Down\n"
    "160 -\n"
    "161 Right\n"       // walk over the drop
    "300 -\n";

std::string FightMap() {
    MapSpec layout;
    layout.width = kWidth;
    layout.tiles.assign(static_cast<size_t>(kWidth) * kRows, 0);
    for (int c = 0; c < kWidth; ++c) {
        layout.tiles[static_cast<size_t>(13 * kWidth + c)] = kGroundTile;
        layout.tiles[static_cast<size_t>(14 * kWidth + c)] = kGroundTile;
    }
    for (int r = 0; r < kRows; ++r) {
        layout.tiles[static_cast<size_t>(r * kWidth)] = kBrickTile;
        layout.tiles[static_cast<size_t>(r * kWidth + kWidth - 1)] = kBrickTile;
    }
    layout.classes.assign(256, 0);
    layout.classes[kGroundTile] = kSolidClass;
    layout.classes[kBrickTile] = kSolidClass;
    layout.names[0] = "chip_practice.png";
    layout.enemies = {{kSlimeColumn, kSlimeRow, 0}};
    return MapFileBytes(layout);
}

class CombatGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "sound", "text"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "save");
        dir.Write("map/Practice_01.map", FightMap());
        dir.Write("debug.ini", "[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=Practice_01\r\nX座標=" +
                                   std::to_string(kStartColumn) + "\r\nY座標=" + std::to_string(kStartRow) +
                                   "\r\n[PlayerData]\r\nライフポイント=128\r\nマジックポイント=128\r\nノーマルショットLV=1\r\n");
        dir.Write("input.txt", kInput);
    }

    JsonValue RunTo(int frames) {
        GameRun run = RunGameProcess({"--headless", "--fast", "--base", dir.Path(), "--seed", kSeed, "--input",
                                      dir.Path() + "/input.txt", "--frames", std::to_string(frames), "--dump",
                                      dir.Path() + "/dump.json"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        std::optional<JsonValue> dump = JsonValue::Parse(dir.Read("dump.json"), &error);
        EXPECT_TRUE(dump.has_value()) << error;
        return dump.value_or(JsonValue());
    }

    // A number of the dump by its path; NaN when it is missing, so that the comparison fails.
    static size_t Count(const JsonValue& dump, const char* path) {
        const JsonValue* value = dump.At(path);
        return value && value->IsArray() ? value->Items().size() : SIZE_MAX;
    }

    TempDir dir;
};

TEST_F(CombatGame, TheSlimeFallsAndItsDropIsPickedUp) {
    const JsonValue before = RunTo(119);
    ASSERT_EQ(Count(before, "enemies"), 1u);
    EXPECT_EQ(DumpNumber(before, "enemies.0.hitPoints"), 36);

    const JsonValue fallen = RunTo(160);
    EXPECT_EQ(Count(fallen, "enemies"), 0u);
    EXPECT_EQ(Count(fallen, "pickups"), 1u);
    EXPECT_EQ(DumpNumber(fallen, "counts.enemyCount"), 0);
    EXPECT_LT(DumpNumber(fallen, "progress.magicPoints"), 128.0);

    const JsonValue after = RunTo(300);
    EXPECT_EQ(Count(after, "pickups"), 0u);
    EXPECT_EQ(DumpNumber(after, "progress.coins"), kTenCoins);
    EXPECT_EQ(DumpNumber(after, "progress.lifePoints"), 128);   // the slime never touched her
}

}  // namespace
