// The real game, run headless from the command line the way CI and the tests of later screens do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "../support/headless.h"
#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "platform/platform.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kSceneTitle = 0;
constexpr int kSceneField = 1;
constexpr int kDebugStartSlot = -1;   // the record slot of a run started from debug.ini
constexpr int kTileSize = 32;
// A built map, and a tile in the air near its left end to start on.
constexpr const char* kFieldMap = "Practice_01";
constexpr int kStartTileX = 5;
constexpr int kStartTileY = 2;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sources are compiled for code page 932; the dump is UTF-8.

class Harness : public ::testing::Test {
protected:
    GameRun Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--fast", "--base", dir.Path(), "--dump", dir.Path() + "/dump.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGameProcess(args);
    }
    std::string Dump() { return dir.Read("dump.json"); }

    // The built game's pictures, sounds, texts and maps, with a save directory of this test's own
    // so that nothing is written into the build.
    void UseBuiltGameData() {
        for (const char* sub : {"data", "sound", "text", "map"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "save");
    }
    // Starts the game in the field on a built map instead of on the title.
    void StartInTheField(const char* map, int tileX, int tileY) {
        dir.Write("debug.ini", std::string("[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=") + map +
                                   "\r\nX座標=" + std::to_string(tileX) + "\r\nY座標=" + std::to_string(tileY) +
                                   "\r\n[PlayerData]\r\nライフポイント=128\r\nマジックポイント=128\r\nノーマルショットLV=1\r\n");
    }
    JsonValue ParsedDump() {
        std::string error;
        std::optional<JsonValue> doc = JsonValue::Parse(Dump(), &error);
        EXPECT_TRUE(doc) << error << "\n" << Dump();
        return doc ? *doc : JsonValue();
    }
    // A number of the last dump by path; NaN (which equals nothing) when it is missing.
    static double NumberAt(const JsonValue& doc, std::string_view path) {
        const JsonValue* v = doc.At(path);
        EXPECT_TRUE(v && v->IsNumber()) << "no number at " << path;
        return v && v->IsNumber() ? v->Number() : std::nan("");
    }
    static std::string TextAt(const JsonValue& doc, std::string_view path) {
        const JsonValue* v = doc.At(path);
        EXPECT_TRUE(v && v->IsString()) << "no string at " << path;
        return v && v->IsString() ? v->String() : std::string();
    }

    TempDir dir;
};

TEST_F(Harness, RunsAFixedNumberOfFrames) {
    GameRun run = Run({"--frames", "120"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "\"frame\": 120")) << dump;
    EXPECT_TRUE(Has(dump, "\"scene\": 0")) << dump;
    EXPECT_TRUE(Has(dump, "\"keys\": 5")) << dump;   // the new-game record is in place
}

// On the virtual clock the sound file holds what the frames played, not what the wall clock let
// through: 300 more frames are 300 x 705.6 samples more, and the shorter run is the longer one's
// beginning, byte for byte, title music included.
TEST_F(Harness, TheSoundOfTheVirtualClockIsMixedFrameByFrame) {
    UseBuiltGameData();
    dir.Write("save/config.ini", "[Config]\r\nBGMボリューム=100\r\n");
    constexpr int kSampleBytes = 4;
    constexpr size_t kSamplesOf300Frames = 211680;   // 300 x 16 ms at 44.1 kHz
    std::string heard[2];
    const char* frames[2] = {"300", "600"};
    for (int i = 0; i < 2; ++i) {
        const std::string pcm = dir.Path() + "/heard" + frames[i] + ".raw";
        GameRun run = Run({"--frames", frames[i], "--audio-out", pcm});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        heard[i] = dir.Read("heard" + std::string(frames[i]) + ".raw");
    }
    ASSERT_EQ(heard[1].size() - heard[0].size(), kSamplesOf300Frames * kSampleBytes)
        << heard[0].size() << " and " << heard[1].size() << " bytes";
    EXPECT_TRUE(heard[1].compare(0, heard[0].size(), heard[0]) == 0) << "the same frames, the same sound";
    size_t loud = 0;
    for (size_t i = 0; i + 1 < heard[0].size(); i += 2) loud += (heard[0][i] | heard[0][i + 1]) != 0;
    EXPECT_GT(loud, heard[0].size() / 8) << "the title's music is heard";
}

TEST_F(Harness, EscapeOnTheTitleEndsTheProgram) {
    dir.Write("keys.txt", "# hold Escape from the start\n1 Esc\n");
    GameRun run = Run({"--input", dir.Path() + "/keys.txt", "--frames", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "\"scene\": 0"));
    EXPECT_FALSE(Has(dump, "\"frame\": 1000")) << "Escape should end the run before the frame limit";
}

TEST_F(Harness, ClosingTheWindowEndsTheProgram) {
    dir.Write("keys.txt", "1 -\n150 close\n");
    GameRun run = Run({"--input", dir.Path() + "/keys.txt", "--frames", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Closed from frame 150 on: the loop ends before drawing it.
    EXPECT_TRUE(Has(Dump(), "\"frame\": 149")) << Dump();
}

TEST_F(Harness, ReadsTheSettingsFile) {
    dir.Write("save/config.ini", "[Config]\r\nBGMボリューム=35\r\n決定=3\r\nスクリーンモード=1\r\n");
    GameRun run = Run({"--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "\"bgmVolume\": 35")) << dump;
    EXPECT_TRUE(Has(dump, "\"decide\": 3")) << dump;
    EXPECT_TRUE(Has(dump, "\"windowed\": 0")) << dump;
    EXPECT_TRUE(Has(dump, "\"cancel\": 2")) << dump;
}

TEST_F(Harness, RefusesBadCommandLines) {
    dir.Write("bad.txt", "1 Z\n2 Jump\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames"}, "missing value"},
        {{"--record"}, "missing value"},
        {{"--wobble"}, "unknown option"},
        {{"--screenshot", "abc"}, "--screenshot"},
        {{"--seed", "-1"}, "--seed"},
        {{"--input", dir.Path() + "/bad.txt"}, "bad.txt:2: unknown key 'Jump'"},
        {{"--input", dir.Path() + "/none.txt"}, "cannot read input file"},
    };
    for (const Case& c : cases) {
        GameRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(Has(run.output, c.message)) << run.output;
    }
    GameRun help = RunGameProcess({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Has(help.output, "--screenshot N:FILE"));
    EXPECT_TRUE(Has(help.output, "--record FILE"));
    EXPECT_TRUE(Has(help.output, "--version"));
}

// The splash fades the logo in from black, 8 steps of alpha a frame from 0: frame 1 is black,
// frame 17 is the logo at half strength and frame 33 the logo itself. A screenshot of the wrong
// frame, with the channels swapped or with the alpha handled wrongly shows up in these.
TEST_F(Harness, ScreenshotsHoldThePresentedFrame) {
    constexpr int kBlackFrame = 1;
    constexpr int kHalfFrame = 17;
    constexpr int kHalfAlpha = 128;
    constexpr int kLastFadingFrame = 32;
    constexpr int kLogoFrame = 33;
    constexpr int kOpaqueAlpha = 255;
    UseBuiltGameData();
    std::vector<std::string> args = {"--frames", "40"};
    for (int frame : {kBlackFrame, kHalfFrame, kLastFadingFrame, kLogoFrame}) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + dir.Path() + "/f" + std::to_string(frame) + ".png");
    }
    GameRun run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string png = dir.Read("f1.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    HeadlessPlatform platform;
    ASSERT_TRUE(platform.Started());
    const int logo = LoadImage(HOSHINAGI_GAME_DIR "/data/circle_logo.png", 0);
    const int black = LoadImage((dir.Path() + "/f1.png").c_str(), 0);
    const int half = LoadImage((dir.Path() + "/f17.png").c_str(), 0);
    const int nearly = LoadImage((dir.Path() + "/f32.png").c_str(), 0);
    const int full = LoadImage((dir.Path() + "/f33.png").c_str(), 0);
    for (int image : {logo, black, half, nearly, full}) {
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(image, &w, &h), 0);
        ASSERT_EQ(w, kScreenWidth);
        ASSERT_EQ(h, kScreenHeight);
    }
    auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
    int blackWrong = 0, halfWrong = 0, fullWrong = 0, nearlyDiffers = 0, logoLit = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint32_t want = ReadPixel(logo, x, y);
            logoLit += (want & 0xFFFFFF) != 0;
            blackWrong += ReadPixel(black, x, y) != kOpaqueBlack;
            fullWrong += ReadPixel(full, x, y) != want;
            nearlyDiffers += ReadPixel(nearly, x, y) != want;
            const uint32_t got = ReadPixel(half, x, y);
            for (int shift : {0, 8, 16}) {
                // Blending rounds, so a step of one either way is allowed.
                const int expected = (channel(want, shift) * kHalfAlpha + kOpaqueAlpha / 2) / kOpaqueAlpha;
                halfWrong += std::abs(channel(got, shift) - expected) > 1;
            }
        }
    }
    EXPECT_GT(logoLit, kScreenWidth * kScreenHeight / 100) << "the logo should not be black, or the test shows nothing";
    EXPECT_EQ(blackWrong, 0) << "frame 1 is the first of a fade from black";
    EXPECT_EQ(fullWrong, 0) << "frame 33 is the logo itself";
    EXPECT_EQ(halfWrong, 0) << "frame 17 is the logo at alpha 128";
    EXPECT_GT(nearlyDiffers, 0) << "frame 32 is still fading";
    for (int image : {logo, black, half, nearly, full}) DeleteImage(image);
}

// The dump is read as JSON, not searched as text: a stray comma, a bad escape or text that is
// not UTF-8 fails here even when every searched-for field is present.
TEST_F(Harness, TheDumpIsStrictJson) {
    GameRun run = Run({"--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    JsonValue doc = ParsedDump();
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(NumberAt(doc, "frame"), 120);
    EXPECT_EQ(NumberAt(doc, "scene"), kSceneTitle);
    EXPECT_EQ(NumberAt(doc, "player.x"), 0);
    EXPECT_EQ(NumberAt(doc, "progress.keys"), 5);
    EXPECT_EQ(NumberAt(doc, "settings.keyAssign.cancel"), 1);
    EXPECT_EQ(NumberAt(doc, "settings.keyAssign.menu"), 6);
    EXPECT_EQ(TextAt(doc, "mapName"), "");
    const JsonValue* shotLevels = doc.At("progress.shotLevels");
    ASSERT_TRUE(shotLevels && shotLevels->IsArray());
    EXPECT_EQ(shotLevels->Items().size(), 5u);
    for (const JsonValue& level : shotLevels->Items()) EXPECT_TRUE(level.IsNumber());
    const JsonValue* lifts = doc.At("lifts");
    ASSERT_TRUE(lifts && lifts->IsArray());
    EXPECT_EQ(static_cast<double>(lifts->Items().size()), NumberAt(doc, "liftCount"));
}

// A dump that cannot be written is said, and the one already there stays whole.
TEST_F(Harness, ADumpThatCannotBeWrittenKeepsTheOldOne) {
    dir.Write("dump.json", "{\"old\": 1}");
    // The dump is written beside its place first: a directory there refuses it.
    std::filesystem::create_directory(dir.Path() + "/dump.json.tmp");
    GameRun run = Run({"--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "cannot write dump")) << run.output;
    EXPECT_EQ(Dump(), "{\"old\": 1}");
}

// In the field the dump holds Japanese names, lists of objects and fractional numbers.
TEST_F(Harness, TheFieldDumpIsStrictJson) {
    constexpr int kFrames = 150;
    UseBuiltGameData();
    StartInTheField(kFieldMap, kStartTileX, kStartTileY);
    GameRun run = Run({"--frames", std::to_string(kFrames)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    JsonValue doc = ParsedDump();
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(NumberAt(doc, "scene"), kSceneField);
    EXPECT_EQ(NumberAt(doc, "frame"), kFrames);
    EXPECT_EQ(TextAt(doc, "mapName"), kFieldMap);
    EXPECT_EQ(TextAt(doc, "areaName"), Utf8(u8"チュートリアルダンジョン"));
    EXPECT_EQ(NumberAt(doc, "player.x"), kStartTileX * kTileSize);
    EXPECT_GT(NumberAt(doc, "player.y"), kStartTileY * kTileSize) << "the player falls from the start tile";
    EXPECT_EQ(NumberAt(doc, "progress.saveSlot"), kDebugStartSlot);
    const JsonValue* lifts = doc.At("lifts");
    ASSERT_TRUE(lifts && lifts->IsArray());
    ASSERT_FALSE(lifts->Items().empty()) << "the practice map has lifts";
    EXPECT_EQ(static_cast<double>(lifts->Items().size()), NumberAt(doc, "liftCount"));
    for (size_t i = 0; i < lifts->Items().size(); ++i) {
        for (const char* field : {"x", "y", "kind", "visible"}) {
            const std::string path = "lifts." + std::to_string(i) + "." + field;
            EXPECT_TRUE(doc.At(path) && doc.At(path)->IsNumber()) << path;
        }
    }
}

// Two runs with the same seed and the same keys are the same run: the harness's scripts and
// the tests of later screens depend on it.
TEST_F(Harness, TheSameSeedAndKeysGiveTheSameRun) {
    constexpr const char* kSeed = "12345";
    constexpr int kFrames = 220;
    constexpr int kShotFrame = 200;
    UseBuiltGameData();
    StartInTheField(kFieldMap, kStartTileX, kStartTileY);
    dir.Write("keys.txt", "1 -\n100 Right\n120 Right+Z\n135 Right+X\n150 Left+X+C\n170 Down+X\n185 A\n195 -\n");
    std::string dumps[2];
    std::string shots[2];
    for (int i = 0; i < 2; ++i) {
        const std::string shot = dir.Path() + "/shot" + std::to_string(i) + ".png";
        GameRun run = Run({"--seed", kSeed, "--input", dir.Path() + "/keys.txt", "--frames", std::to_string(kFrames),
                           "--screenshot", std::to_string(kShotFrame) + ":" + shot});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        dumps[i] = Dump();
        shots[i] = dir.Read("shot" + std::to_string(i) + ".png");
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    ASSERT_FALSE(shots[0].empty());
    EXPECT_TRUE(shots[0] == shots[1]) << "the screenshots of frame " << kShotFrame << " differ";
    JsonValue doc = ParsedDump();
    EXPECT_NE(NumberAt(doc, "player.x"), kStartTileX * kTileSize) << "the keys should have moved the player, or the runs show little";
}

// --record writes what the game saw as a script: a line only where the held keys change, the
// window's closing included, and playing that file back with the same seed gives the same run.
TEST_F(Harness, ARecordedRunReplaysTheSame) {
    constexpr const char* kSeed = "777";
    constexpr const char* kFrames = "300";
    UseBuiltGameData();
    StartInTheField(kFieldMap, kStartTileX, kStartTileY);
    // "1 -" and the repeated Right hold nothing new, so they leave no line.
    dir.Write("keys.txt", "1 -\n100 Right\n110 Right\n120 Right+Z\n135 x+right\n150 Left+X+C\n170 Down+X\n185 A\n"
                          "195 -\n230 close\n");
    const std::string recorded = "100 Right\n120 Right+Z\n135 Right+X\n150 Left+X+C\n170 Down+X\n185 A\n195 -\n230 close\n";
    GameRun played = Run({"--seed", kSeed, "--input", dir.Path() + "/keys.txt", "--frames", kFrames, "--record",
                          dir.Path() + "/rec.txt"});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string playedDump = Dump();
    EXPECT_EQ(dir.Read("rec.txt"), recorded);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/rec.txt.tmp"));

    GameRun replayed = Run({"--seed", kSeed, "--input", dir.Path() + "/rec.txt", "--frames", kFrames});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(Dump(), playedDump);
    JsonValue doc = ParsedDump();
    EXPECT_EQ(NumberAt(doc, "frame"), 229) << "the recorded close should end the replay too";
    EXPECT_NE(NumberAt(doc, "player.x"), kStartTileX * kTileSize) << "the keys should have moved the player";
}

// A run with no keys held records an empty script, which replays as no keys.
TEST_F(Harness, ARunWithoutKeysRecordsNothing) {
    GameRun run = Run({"--frames", "30", "--record", dir.Path() + "/rec.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/rec.txt"));
    EXPECT_EQ(dir.Read("rec.txt"), "");
}

TEST_F(Harness, VersionPrintsAndEnds) {
    GameRun run = RunGameProcess({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(run.output, "hoshinagi 0.1.0")) << run.output;
    EXPECT_FALSE(Has(run.output, "usage")) << run.output;
}

// Escape in the field goes back to the title and does not end the game; the run that stops
// just before it shows that the game was in the field until then.
TEST_F(Harness, EscapeInTheFieldReturnsToTheTitle) {
    constexpr int kEscapeFrame = 150;
    constexpr int kLastFrame = 400;
    UseBuiltGameData();
    StartInTheField(kFieldMap, kStartTileX, kStartTileY);

    GameRun before = Run({"--frames", std::to_string(kEscapeFrame - 1)});
    ASSERT_EQ(before.exitCode, 0) << before.output;
    JsonValue field = ParsedDump();
    EXPECT_EQ(NumberAt(field, "scene"), kSceneField);
    EXPECT_EQ(NumberAt(field, "progress.saveSlot"), kDebugStartSlot);

    // Held for one frame only: still held on the title, it would end the program.
    dir.Write("keys.txt", "1 -\n" + std::to_string(kEscapeFrame) + " Esc\n" + std::to_string(kEscapeFrame + 1) + " -\n");
    GameRun after = Run({"--input", dir.Path() + "/keys.txt", "--frames", std::to_string(kLastFrame)});
    ASSERT_EQ(after.exitCode, 0) << after.output;
    JsonValue title = ParsedDump();
    EXPECT_EQ(NumberAt(title, "scene"), kSceneTitle);
    EXPECT_EQ(NumberAt(title, "frame"), kLastFrame) << "Escape in the field must not end the program";
    EXPECT_EQ(NumberAt(title, "progress.saveSlot"), 0);
}

}  // namespace
