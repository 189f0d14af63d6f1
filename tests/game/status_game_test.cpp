// The status screen in the real game, run headless: the menu key opens it over the field, the
// cursor walks to an entry, cancel brings the field back; a continued game's items show, the
// ninth event item in its own slot, before the first.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/progress.h"
#include "platform/platform.h"
#include "world/save_data.h"

namespace {

constexpr int kSceneField = 1;
constexpr int kSceneStatus = 2;

// A start on the first tutorial room with a few levels to show. (Game code page: the test's
// literals are code page 932 like the game's, as the start file must be.)
std::string DebugIni() {
    return "[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=Practice_01\r\nX座標=4\r\nY座標=6\r\n"
           "[PlayerData]\r\nライフポイント=128\r\nマジックポイント=96\r\nディフェンスLV=7\r\nワイドショットLV=2\r\n"
           "ノーマルショットLV=1\r\n所持鍵数=3\r\n所持コイン数=120\r\n";
}

// The field's first frame comes before frame 120; Q is the menu key, X cancel, Z decide. The
// status screen fades in over 17 frames after the frame of the press.
constexpr const char* kOpenMoveCloseKeys =
    "1 -\n"
    "150 Q\n151 -\n"          // the menu: the status screen fades in
    "200 Right\n201 -\n"      // to the defense level
    "240 X\n241 -\n";         // back to the field
constexpr int kStatusShown = 230;
constexpr int kFieldBack = 280;

class StatusGame : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path built(HOSHINAGI_GAME_DIR);
        const std::filesystem::path base(dir.Path());
        for (const char* sub : {"data", "sound", "text", "map"}) std::filesystem::create_directory_symlink(built / sub, base / sub);
        std::filesystem::create_directory(base / "save");
    }

    JsonValue RunTo(int frames, const char* keys, std::vector<std::string> extra = {}) {
        dir.Write("keys.txt", keys);
        std::vector<std::string> args = {"--headless", "--fast", "--base", dir.Path(), "--input", dir.Path() + "/keys.txt",
                                         "--frames", std::to_string(frames), "--dump", dir.Path() + "/dump.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run = RunGameProcess(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        std::optional<JsonValue> dump = JsonValue::Parse(dir.Read("dump.json"), &error);
        EXPECT_TRUE(dump.has_value()) << error;
        return dump.value_or(JsonValue());
    }

    TempDir dir;
};

TEST_F(StatusGame, TheMenuKeyOpensTheStatusScreenAndCancelClosesIt) {
    dir.Write("debug.ini", DebugIni());
    const std::string shot = dir.Path() + "/status.png";
    const JsonValue open = RunTo(kStatusShown, kOpenMoveCloseKeys, {"--screenshot", std::to_string(kStatusShown) + ":" + shot});
    EXPECT_EQ(DumpNumber(open, "scene"), kSceneStatus);
    EXPECT_EQ(DumpNumber(open, "status.cursor.index"), 3);
    EXPECT_EQ(DumpNumber(open, "status.cursor.x"), 184);
    EXPECT_EQ(DumpNumber(open, "status.cursor.y"), 120);
    EXPECT_EQ(DumpNumber(open, "status.cursor.moving"), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));

    const JsonValue back = RunTo(kFieldBack, kOpenMoveCloseKeys);
    EXPECT_EQ(DumpNumber(back, "scene"), kSceneField);
    EXPECT_EQ(DumpText(back, "mapName"), "Practice_01");
    EXPECT_EQ(DumpNumber(back, "progress.lifePoints"), 128);
}

// A continued game with the potion, the crystal, two stones, the gold card and デストロイパワー:
// two steps right from the potion, over the crystal, the cursor stands on the ninth slot at x 160,
// inside the window.
TEST_F(StatusGame, AContinuedGamesItemsShowToTheNinthSlot) {
    baseDirectory.Assign(dir.Path().c_str());
    ResetProgressRecord();
    progress.maxLifePoints = 160;
    progress.shieldLevel = 1;
    progress.shotLevels[2] = 3;
    for (int item : {kItemLifePotion, kItemReturnCrystal, kItemFireRuby, kItemWindEmerald, kItemGoldCard, kItemDestroyPower}) {
        progress.eventItems[item] = 1;
    }
    ASSERT_EQ(SaveGame(1), 1);

    // Slot 1 and 続きから始める: the home fades in by frame 245.
    constexpr const char* kKeys =
        "1 -\n"
        "150 Z\n151 -\n"
        "200 Z\n201 -\n"
        "300 Q\n301 -\n"            // the status screen
        "330 Down\n357 -\n"         // three rows down to the potion
        "370 Right\n371 -\n"      // to the crystal
        "390 Right\n391 -\n";      // to the ninth event item
    const std::string shot = dir.Path() + "/items.png";
    const JsonValue items = RunTo(500, kKeys, {"--screenshot", "500:" + shot});
    EXPECT_EQ(DumpNumber(items, "scene"), kSceneStatus);
    EXPECT_EQ(DumpNumber(items, "status.cursor.index"), 22);
    EXPECT_EQ(DumpNumber(items, "status.cursor.x"), 160);
    EXPECT_EQ(DumpNumber(items, "status.cursor.y"), 296);

    HeadlessPlatform platform;
    ASSERT_TRUE(platform.Started());
    const int shown = LoadImage(shot.c_str(), 0);
    const int sheet = LoadImage(HOSHINAGI_GAME_DIR "/data/st_itemicon.png", 0);
    // The ninth item's icon (cell 31: the sheet's second row, column 15) at (168, 304), and again
    // beside its description at (40, 399).
    int differing = 0;
    for (int y = 4; y < 28; ++y) {
        for (int x = 4; x < 28; ++x) {
            const uint32_t cell = ReadPixel(sheet, 15 * 32 + x, 32 + y);
            if ((cell >> 24) == 0 || (cell & 0xFFFFFF) == 0x00FF00) continue;
            differing += ReadPixel(shown, 168 + x, 304 + y) != cell;
            differing += ReadPixel(shown, 40 + x, 399 + y) != cell;
        }
    }
    EXPECT_EQ(differing, 0);
    DeleteImage(shown);
    DeleteImage(sheet);
}

}  // namespace
