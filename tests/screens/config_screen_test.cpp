// The configuration window: the volume's steps, the capture of a button for an action, decide
// given to another button, the cursor's wrap, and the settings file it writes, which the start-up
// reads back and which keeps whatever else the file held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "../support/alloc_counter.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "screens/config_screen.h"
#include "screens/screen_state.h"
#include "world/world_state.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr int kNone = 0;
constexpr int kZoomFrameCount = 16;
constexpr int kGlideFrames = 8;
constexpr int kRowVolume = 1;
constexpr int kRowDecide = 2;
constexpr int kRowSave = 11;
constexpr int kRowCount = 12;
constexpr int kFirstRowY = 112;
constexpr int kRowPitch = 22;

constexpr int Button(int index) { return 1 << (kButtonBitBase + index); }

// With the keys before any file is read: Z (0) decides, X (1) cancels.
constexpr int kDecide = Button(0);
constexpr int kCancel = Button(1);

// The window open over the title in a game directory with the built pictures and sounds.
class ConfigWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "save");
        baseDirectory.Assign(dir.Path().c_str());
        static const bool soundsLoaded = (LoadSoundCatalogue(), true);
        (void)soundsLoaded;
        DefaultSettings();
        gameSettings.bgmVolume = 50;
        decideHeld = 0;
        cancelHeld = 0;
        quitRequested = 0;
        progress.saveSlot = kConfigSubScreen;
        boxPhase = 0;
        boxFrame = 0;
        for (int f = 0; f < kZoomFrameCount; ++f) Frame(kNone);
    }
    void TearDown() override { quitRequested = 0; }

    // One frame with this input word held, its actions mapped as the game maps them.
    static void Frame(int word) {
        MapInput(word);
        ClearTarget();
        ConfigFrame();
    }
    // A press of one frame and its release.
    static void Press(int word) {
        Frame(word);
        Frame(kNone);
    }
    static void Place(int row) {
        boxCursor.index = row;
        boxCursor.y = kFirstRowY + kRowPitch * row;
        boxCursor.moving = 0;
    }
    // Whether the sound started during `frames`.
    template <typename F>
    static bool Sounds(int sound, F frames) {
        StopSound(sound);
        frames();
        return IsSoundPlaying(sound) == 1;
    }
    std::string ConfigFile() const { return dir.Read("save/config.ini"); }

    TempDir dir;
};

TEST_F(ConfigWindow, OpensOnTheFirstRowAfterItsZoom) {
    EXPECT_EQ(boxPhase, 1);
    EXPECT_EQ(boxCursor.index, 0);
    EXPECT_EQ(boxCursor.y, kFirstRowY);
    EXPECT_NE(windowFrame, kNoHandle);
    EXPECT_NE(windowBack, kNoHandle);
}

// Steps of 5 in the middle and of 1 near both ends, within 0..100.
TEST_F(ConfigWindow, TheVolumeStepsByFiveInTheMiddleAndByOneNearTheEnds) {
    struct Case {
        int from;
        int button;
        int to;
    };
    const Case cases[] = {
        {95, kDecide, 96}, {96, kCancel, 95}, {95, kCancel, 90}, {5, kCancel, 4}, {0, kCancel, 0},
        {100, kDecide, 100}, {94, kDecide, 99}, {4, kDecide, 5}, {5, kDecide, 10}, {6, kCancel, 1},
        // A volume the settings never give steps from the nearer end, without overflowing.
        {2147483647, kDecide, 100}, {-2147483647 - 1, kCancel, 0}, {150, kCancel, 99}, {-3, kDecide, 1},
    };
    Place(kRowVolume);
    for (const Case& c : cases) {
        gameSettings.bgmVolume = c.from;
        EXPECT_TRUE(Sounds(seOk, [&] { Press(c.button); })) << c.from;
        EXPECT_EQ(gameSettings.bgmVolume, c.to) << c.from << (c.button == kDecide ? " + decide" : " - cancel");
    }

    // From 0 all the way up and back down, through the same values.
    const std::vector<int> upFromZero = {0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60,
                                         65, 70, 75, 80, 85, 90, 95, 96, 97, 98, 99, 100};
    gameSettings.bgmVolume = 0;
    std::vector<int> up = {0};
    while (gameSettings.bgmVolume < 100) {
        Press(kDecide);
        up.push_back(gameSettings.bgmVolume);
    }
    EXPECT_EQ(up, upFromZero);
    std::vector<int> down = {100};
    while (gameSettings.bgmVolume > 0) {
        Press(kCancel);
        down.insert(down.begin(), gameSettings.bgmVolume);
    }
    EXPECT_EQ(down, upFromZero);
}

// Every held button is tested from the lowest up, so the highest held wins; se_ok only when the
// shown button changes. Decide and cancel are buttons like any other on these rows.
TEST_F(ConfigWindow, AKeyRowTakesTheHighestHeldButton) {
    struct Case {
        const char* what;
        int row;
        int KeyAssign::*action;
        int before;
        int held;
        int after;
        bool sounds;
    };
    const Case cases[] = {
        {"jump, C and W held", 4, &KeyAssign::jump, 0, Button(2) | Button(7), 7, true},
        {"jump, W held again", 4, &KeyAssign::jump, 7, Button(7), 7, false},
        {"menu, Z, X and Space held", 10, &KeyAssign::menu, 6, Button(0) | Button(1) | Button(9), 9, true},
        {"shot, nothing held", 5, &KeyAssign::shot, 1, kNone, 1, false},
        {"cancel, its own X and Escape", 3, &KeyAssign::cancel, 1, Button(1) | Button(8), 8, true},
        {"down hold, a direction is no button", 9, &KeyAssign::downHold, 5, kInputDown | kInputUp, 5, false},
    };
    for (const Case& c : cases) {
        Place(c.row);
        gameSettings.keyAssign.*c.action = c.before;
        const bool sounded = Sounds(seOk, [&] { Frame(c.held); });
        EXPECT_EQ(gameSettings.keyAssign.*c.action, c.after) << c.what;
        EXPECT_EQ(sounded, c.sounds) << c.what;
        Place(c.row);
        Frame(kNone);
    }
}

// Decide pressed on its own row stays decide without a sound; another button becomes decide at
// once, and "設定保存" then answers only to it.
TEST_F(ConfigWindow, DecideGivenToAnotherButtonIsTheOneThatSaves) {
    Place(kRowDecide);
    EXPECT_FALSE(Sounds(seOk, [] { Press(kDecide); }));
    EXPECT_EQ(gameSettings.keyAssign.decide, 0);
    EXPECT_TRUE(Sounds(seOk, [] { Press(Button(3)); }));
    EXPECT_EQ(gameSettings.keyAssign.decide, 3);

    Place(kRowSave);
    Press(kDecide);
    EXPECT_EQ(boxPhase, 1) << "Z no longer decides";
    EXPECT_FALSE(dir.Exists("save/config.ini"));
    Press(Button(3));
    EXPECT_EQ(boxPhase, 2) << "A does";
    EXPECT_TRUE(dir.Exists("save/config.ini"));
}

// Up on the first row glides to "設定保存" in steps of (354 - 112) / 7 = 34 and snaps on the eighth
// frame; the wrap back and a plain move work the same way, and a row acts in the frame of a move.
TEST_F(ConfigWindow, TheCursorGlidesAndWraps) {
    struct Case {
        const char* what;
        int from;
        int input;
        int to;
        int step;
        int ys[kGlideFrames];
    };
    const Case cases[] = {
        {"Up on the first row", 0, kInputUp, 11, 34, {146, 180, 214, 248, 282, 316, 350, 354}},
        {"Down on the last row", 11, kInputDown, 0, -34, {320, 286, 252, 218, 184, 150, 116, 112}},
        {"Down with decide on the volume", 1, kInputDown | kDecide, 2, 3, {137, 140, 143, 146, 149, 152, 155, 156}},
    };
    for (const Case& c : cases) {
        Place(c.from);
        gameSettings.bgmVolume = 50;
        const int fromY = boxCursor.y;
        EXPECT_TRUE(Sounds(seSelect, [&] { Frame(c.input); })) << c.what;
        EXPECT_EQ(boxCursor.index, c.to) << c.what;
        EXPECT_EQ(boxCursor.step, c.step) << c.what;
        EXPECT_EQ(boxCursor.y, fromY) << c.what << ": drawn at its old place in the frame of the press";
        for (int f = 0; f < kGlideFrames; ++f) {
            Frame(kNone);
            EXPECT_EQ(boxCursor.y, c.ys[f]) << c.what << ", frame " << f + 1;
        }
        EXPECT_EQ(boxCursor.moving, 0) << c.what;
        EXPECT_EQ(gameSettings.bgmVolume, c.from == kRowVolume ? 55 : 50) << c.what;
    }
}

// Decide on the screen mode only changes the setting; the window is the same window until the
// next start.
TEST_F(ConfigWindow, TheScreenModeToggles) {
    const int cases[][2] = {{1, 0}, {0, 1}, {2, 1}};
    for (const auto& c : cases) {
        Place(0);
        gameSettings.windowed = c[0];
        Press(kDecide);
        EXPECT_EQ(gameSettings.windowed, c[1]) << "from " << c[0];
    }
}

// "設定保存" writes the twelve keys, which the start-up then reads back as they were set, and
// keeps the file's comments, other sections and keys it does not write (the vsync key among them).
TEST_F(ConfigWindow, TheSavedFileIsReadBackAtTheNextStart) {
    dir.Write("save/config.ini",
              "; written by hand\r\n[Window]\r\nx=10\r\n[Config]\r\n垂直同期=1\r\nBGMボリューム=50\r\n[Other]\r\nkeep=yes\r\n");
    GameSettings chosen = {};
    chosen.windowed = 0;
    chosen.bgmVolume = 85;
    chosen.keyAssign = KeyAssign{0, 9, 2, 1, 3, 4, 5, 6, 8};
    chosen.noAccelerator = 1;
    gameSettings = chosen;
    Place(kRowSave);
    Frame(kDecide);
    EXPECT_EQ(boxPhase, 2);

    const std::string file = ConfigFile();
    for (const char* kept : {"; written by hand", "[Window]", "x=10", "[Other]", "keep=yes", "垂直同期=1"}) {
        EXPECT_NE(file.find(kept), std::string::npos) << kept;
    }
    DefaultSettings();
    ReadSettings();
    EXPECT_EQ(gameSettings.windowed, 0);
    EXPECT_EQ(gameSettings.bgmVolume, 85);
    EXPECT_EQ(gameSettings.noAccelerator, 1);
    EXPECT_EQ(gameSettings.vsync, 1);
    const int* read = &gameSettings.keyAssign.decide;
    const int* set = &chosen.keyAssign.decide;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(read[i], set[i]) << "action " << i;

    // A fresh file lists the keys in the order they are written.
    std::filesystem::remove(dir.Path() + "/save/config.ini");
    ASSERT_EQ(WriteConfigFile(), 1);
    const std::string fresh = ConfigFile();
    size_t last = 0;
    for (const char* key : {"[Config]", "スクリーンモード=1", "BGMボリューム=85", "決定=0", "キャンセル=9", "ジャンプ=2",
                            "ショット=1", "ショットチェンジ=3", "シールド=4", "上方向ホールド=5", "下方向ホールド=6",
                            "メニュー表示=8", "3Dアクセラレータを使用しない=1"}) {
        const size_t at = fresh.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key;
        last = at;
    }
}

// A file that cannot be written leaves the settings in effect for this run and the window closes
// all the same.
TEST_F(ConfigWindow, AFailedWriteKeepsTheSettingsForThisRun) {
    std::filesystem::remove(dir.Path() + "/save");
    EXPECT_EQ(WriteConfigFile(), 0);
    gameSettings.bgmVolume = 35;
    gameSettings.keyAssign.jump = 7;
    Place(kRowSave);
    // The notice cannot wait for a press here: the program is quitting.
    quitRequested = 1;
    Frame(kDecide);
    EXPECT_EQ(boxPhase, 2);
    EXPECT_EQ(gameSettings.bgmVolume, 35);
    EXPECT_EQ(gameSettings.keyAssign.jump, 7);
    EXPECT_FALSE(dir.Exists("save/config.ini"));
}

// The closing zoom hands the title its menu back and lets the window's pictures go.
TEST_F(ConfigWindow, ClosingGivesTheMenuBack) {
    Place(kRowSave);
    Frame(kDecide);
    for (int f = 0; f < kZoomFrameCount - 1; ++f) Frame(kNone);
    EXPECT_EQ(progress.saveSlot, kConfigSubScreen);
    Frame(kNone);
    EXPECT_EQ(progress.saveSlot, 0);
    EXPECT_EQ(boxPhase, 0);
    EXPECT_EQ(windowFrame, kNoHandle);
    EXPECT_EQ(windowBack, kNoHandle);
}

// The window is redrawn every frame from texts rendered once: after a first round of the cursor
// through every row, the next round allocates nothing.
TEST_F(ConfigWindow, EditingFramesAllocateNothing) {
    const auto round = [] {
        for (int move = 0; move < kRowCount; ++move) {
            Frame(kInputDown);
            for (int f = 0; f < kGlideFrames; ++f) Frame(kNone);
        }
    };
    round();
    EXPECT_EQ(boxCursor.index, 0);
    EXPECT_EQ(AllocationsIn(round), 0);
}

// The value texts: the button counted from 1 and "ボタン" for the actions, the volume above row 9;
// a button the settings never give is shown one more all the same, without overflowing.
TEST(ConfigValueText, ShowsButtonsFromOneAndTheVolume) {
    DefaultSettings();
    gameSettings.bgmVolume = 7;
    gameSettings.keyAssign.menu = 9;
    gameSettings.keyAssign.jump = 2147483647;
    gameSettings.keyAssign.shot = -2147483647 - 1;
    struct Case {
        int row;
        const char* text;
    };
    const Case cases[] = {{0, "1ボタン"},  {1, "2ボタン"}, {8, "10ボタン"}, {10, "7"},
                          {11, "7"},       {9, ""},       {-1, ""},        {2, "2147483648ボタン"},
                          {3, "-2147483647ボタン"}};
    char text[32];
    for (const Case& c : cases) {
        ConfigValueText(c.row, text, sizeof text);
        EXPECT_STREQ(text, c.text) << "row " << c.row;
    }
}

}  // namespace
