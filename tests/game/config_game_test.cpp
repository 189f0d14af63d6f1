// The configuration window in the real game, run headless: "設定" from the title, the volume raised
// and a button given to jump, "設定保存", and a second start that reads them back from the file,
// which still holds everything else it held.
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

namespace {

constexpr int kSceneTitle = 0;

// The player's own file: the keys the game uses before any file is read, our vsync key, a
// comment and a section of some other program's.
constexpr const char* kPlayersFile =
    "; my settings\r\n"
    "[Config]\r\n"
    "スクリーンモード=0\r\nBGMボリューム=80\r\n決定=0\r\nキャンセル=1\r\nジャンプ=0\r\nショット=1\r\n"
    "ショットチェンジ=2\r\nシールド=3\r\n上方向ホールド=4\r\n下方向ホールド=5\r\nメニュー表示=6\r\n"
    "3Dアクセラレータを使用しない=0\r\n垂直同期=1\r\n"
    "[Window]\r\nx=10\r\n";

// From frame 150 the title takes input: two Ups reach "設定", whose window has opened by frame 192.
// Down to the volume, three presses of Z (80 to 95), Down three times to "ジャンプ", A (the fourth
// button) for it, then Up five times round to "設定保存" and Z: the window closes by frame 342.
constexpr const char* kKeys =
    "1 -\n"
    "150 Up\n151 -\n160 Up\n161 -\n"
    "175 Z\n176 -\n"
    "200 Down\n201 -\n"
    "215 Z\n216 -\n220 Z\n221 -\n225 Z\n226 -\n"
    "230 Down\n231 -\n240 Down\n241 -\n250 Down\n251 -\n"
    "260 A\n261 -\n"
    "270 Up\n271 -\n280 Up\n281 -\n290 Up\n291 -\n300 Up\n301 -\n310 Up\n311 -\n"
    "325 Z\n326 -\n";
constexpr int kJumpCaptured = 262;
constexpr int kWindowClosed = 360;
constexpr int kSecondStart = 140;
// A notice over the window waits for Z.
constexpr int kNoticeUp = 350;
constexpr int kNoticeClosed = 420;
const std::string kKeysAndClose = std::string(kKeys) + "360 Z\n361 -\n";


class ConfigGame : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path built(HOSHINAGI_GAME_DIR);
        const std::filesystem::path base(dir.Path());
        for (const char* sub : {"data", "sound", "text"}) std::filesystem::create_directory_symlink(built / sub, base / sub);
        dir.Write("save/config.ini", kPlayersFile);
    }

    JsonValue RunTo(int frames, const std::string& keys) {
        dir.Write("keys.txt", keys);
        GameRun run = RunGameProcess({"--headless", "--fast", "--base", dir.Path(), "--input", dir.Path() + "/keys.txt",
                                      "--frames", std::to_string(frames), "--dump", dir.Path() + "/dump.json"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        std::optional<JsonValue> dump = JsonValue::Parse(dir.Read("dump.json"), &error);
        EXPECT_TRUE(dump.has_value()) << error;
        return dump.value_or(JsonValue());
    }

    TempDir dir;
};

TEST_F(ConfigGame, TheWindowsChangesAreSavedAndReadAtTheNextStart) {
    // A button takes effect in the frame it is captured, before anything is saved.
    const JsonValue editing = RunTo(kJumpCaptured, kKeys);
    EXPECT_EQ(DumpNumber(editing, "scene"), kSceneTitle);
    EXPECT_EQ(DumpNumber(editing, "config.open"), 1);
    EXPECT_EQ(DumpNumber(editing, "config.row"), 4);
    EXPECT_EQ(DumpNumber(editing, "settings.bgmVolume"), 95);
    EXPECT_EQ(DumpNumber(editing, "settings.keyAssign.jump"), 3);
    EXPECT_EQ(dir.Read("save/config.ini"), kPlayersFile);

    const JsonValue saved = RunTo(kWindowClosed, kKeys);
    EXPECT_EQ(DumpNumber(saved, "config.open"), 0);
    EXPECT_EQ(DumpNumber(saved, "progress.saveSlot"), 0) << "back on the title menu";
    const std::string file = dir.Read("save/config.ini");
    for (const char* line : {"; my settings", "BGMボリューム=95", "ジャンプ=3", "決定=0", "垂直同期=1", "[Window]", "x=10"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line;
    }

    const JsonValue next = RunTo(kSecondStart, "1 -\n");
    EXPECT_EQ(DumpNumber(next, "settings.bgmVolume"), 95);
    EXPECT_EQ(DumpNumber(next, "settings.keyAssign.jump"), 3);
    EXPECT_EQ(DumpNumber(next, "settings.keyAssign.decide"), 0);
    EXPECT_EQ(DumpNumber(next, "settings.windowed"), 1);
    EXPECT_EQ(DumpNumber(next, "settings.vsync"), 1);
}

// A settings file that cannot be written is said with a notice; the changes stay for this run.
TEST_F(ConfigGame, AFileThatCannotBeWrittenIsSaid) {
    // The file is written beside itself first: a directory in that place refuses it.
    std::filesystem::create_directory(dir.Path() + "/save/config.ini.tmp");
    const JsonValue notice = RunTo(kNoticeUp, kKeys);
    EXPECT_EQ(DumpText(notice, "window.lines.0"), Utf8(u8"設定を保存できませんでした（今回のみ有効）"));
    EXPECT_EQ(DumpNumber(notice, "config.open"), 1);

    const JsonValue closed = RunTo(kNoticeClosed, kKeysAndClose);
    EXPECT_EQ(DumpNumber(closed, "config.open"), 0);
    EXPECT_EQ(DumpNumber(closed, "settings.bgmVolume"), 95);
    EXPECT_EQ(DumpNumber(closed, "settings.keyAssign.jump"), 3);
    EXPECT_EQ(dir.Read("save/config.ini"), kPlayersFile);
}

}  // namespace
