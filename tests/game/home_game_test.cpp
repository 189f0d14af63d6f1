// The home in the real game, run headless: a new game in slot 2 starts on a return cube, goes back
// to the surface through the prompt, walks to the home's door, saves there and leaves; started
// again, the title continues slot 2 in front of the home with full life.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"

namespace {

constexpr int kSceneField = 1;
constexpr int kSceneHome = 4;
constexpr int kSceneOpening = 5;

// The title takes input from frame 133 on. Slot 2 is one entry down; its box opens in 16 frames.
// A new game: the box closes, the opening picture, and the practice map in which the player
// stands on a return cube. Up there opens the prompt (16 frames); Down to はい and decide; the
// trip fades to white onto the surface in front of the home (x 464). Walking left stops with the
// player's middle on the home's door (column 10): Up goes in. Decide on セーブする, Down to はい,
// decide; the notice; decide closes it; cancel leaves.
constexpr const char* kSaveAtHomeKeys =
    "1 -\n"
    "140 Down\n141 -\n"
    "160 Z\n161 -\n"
    "190 Down\n191 -\n"     // 最初から始める
    "210 Z\n211 -\n"
    "310 Z\n311 -\n"        // the opening picture: on to the practice map
    "360 Up\n361 -\n"       // the return cube
    "385 Down\n386 -\n"
    "400 Z\n401 -\n"        // はい: to the surface
    "460 Left\n522 -\n"
    "535 Up\n536 -\n"       // the home's door
    "590 Z\n591 -\n"        // セーブする
    "607 Down\n608 -\n"
    "620 Z\n621 -\n"        // はい: the slot is written
    "670 Z\n671 -\n"        // the notice closes
    "700 X\n701 -\n";       // and cancel leaves
constexpr int kPromptShown = 380;
constexpr int kOnTheSurface = 455;
constexpr int kAtHome = 580;
constexpr int kNoticeShown = 660;
constexpr int kBackInTheField = 740;

// Slot 2 again, 続きから始める: the home map fades in.
constexpr const char* kContinueKeys =
    "1 -\n"
    "140 Down\n141 -\n"
    "160 Z\n161 -\n"
    "200 Z\n201 -\n";
constexpr int kContinued = 245;


// The practice map of this test: a room whose floor is row 8, with a return cube at the head of
// a new game's player (x 128, y 192: column 5, row 6).
std::string CubeRoom() {
    constexpr int kWidth = 20;
    constexpr int kRows = 15;
    constexpr int kGround = 19;
    constexpr int kReturnCube = 7;
    constexpr int kSolidClass = 13;
    constexpr int kReturnClass = 4;
    MapSpec layout;
    layout.width = kWidth;
    layout.names[0] = "chip_practice.png";
    layout.names[1] = "bg_practice.png";
    layout.names[2] = "BGM_Practice.mp3";
    layout.tiles.assign(static_cast<size_t>(kWidth) * kRows, 0);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kWidth; ++c) {
            if (r >= 8 || c == 0 || c == kWidth - 1) layout.tiles[static_cast<size_t>(r * kWidth + c)] = kGround;
        }
    }
    layout.tiles[static_cast<size_t>(6 * kWidth + 5)] = kReturnCube;
    layout.classes.assign(256, 0);
    layout.classes[kGround] = kSolidClass;
    layout.classes[kReturnCube] = kReturnClass;
    return MapFileBytes(layout);
}

class HomeGame : public ::testing::Test {
protected:
    // The built game's pictures, sounds, texts and maps, but the practice map of this test.
    void SetUp() override {
        const std::filesystem::path built(HOSHINAGI_GAME_DIR);
        const std::filesystem::path base(dir.Path());
        for (const char* sub : {"data", "sound", "text"}) std::filesystem::create_directory_symlink(built / sub, base / sub);
        std::filesystem::create_directory(base / "save");
        std::filesystem::create_directory(base / "map");
        for (const auto& entry : std::filesystem::directory_iterator(built / "map")) {
            if (entry.path().filename() == "Practice_01.map") continue;
            std::filesystem::create_symlink(entry.path(), base / "map" / entry.path().filename());
        }
        dir.Write("map/Practice_01.map", CubeRoom());
    }

    JsonValue RunTo(int frames, const char* keys) {
        dir.Write("keys.txt", keys);
        GameRun run = RunGameProcess({"--headless", "--fast", "--base", dir.Path(), "--input", dir.Path() + "/keys.txt",
                                      "--frames", std::to_string(frames), "--dump", dir.Path() + "/dump.json"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        std::optional<JsonValue> dump = JsonValue::Parse(dir.Read("dump.json"), &error);
        EXPECT_TRUE(dump.has_value()) << error;
        return dump.value_or(JsonValue());
    }
    bool Saved() const { return std::filesystem::is_regular_file(dir.Path() + "/save/SaveData02.sav"); }

    TempDir dir;
};

TEST_F(HomeGame, ASaveAtHomeIsContinuedFromTheTitle) {
    struct Stop {
        const char* what;
        int frame;
        int scene;
        const char* map;
        int x;
        std::vector<std::u8string_view> window;   // the open window's lines
        bool saved;
    };
    const Stop stops[] = {
        {"the prompt on the return cube", kPromptShown, kSceneField, "Practice_01", 128,
         {u8"ここから地上に戻れます。地上に戻りますか？", u8"はい", u8"いいえ"}, false},
        {"in front of the home", kOnTheSurface, kSceneField, "Home_01", 464, {}, false},
        {"in the home", kAtHome, kSceneHome, "Home_01", 309, {}, false},
        {"saved", kNoticeShown, kSceneHome, "Home_01", 309, {u8"セーブ完了しました。"}, true},
        {"out again where he went in", kBackInTheField, kSceneField, "Home_01", 309, {}, true},
    };
    for (const Stop& s : stops) {
        std::filesystem::remove(dir.Path() + "/save/SaveData02.sav");
        const JsonValue dump = RunTo(s.frame, kSaveAtHomeKeys);
        EXPECT_EQ(DumpNumber(dump, "scene"), s.scene) << s.what;
        EXPECT_EQ(DumpText(dump, "mapName"), s.map) << s.what;
        EXPECT_EQ(DumpNumber(dump, "player.x"), s.x) << s.what;
        EXPECT_EQ(DumpNumber(dump, "player.y"), s.map == std::string("Home_01") ? 352 : 192) << s.what;
        const JsonValue* lines = dump.At("window.lines");
        const size_t shown = lines && lines->IsArray() ? lines->Items().size() : 0;
        ASSERT_EQ(shown, s.window.size()) << s.what;
        for (size_t i = 0; i < shown; ++i) {
            EXPECT_EQ(DumpText(dump, ("window.lines." + std::to_string(i)).c_str()), Utf8(s.window[i])) << s.what;
        }
        EXPECT_EQ(Saved(), s.saved) << s.what;
        EXPECT_EQ(DumpNumber(dump, "progress.saveSlot"), 2) << s.what;
    }

    const JsonValue continued = RunTo(kContinued, kContinueKeys);
    EXPECT_EQ(DumpNumber(continued, "scene"), kSceneField);
    EXPECT_EQ(DumpText(continued, "mapName"), "Home_01");
    EXPECT_EQ(DumpNumber(continued, "player.x"), 480);
    EXPECT_EQ(DumpNumber(continued, "player.y"), 352);
    EXPECT_EQ(DumpNumber(continued, "progress.saveSlot"), 2);
    EXPECT_EQ(DumpNumber(continued, "progress.lifePoints"), DumpNumber(continued, "progress.maxLifePoints"));
    EXPECT_EQ(DumpNumber(continued, "progress.magicPoints"), DumpNumber(continued, "progress.maxMagicPoints"));

    // Without the save the same keys start a new game in the slot: the opening picture.
    std::filesystem::remove(dir.Path() + "/save/SaveData02.sav");
    EXPECT_EQ(DumpNumber(RunTo(kContinued, kContinueKeys), "scene"), kSceneOpening);
}

}  // namespace
