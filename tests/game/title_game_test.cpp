// The title in the real game, run headless: a new game through the slot box and the opening
// picture into the practice dungeon, a continue of a save into the home, and the quit entry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
constexpr int kSceneField = 1;
constexpr int kSceneOpening = 5;

// The frames of a run from the start: the splash fades in and out (66 frames), the title fades
// in from black after a black fade of its own and takes input from frame 133 on. A slot's box
// opens in 16 frames, a glide takes 8, the box closes in 16, a game start fades out in 17 and
// the next scene fades in in 17.
constexpr int kTitleReady = 150;
constexpr const char* kNewGameKeys =
    "1 -\n"
    "150 Z\n151 -\n"        // slot 1: its box opens
    "180 Down\n181 -\n"     // to 最初から始める
    "200 Z\n201 -\n"        // the box closes and the game starts: the opening fades in
    "300 Z\n301 -\n";       // the opening fades out, the practice dungeon fades in
constexpr int kOpeningShown = 290;
constexpr int kFieldFadingIn = 325;

constexpr const char* kContinueKeys =
    "1 -\n"
    "150 Z\n151 -\n"        // slot 1: its box opens
    "200 Z\n201 -\n";       // 続きから始める: the box closes and the home fades in
constexpr int kHomeFadingIn = 245;


class TitleGame : public ::testing::Test {
protected:
    // The built game's pictures, sounds, texts and maps, with save and map directories of this
    // test's own. The home map is the built one when the content has it, a plain room otherwise.
    void SetUp() override {
        const std::filesystem::path built(HOSHINAGI_GAME_DIR);
        const std::filesystem::path base(dir.Path());
        for (const char* sub : {"data", "sound", "text"}) std::filesystem::create_directory_symlink(built / sub, base / sub);
        std::filesystem::create_directory(base / "save");
        std::filesystem::create_directory(base / "map");
        for (const auto& entry : std::filesystem::directory_iterator(built / "map")) {
            std::filesystem::create_symlink(entry.path(), base / "map" / entry.path().filename());
        }
        if (!std::filesystem::exists(base / "map" / "Home_01.map")) dir.Write("map/Home_01.map", HomeRoom());
    }

    // 40 columns with a floor on rows 13 and 14: the player stands at y 352.
    static std::string HomeRoom() {
        constexpr int kWidth = 40;
        constexpr int kRows = 15;
        constexpr int kFloorTile = 1;
        MapSpec layout;
        layout.width = kWidth;
        layout.tiles.assign(static_cast<size_t>(kWidth) * kRows, 0);
        for (int c = 0; c < kWidth; ++c) {
            layout.tiles[static_cast<size_t>(13 * kWidth + c)] = kFloorTile;
            layout.tiles[static_cast<size_t>(14 * kWidth + c)] = kFloorTile;
        }
        return MapFileBytes(layout);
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

TEST_F(TitleGame, ANewGameGoesThroughTheOpeningToThePracticeDungeon) {
    const std::string shot = dir.Path() + "/opening.png";
    const JsonValue opening = RunTo(kOpeningShown, kNewGameKeys, {"--screenshot", std::to_string(kOpeningShown) + ":" + shot});
    EXPECT_EQ(DumpNumber(opening, "scene"), kSceneOpening);
    EXPECT_EQ(DumpNumber(opening, "progress.saveSlot"), 1);
    EXPECT_EQ(DumpNumber(opening, "title.slotChoice"), 0);

    {
        HeadlessPlatform platform;
        ASSERT_TRUE(platform.Started());
        const int picture = LoadImage(HOSHINAGI_GAME_DIR "/data/bg_opening.png", 0);
        const int shown = LoadImage(shot.c_str(), 0);
        int differing = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) differing += ReadPixel(picture, x, y) != ReadPixel(shown, x, y);
        }
        EXPECT_EQ(differing, 0) << "the opening shows its picture whole";
        DeleteImage(picture);
        DeleteImage(shown);
    }

    const JsonValue field = RunTo(kFieldFadingIn, kNewGameKeys);
    EXPECT_EQ(DumpNumber(field, "scene"), kSceneField);
    EXPECT_EQ(DumpText(field, "mapName"), "Practice_01");
    EXPECT_EQ(DumpNumber(field, "player.x"), 128);
    EXPECT_EQ(DumpNumber(field, "player.y"), 192);
    EXPECT_EQ(DumpNumber(field, "progress.saveSlot"), 1);
    EXPECT_EQ(DumpNumber(field, "progress.lifePoints"), 128);
    EXPECT_EQ(DumpNumber(field, "progress.keys"), 5);
}

TEST_F(TitleGame, AContinueStartsAtHomeWithFullLife) {
    constexpr int kSavedLife = 176;
    constexpr int kSavedMagic = 144;
    constexpr int kSavedCoins = 321;
    baseDirectory.Assign(dir.Path().c_str());
    ResetProgressRecord();
    progress.maxLifePoints = kSavedLife;
    progress.maxMagicPoints = kSavedMagic;
    progress.lifePoints = 1;
    progress.coins = kSavedCoins;
    progress.openedBoxes[53] = 1;
    ASSERT_EQ(SaveGame(1), 1);

    const JsonValue title = RunTo(kTitleReady, kContinueKeys);
    EXPECT_EQ(DumpNumber(title, "scene"), kSceneTitle);
    EXPECT_EQ(DumpText(title, "title.slotLabels.0"), Utf8(u8"データ1 [LIFE:176]"));
    EXPECT_EQ(DumpText(title, "title.slotLabels.1"), Utf8(u8"データ2 [NO DATA]"));

    const JsonValue home = RunTo(kHomeFadingIn, kContinueKeys);
    EXPECT_EQ(DumpNumber(home, "scene"), kSceneField);
    EXPECT_EQ(DumpText(home, "mapName"), "Home_01");
    EXPECT_EQ(DumpNumber(home, "player.x"), 480);
    EXPECT_EQ(DumpNumber(home, "player.y"), 352);
    EXPECT_EQ(DumpNumber(home, "progress.saveSlot"), 1);
    EXPECT_EQ(DumpNumber(home, "progress.maxLifePoints"), kSavedLife);
    EXPECT_EQ(DumpNumber(home, "progress.lifePoints"), kSavedLife);
    EXPECT_EQ(DumpNumber(home, "progress.lifeTrail"), kSavedLife);
    EXPECT_EQ(DumpNumber(home, "progress.magicPoints"), kSavedMagic);
    EXPECT_EQ(DumpNumber(home, "progress.coins"), kSavedCoins);
}

// Decide on ゲーム終了 ends the program after the frame in which it was pressed.
TEST_F(TitleGame, TheQuitEntryEndsTheProgram) {
    constexpr int kDecideFrame = 170;
    const JsonValue last = RunTo(1000, "1 -\n150 Up\n151 -\n170 Z\n");
    EXPECT_EQ(DumpNumber(last, "scene"), kSceneTitle);
    EXPECT_EQ(DumpNumber(last, "title.cursor.index"), 4);
    EXPECT_EQ(DumpNumber(last, "frame"), kDecideFrame);
}

}  // namespace
