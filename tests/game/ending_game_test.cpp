// The ending in the real game, run headless: a continued game whose fourth stone lies in a box in
// front of the home, the seven pictures with their presses, the save at the end and the title
// showing the new maximum LP in the slot's label.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/headless.h"
#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "core/progress.h"
#include "platform/platform.h"
#include "world/save_data.h"

namespace {

constexpr int kSceneTitle = 0;
constexpr int kSceneEnding = 6;
constexpr int kSavedLife = 224;
constexpr int kLifeUp = 8;
constexpr int kEarthDiamond = 26;   // the item id of the fourth stone here

// Frames of the run, from the start: the continue lands in front of the home, where the player
// stands on two boxes, a life up above the fourth stone. The life up's message closes with the
// press at 260, the stone's with the one at 330, and picture 01 fades in from black by frame 413.
// A press in its 7th frame does nothing, one in its 57th moves on. Picture 02 takes no press; 03
// to 06 follow by themselves, and picture 07 is up by frame 2403: a press in its 19th frame does
// nothing, the one at 2550 saves and fades to the title, shown from frame 2630.
constexpr const char* kKeys =
    "1 -\n"
    "150 Z\n151 -\n"        // slot 1: its box opens
    "200 Z\n201 -\n"        // 続きから始める
    "260 Z\n261 -\n"        // the life up's message
    "330 Z\n331 -\n"        // the stone's message: the ending
    "420 Z\n421 -\n"        // too early for picture 01
    "470 Z\n471 -\n"        // picture 01 moves on
    "600 Z\n601 -\n"        // picture 02 takes no press
    "2390 Z\n2391 -\n"      // too early for picture 07
    "2550 Z\n2551 -\n"      // the end
    "2700 Z\n2701 -\n";     // closes the notice of a save that failed
constexpr int kFirstPictureUp = 450;
constexpr int kSecondPictureUp = 700;
constexpr int kLastPictureUp = 2420;
constexpr int kTitleUp = 2640;
constexpr int kNoticeUp = 2650;
constexpr int kAfterTheNotice = 2800;


class EndingGame : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path built(HOSHINAGI_GAME_DIR);
        const std::filesystem::path base(dir.Path());
        for (const char* sub : {"data", "sound", "text"}) std::filesystem::create_directory_symlink(built / sub, base / sub);
        std::filesystem::create_directory(base / "save");
        dir.Write("map/Home_01.map", HomeWithTheLastStone());
        // Three stones found, one key left for the box with the fourth.
        baseDirectory.Assign(dir.Path().c_str());
        ResetProgressRecord();
        progress.maxLifePoints = kSavedLife;
        progress.keys = 2;
        for (int stone = kItemFireRuby; stone < kItemEarthDiamond; ++stone) progress.eventItems[stone] = 1;
        EXPECT_EQ(SaveGame(1), 1);
        savedBefore = dir.Read("save/SaveData01.sav");
    }

    // A floor on rows 13 and 14 and the box right where a continued game puts the player.
    static std::string HomeWithTheLastStone() {
        constexpr int kWidth = 40;
        constexpr int kRows = 15;
        constexpr int kFloorTile = 1;
        MapSpec layout;
        layout.width = kWidth;
        layout.names[0] = "chip_surface.png";
        layout.names[1] = "bg_surface.png";
        layout.tiles.assign(static_cast<size_t>(kWidth) * kRows, 0);
        for (int c = 0; c < kWidth; ++c) {
            layout.tiles[static_cast<size_t>(13 * kWidth + c)] = kFloorTile;
            layout.tiles[static_cast<size_t>(14 * kWidth + c)] = kFloorTile;
        }
        layout.boxes = {{16, 11, kLifeUp}, {16, 12, kEarthDiamond}};
        return MapFileBytes(layout);
    }

    JsonValue RunTo(int frames, std::vector<std::string> extra = {}) {
        dir.Write("keys.txt", kKeys);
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
    std::string savedBefore;
};

TEST_F(EndingGame, TheFourthStoneLeadsThroughTheEndingToTheSaveAndTheTitle) {
    const std::string shot = dir.Path() + "/last.png";
    const JsonValue first = RunTo(kFirstPictureUp);
    EXPECT_EQ(DumpNumber(first, "scene"), kSceneEnding);
    EXPECT_EQ(DumpNumber(first, "ending.endingPage"), 0) << "a press in the first 40 frames is ignored";
    EXPECT_EQ(DumpNumber(first, "ending.endingFrames"), 37);
    EXPECT_EQ(DumpNumber(first, "progress.keys"), 0);
    EXPECT_EQ(DumpNumber(first, "progress.eventItems.5"), 1);

    const JsonValue second = RunTo(kSecondPictureUp);
    EXPECT_EQ(DumpNumber(second, "ending.endingPage"), 1) << "picture 02 takes no press";

    const JsonValue last = RunTo(kLastPictureUp, {"--screenshot", std::to_string(kLastPictureUp) + ":" + shot});
    EXPECT_EQ(DumpNumber(last, "scene"), kSceneEnding);
    EXPECT_EQ(DumpNumber(last, "ending.endingPage"), 6);
    EXPECT_EQ(dir.Read("save/SaveData01.sav"), savedBefore) << "nothing is saved before the end";
    {
        HeadlessPlatform platform;
        ASSERT_TRUE(platform.Started());
        const int picture = LoadImage(HOSHINAGI_GAME_DIR "/data/bg_ending_07.png", 0);
        const int shown = LoadImage(shot.c_str(), 0);
        int differing = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) differing += ReadPixel(picture, x, y) != ReadPixel(shown, x, y);
        }
        EXPECT_EQ(differing, 0) << "picture 07 is shown whole";
        DeleteImage(picture);
        DeleteImage(shown);
    }

    dir.Write("save/SaveData01.sav", savedBefore);
    const JsonValue title = RunTo(kTitleUp);
    EXPECT_EQ(DumpNumber(title, "scene"), kSceneTitle);
    EXPECT_EQ(DumpNumber(title, "ending.endingPage"), 0);
    EXPECT_EQ(DumpNumber(title, "ending.endingFrames"), 0);
    EXPECT_EQ(DumpText(title, "title.slotLabels.0"), Utf8(u8"データ1 [LIFE:240]"));
    ResetProgressRecord();
    ASSERT_EQ(LoadGame(1), 1);
    EXPECT_EQ(progress.maxLifePoints, kSavedLife + 16);
    for (int stone = kItemFireRuby; stone <= kItemEarthDiamond; ++stone) EXPECT_EQ(progress.eventItems[stone], 1) << stone;
}

// A save that cannot be written is said, and the slot keeps the game it held; the title follows.
TEST_F(EndingGame, ASaveThatFailsKeepsTheOldSaveAndStillReachesTheTitle) {
    // The save is written beside the file first: a directory in that place refuses it.
    std::filesystem::create_directory(dir.Path() + "/save/SaveData01.sav.tmp");
    const JsonValue notice = RunTo(kNoticeUp);
    EXPECT_EQ(DumpNumber(notice, "scene"), kSceneEnding);
    EXPECT_EQ(DumpText(notice, "window.lines.0"), Utf8(u8"セーブできませんでした。"));
    const JsonValue after = RunTo(kAfterTheNotice);
    EXPECT_EQ(DumpNumber(after, "scene"), kSceneTitle);
    EXPECT_EQ(dir.Read("save/SaveData01.sav"), savedBefore);
    EXPECT_EQ(DumpText(after, "title.slotLabels.0"), Utf8(u8"データ1 [LIFE:224]"));
}

}  // namespace
