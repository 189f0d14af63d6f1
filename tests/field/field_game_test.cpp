// The whole game, started from a debug.ini on a small map and steered by an input file: what a
// player does arrives in the field as it should.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"

namespace {

constexpr int kStartColumn = 2;
constexpr int kStartRow = 12;   // feet on the floor of row 14
constexpr int kTile = 32;

constexpr long long kMissing = -999999;

// The integer after "key": in a compact dump, inside the object named `object` (or anywhere when
// `object` is empty).
long long Field(const std::string& dump, const std::string& object, const std::string& key) {
    size_t at = object.empty() ? 0 : dump.find("\"" + object + "\":{");
    if (at == std::string::npos) return kMissing;
    at = dump.find("\"" + key + "\":", at);
    if (at == std::string::npos) return kMissing;
    at += key.size() + 3;
    long long value = kMissing;
    std::from_chars(dump.data() + at, dump.data() + dump.size(), value);
    return value;
}

std::string Compact(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n') out.push_back(c);
    }
    return out;
}

class FieldGame : public ::testing::Test {
protected:
    void SetUp() override {
        MapSpec layout;
        layout.width = 40;
        dir.Write("map/Practice_01.map", MapFileBytes(layout));
        dir.Write("debug.ini", "[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=Practice_01\r\n"
                               "X座標=" + std::to_string(kStartColumn) + "\r\nY座標=" + std::to_string(kStartRow) +
                               "\r\n[PlayerData]\r\nライフポイント=128\r\nマジックポイント=128\r\nスピードLV=1\r\nジャンプLV=1\r\n");
    }
    std::string Play(const std::string& keys, int frames) {
        dir.Write("keys.txt", keys);
        GameRun run = RunGameProcess({"--headless", "--fast", "--seed", "1", "--base", dir.Path(), "--input",
                                      dir.Path() + "/keys.txt", "--frames", std::to_string(frames), "--dump",
                                      dir.Path() + "/dump.json"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Compact(dir.Read("dump.json"));
    }
    TempDir dir;
};

TEST_F(FieldGame, WalkingAndJumpingMoveTheHeroineAndTheCamera) {
    // The field's first frame comes after the splash; walk from frame 100, jump once on the way.
    std::string dump = Play("1 -\n100 Right\n140 Right+Z\n150 Right\n220 -\n", 300);
    ASSERT_NE(Field(dump, "player", "x"), kMissing) << dump;
    EXPECT_NE(dump.find("\"scene\":1,"), std::string::npos) << dump;
    long long x = Field(dump, "player", "x");
    // 120 frames of walking at a top speed of 2.5 pixels a frame: well past a few tiles.
    EXPECT_GT(x, kStartColumn * kTile + 150);
    EXPECT_LE(x, kStartColumn * kTile + 120 * 5 / 2 + 8);
    EXPECT_EQ(Field(dump, "player", "y"), kStartRow * kTile);   // landed again on the floor
    EXPECT_EQ(Field(dump, "player", "airborne"), 0);
    EXPECT_EQ(Field(dump, "player", "facing"), 1);
    EXPECT_EQ(Field(dump, "player", "vx"), 0);                   // stopped after letting go
    long long camera = Field(dump, "", "cameraX");
    EXPECT_EQ(camera, std::max(0LL, std::min(x - 288, (40LL - 20) * kTile)));
}

TEST_F(FieldGame, WalkingLeftTurnsHerAround) {
    std::string dump = Play("1 -\n100 Left\n130 -\n", 200);
    EXPECT_EQ(Field(dump, "player", "facing"), -1);
    EXPECT_LT(Field(dump, "player", "x"), kStartColumn * kTile);
    EXPECT_EQ(Field(dump, "player", "y"), kStartRow * kTile);
}

}  // namespace
