// The home: healing on entry, the menu's cursor, and each way out of it (the save and its notice,
// the tutorial dungeon, the title, leaving), with cancel leaving from every wait.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "core/core_state.h"
#include "../support/alloc_counter.h"
#include "field/field_state.h"
#include "field/new_game.h"
#include "nested_loop_fixture.h"
#include "platform/platform.h"
#include "screens/home.h"
#include "screens/question.h"
#include "screens/screen_state.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

constexpr int kNone = 0;
constexpr int kBoth = kInputUp | kInputDown;
constexpr int kGlideFrames = 9;   // eight steps and the snap
constexpr int kSlot = 2;
constexpr int kFadeFrames = 17;   // CrossFade of kind 1: sixteen blends and the end picture

// A question asked in a home frame: Z on いいえ, or Down to はい and Z there. It has closed
// kZoomFrames frames after the answer; a notice after it waits from kNoticeWait on.
constexpr int kAnswer = kFirstWait + 10;
constexpr int kNoticeWait = kAnswer + 2 * kZoomFrames + 1;
const KeyPlan kSayNo = {{kAnswer, "Z"}, {kAnswer + 1, "-"}};
const KeyPlan kSayYes = {{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kAnswer, "Z"}, {kAnswer + 1, "-"}};

class Home : public NestedLoopTest {
protected:
    // A new game in slot 2, hurt, in the field of the surface, about to go in.
    void SetUp() override {
        NestedLoopTest::SetUp();
        ResetProgress();
        progress.saveSlot = kSlot;
        progress.lifePoints = 3;
        progress.magicPoints = 1.5;
        mapName.Assign("Home_01");
        player.x = 300;
        player.y = 352;
        scene = kSceneField;
        eventType = kEventHome;
        enemyBarTimer = 40;
        transitionRequest = 0;
        deferTransition = 0;
        Plan({});
        EnterHome();
        transitionRequest = 0;
        deferTransition = 0;
    }

    // One frame of the home with these directions held and decide or cancel pressed.
    void Frame(int input, int decide = 0, int cancel = 0) {
        inputWord = input;
        action = Actions{};
        action.decide = decide;
        action.cancel = cancel;
        ClearTarget();
        HomeFrame();
    }

    void SelectEntry(int index) {
        homeCursor.index = index;
        homeCursor.y = 162 + 40 * index;
    }

    bool SaveExists() const { return std::filesystem::exists(dir.Path() + "/save/SaveData02.sav"); }
};

TEST_F(Home, EnteringHealsAndShowsTheHome) {
    EXPECT_EQ(progress.lifePoints, progress.maxLifePoints);
    EXPECT_EQ(progress.magicPoints, progress.maxMagicPoints);
    EXPECT_EQ(eventType, kEventNone);
    EXPECT_EQ(enemyBarTimer, 0);
    EXPECT_EQ(scene, kSceneHome);
    EXPECT_EQ(homeCursor.index, 0);
    EXPECT_EQ(homeCursor.x, 124);
    EXPECT_EQ(homeCursor.y, 162);
    EXPECT_EQ(homeCursor.moving, 0);
}

TEST_F(Home, EnteringSwitchesToTheHomeAfterThisPass) {
    scene = kSceneField;
    EnterHome();
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_NE(ReadPixel(screenPicture, 320, 20) & 0xFFFFFF, 0u) << "the room is drawn";
}

// Leaving at once still leaves healed.
TEST_F(Home, CancelLeavesForTheFieldHealed) {
    player.jumpLatch = 0;
    Frame(kNone, 0, 1);
    EXPECT_EQ(scene, kSceneField);
    EXPECT_EQ(progress.lifePoints, progress.maxLifePoints);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(player.jumpLatch, 1);
}

// The immediate glide: the first step in the frame of the press, five pixels a frame to the
// neighbour, fifteen on a wrap, the snap on the ninth frame. Down wins over Up.
TEST_F(Home, TheCursorMovesAndWraps) {
    struct Case {
        const char* what;
        int from;
        int input;
        int to;
        int stepY;
    };
    const Case cases[] = {
        {"Down to the tutorial", 0, kInputDown, 1, 5},
        {"Up to the tutorial", 2, kInputUp, 1, -5},
        {"Up on セーブする wraps to 家を出る", 0, kInputUp, 3, 15},
        {"Down on 家を出る wraps to セーブする", 3, kInputDown, 0, -15},
        {"Up and Down held: Down wins", 1, kBoth, 2, 5},
    };
    for (const Case& c : cases) {
        SelectEntry(c.from);
        const int fromY = homeCursor.y;
        Frame(c.input);
        EXPECT_EQ(homeCursor.index, c.to) << c.what;
        EXPECT_EQ(homeCursor.y, fromY + c.stepY) << c.what << ": the first step comes with the press";
        // Neither a direction nor decide counts while it glides; decide would count again in
        // the frame of the snap, which ends the glide before decide is read.
        for (int f = 1; f < kGlideFrames; ++f) {
            EXPECT_EQ(homeCursor.moving, 1) << c.what << ", frame " << f;
            Frame(c.input, f + 1 < kGlideFrames ? 1 : 0, 0);
        }
        EXPECT_EQ(homeCursor.moving, 0) << c.what;
        EXPECT_EQ(homeCursor.y, 162 + 40 * c.to) << c.what;
        EXPECT_EQ(homeCursor.index, c.to) << c.what;
        EXPECT_EQ(scene, kSceneHome) << c.what;
    }
}

// 家を出る leaves at once with the decide sound, without a question: only the fade is shown.
TEST_F(Home, DecideOnLeaveLeavesWithoutAQuestion) {
    SelectEntry(3);
    int okPlaying = -1;
    int styleSeen = -2;
    Plan({}, 1, [&] {
        okPlaying = IsSoundPlaying(seOk);
        styleSeen = windowStyle;
    });
    Frame(kNone, 1);
    EXPECT_EQ(scene, kSceneField);
    EXPECT_EQ(okPlaying, 1);
    EXPECT_EQ(styleSeen, kNoWindow);
    EXPECT_EQ(FramesSincePlan(), kFadeFrames) << "the fade to the HUD, nothing else";
}

// いいえ keeps the player at home; cancel in the question leaves for the field.
TEST_F(Home, NoStaysCancelLeaves) {
    struct Case {
        const char* what;
        int entry;
        KeyPlan keys;
        int sceneAfter;
    };
    const Case cases[] = {
        {"no to the save", 0, kSayNo, kSceneHome},
        {"no to the tutorial", 1, kSayNo, kSceneHome},
        {"no to the title", 2, kSayNo, kSceneHome},
        {"cancel in the save question", 0, {{kAnswer, "X"}}, kSceneField},
        {"cancel on はい of the title question", 2, {{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kAnswer, "X"}}, kSceneField},
    };
    for (const Case& c : cases) {
        scene = kSceneHome;
        SelectEntry(c.entry);
        Plan(c.keys);
        Frame(kNone, 1);
        EXPECT_EQ(scene, c.sceneAfter) << c.what;
        EXPECT_FALSE(SaveExists()) << c.what;
        EXPECT_STREQ(mapName.Text(), "Home_01") << c.what;
    }
}

// Yes to the save writes the slot and says so; the notice closes back to the home with decide,
// and to the field with cancel. A save that cannot be written says that instead.
TEST_F(Home, SavingWritesTheSlotAndSaysSo) {
    struct Case {
        const char* what;
        bool writable;
        const char* closeKey;
        const char* notice;
        int sceneAfter;
    };
    const Case cases[] = {
        {"the slot cannot be written", false, "Z", "セーブできませんでした。", kSceneHome},
        {"decide closes the notice", true, "Z", "セーブ完了しました。", kSceneHome},
        {"cancel closes the notice and leaves", true, "X", "セーブ完了しました。", kSceneField},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.Path() + "/save");
        if (c.writable) {
            std::filesystem::create_directory(dir.Path() + "/save");
        } else {
            dir.Write("save", "a file where the directory should be");
        }
        scene = kSceneHome;
        SelectEntry(0);
        std::string shown;
        KeyPlan keys = kSayYes;
        keys.push_back({kNoticeWait + 1, c.closeKey});
        keys.push_back({kNoticeWait + 2, "-"});
        Plan(keys, kNoticeWait, [&] { shown = windowLineCount > 0 ? windowLines[0].Text() : ""; });
        Frame(kNone, 1);
        EXPECT_EQ(shown, c.notice) << c.what;
        EXPECT_EQ(scene, c.sceneAfter) << c.what;
        EXPECT_EQ(SaveExists() && std::filesystem::is_regular_file(dir.Path() + "/save/SaveData02.sav"), c.writable) << c.what;
    }
    const int maxLife = progress.maxLifePoints;
    progress.maxLifePoints = 1;
    EXPECT_EQ(LoadGame(kSlot), 1);
    EXPECT_EQ(progress.maxLifePoints, maxLife) << "the slot holds the game as it was saved";
}

// The tutorial dungeon: the practice map with the player a little left of a new game's start,
// fading in from white; the title: the title scene.
TEST_F(Home, YesGoesToTheTutorialOrTheTitle) {
    SelectEntry(1);
    player.airborne = 1;
    player.vx = 3.0;
    player.shotLatch = player.jumpLatch = player.changeLatch = player.shieldLatch = 0;
    Plan(kSayYes);
    Frame(kNone, 1);
    EXPECT_EQ(scene, kSceneField);
    EXPECT_STREQ(mapName.Text(), "Practice_01");
    EXPECT_EQ(player.x, 112);
    EXPECT_EQ(player.y, 192);
    EXPECT_EQ(player.fx, 112.0);
    EXPECT_EQ(player.fy, 192.0);
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.vx, 0.0);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(player.shotLatch + player.jumpLatch + player.changeLatch + player.shieldLatch, 4);
    EXPECT_EQ(ReadPixel(backdropCopy, 320, 240) & 0xFFFFFF, 0xFFFFFFu) << "the field fades in from white";

    scene = kSceneHome;
    SelectEntry(2);
    Plan(kSayYes);
    Frame(kNone, 1);
    EXPECT_EQ(scene, kSceneTitle);
}

// Escape during the question goes to the title, and the home does nothing more in that frame.
TEST_F(Home, EscapeDuringTheQuestionStopsTheFrame) {
    SelectEntry(0);
    Plan({{kFirstWait + 2, "Esc"}});
    Frame(kNone, 1);
    EXPECT_EQ(scene, kSceneTitle);
    EXPECT_FALSE(SaveExists());
    EXPECT_EQ(FramesSincePlan(), kFirstWait + 1) << "no fade to the field";
}

// The frames of a question's wait allocate nothing.
TEST_F(Home, AQuestionsWaitAllocatesNothing) {
    bool stopped = false;
    Plan(kSayNo, kFirstWait + 1, [&] {
        ResetAllocationCounts();
        CountAllocations(true);
        LookAgainAt(kAnswer - 1, [&] {
            CountAllocations(false);
            stopped = true;
        });
    });
    EXPECT_EQ(YesNoQuestion("?"), kAnswerNo);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(CountedAllocations().Total(), 0);
}

// A home frame, moving or standing, allocates nothing once its texts have been drawn once.
TEST_F(Home, AFrameAllocatesNothing) {
    // The first round through the menu renders each text once into the text cache.
    auto round = [this] {
        for (int f = 0; f < 40; ++f) Frame(f % 10 < 5 ? kInputDown : kNone);
    };
    // No text of the game's own is made anew in either round.
    ResetAllocationCounts();
    CountAllocations(true);
    round();
    const int firstRoundStrings = CountedAllocations().strings;
    ResetAllocationCounts();
    round();
    CountAllocations(false);
    EXPECT_EQ(CountedAllocations().news, 0);
    EXPECT_EQ(CountedAllocations().strings + firstRoundStrings, 0);
    EXPECT_EQ(scene, kSceneHome);
}

}  // namespace
