// The ending: decide from the 41st frame of the first and the last picture, the five pictures
// between moving on by themselves, each page showing its own picture, and the save and the title
// after the last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "../support/headless.h"
#include "../support/alloc_counter.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "screens/ending.h"
#include "screens/screen_state.h"
#include "world/save_data.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr int kLastPage = 6;
constexpr int kGuardFrames = 40;
constexpr int kPageFrames = 300;
constexpr int kSamplePitch = 16;

// The ending entered the way the fourth stone enters it, in a game directory with the built
// pictures and sounds and a save directory of its own.
class Ending : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "save");
        baseDirectory.Assign(dir.Path().c_str());
        RemakeOffscreen(backdropCopy);
        RemakeOffscreen(frameCapture);
        Enter();
    }
    void TearDown() override { quitRequested = 0; }

    // A fresh ending with no saves on disk.
    void Enter() {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() + "/save")) {
            std::filesystem::remove(entry.path());
        }
        ResetProgress();
        progress.saveSlot = 2;
        scene = kSceneEnding;
        BeginEnding();
    }

    void Frame(int decide) {
        inputWord = 0;
        action = Actions{};
        action.decide = decide;
        ClearTarget();
        EndingFrame();
    }
    // Puts the ending on a page, with the picture that page shows, as if it had just faded in.
    void StartPage(int page) {
        for (int p = 0; p < page; ++p) {
            endingFrames = kPageFrames;
            Frame(1);
        }
        ASSERT_EQ(endingPage, page);
        ASSERT_EQ(endingFrames, 0);
        transitionRequest = 0;
        deferTransition = 0;
        for (int* latch : {&player.shotLatch, &player.jumpLatch, &player.changeLatch, &player.shieldLatch}) *latch = 0;
    }
    // The picture drawn in the last frame is the page's own file.
    static bool ShowsPicture(int page) {
        const std::string file = std::string(HOSHINAGI_GAME_DIR) + "/data/bg_ending_0" + std::to_string(page + 1) + ".png";
        const int picture = LoadImage(file.c_str(), 0);
        bool same = picture != kNoHandle;
        for (int y = 0; y < kScreenHeight && same; y += kSamplePitch) {
            for (int x = 0; x < kScreenWidth && same; x += kSamplePitch) {
                same = ReadPixel(picture, x, y) == ReadPixel(kBackBuffer, x, y);
            }
        }
        DeleteImage(picture);
        return same;
    }
    static void ExpectLatched(const std::string& what) {
        for (int latch : {player.shotLatch, player.jumpLatch, player.changeLatch, player.shieldLatch}) {
            EXPECT_EQ(latch, 1) << what;
        }
    }

    TempDir dir;
};

// Decide during the first 40 frames of picture 01 or 07 is ignored; from the 41st on it acts at once.
TEST_F(Ending, DecideCountsFromThe41stFrameOfTheFirstAndTheLastPicture) {
    struct Case {
        int page;
        int pressAt;    // the picture's frame, counted from 1
        bool acts;
    };
    const Case cases[] = {{0, 1, false}, {0, kGuardFrames, false}, {0, kGuardFrames + 1, true},
                          {kLastPage, kGuardFrames, false}, {kLastPage, kGuardFrames + 1, true}};
    for (const Case& c : cases) {
        const std::string what = "page " + std::to_string(c.page) + ", decide on frame " + std::to_string(c.pressAt);
        Enter();
        StartPage(c.page);
        for (int f = 1; f < c.pressAt; ++f) Frame(0);
        Frame(1);
        if (!c.acts) {
            EXPECT_EQ(endingPage, c.page) << what;
            EXPECT_EQ(endingFrames, c.pressAt) << what;
            EXPECT_EQ(scene, kSceneEnding) << what;
            continue;
        }
        if (c.page == kLastPage) {
            EXPECT_EQ(scene, kSceneTitle) << what;
            continue;
        }
        EXPECT_EQ(endingPage, c.page + 1) << what;
        EXPECT_EQ(endingFrames, 0) << what;
        EXPECT_EQ(transitionRequest, 1) << what << ": the next picture fades in from black";
        EXPECT_EQ(deferTransition, 1) << what;
        ExpectLatched(what);
    }
}

// Pictures 02 to 06 take no decide and stay 300 frames, moving on in the 301st.
TEST_F(Ending, ThePicturesBetweenMoveOnByThemselves) {
    for (int page = 1; page < kLastPage; ++page) {
        const std::string what = "page " + std::to_string(page);
        Enter();
        StartPage(page);
        for (int f = 1; f <= kPageFrames; ++f) Frame(1);
        EXPECT_EQ(endingPage, page) << what << ": decide held through 300 frames";
        EXPECT_EQ(endingFrames, kPageFrames) << what;
        Frame(0);
        EXPECT_EQ(endingPage, page + 1) << what;
        EXPECT_EQ(endingFrames, 0) << what;
        EXPECT_EQ(transitionRequest, 1) << what;
        EXPECT_EQ(deferTransition, 1) << what;
        ExpectLatched(what);
    }
}

// Page p shows bg_ending_0(p + 1), whole and opaque.
TEST_F(Ending, EachPageShowsItsOwnPicture) {
    for (int page = 0; page <= kLastPage; ++page) {
        if (page > 0) {
            endingFrames = kPageFrames;
            Frame(1);
        }
        ASSERT_EQ(endingPage, page);
        Frame(0);
        EXPECT_TRUE(ShowsPicture(page)) << "page " << page;
    }
}

// The frames of a picture only draw it.
TEST_F(Ending, APicturesFramesAllocateNothing) {
    StartPage(1);
    Frame(0);
    EXPECT_EQ(AllocationsIn([this] {
                  for (int f = 0; f < kPageFrames - 1; ++f) Frame(1);
              }),
              0);
    EXPECT_EQ(endingPage, 1);
}

// After the last decide the slot in use holds the finished game and the title's label shows its
// maximum LP; a game started from the developer's start file has no slot and writes none.
TEST_F(Ending, TheEndIsSavedIntoTheSlotInUseAndTheTitleShowsIt) {
    struct Case {
        const char* what;
        int slot;
        const char* label;   // the slot labels of the title after it
        const char* file;    // the save file written, or nullptr
    };
    const Case cases[] = {
        {"slot 2", 2, "データ2 [LIFE:208]", "save/SaveData02.sav"},
        {"slot 3", 3, "データ3 [LIFE:208]", "save/SaveData03.sav"},
        {"a debug start", -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Enter();
        StartPage(kLastPage);
        progress.saveSlot = c.slot;
        progress.maxLifePoints = 208;
        for (int stone = kItemFireRuby; stone <= kItemEarthDiamond; ++stone) progress.eventItems[stone] = 1;
        endingFrames = kGuardFrames;
        Frame(1);

        EXPECT_EQ(scene, kSceneTitle) << c.what;
        EXPECT_EQ(endingPage, 0) << c.what;
        EXPECT_EQ(endingFrames, 0) << c.what;
        EXPECT_EQ(boxPhase, 0) << c.what;
        EXPECT_EQ(slotChoice, 0) << c.what;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() + "/save")) {
            files += entry.path().extension() == ".sav";
        }
        EXPECT_EQ(files, c.file ? 1 : 0) << c.what;
        if (!c.file) continue;
        EXPECT_EQ(dir.Read(c.file).size(), static_cast<size_t>(kSaveFileBytes)) << c.what;
        EXPECT_STREQ(slotLabels[c.slot - 1].Text(), c.label) << c.what;
        ResetProgress();
        ASSERT_EQ(LoadGame(c.slot), 1) << c.what;
        EXPECT_EQ(progress.eventItems[kItemEarthDiamond], 1) << c.what;
    }
}

}  // namespace
