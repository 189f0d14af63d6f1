// The yes/no question, the notice and the way back to the field: what each answer gives, what the
// window shows while it waits, and how quitting or Escape cut a wait short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "field/field_state.h"
#include "nested_loop_fixture.h"
#include "platform/platform.h"
#include "screens/question.h"
#include "screens/return_to_field.h"
#include "world/message_window.h"
#include "world/world_state.h"

namespace {

constexpr const char* kQuestion = "現在の状況をセーブしますか？";
constexpr const char* kNotice = "セーブ完了しました。";
constexpr int kCursorX = 96;
constexpr int kCursorWidth = 40;
constexpr unsigned kRgb = 0xFFFFFF;
constexpr unsigned kWhite = 0xFFFFFF;

// The first frame after kFirstWait: a press there is seen as one.
constexpr int kPress = kFirstWait + 1;
// Eight frames of gliding from kFirstWait on leave the cursor on はい.
constexpr int kOnYes = kFirstWait + 8;

struct Seen {
    bool taken = false;
    int style = kNoWindow;
    std::vector<std::string> lines;
    int cursorY = -1;            // the cursor picture's top row
    int textLeft = kScreenWidth;  // white text pixels of the notice's row
    int textRight = -1;
    int selectPlaying = 0;
    int okPlaying = 0;
};

// Rows at the top of the cursor picture that show nothing.
int CursorClearRows() {
    for (int y = 0; y < kCursorWidth; ++y) {
        for (int x = 0; x < kCursorWidth; ++x) {
            if (ReadPixel(stCursor1, x, y) >> 24) return y;
        }
    }
    return 0;
}

// The top row of the cursor picture, from the first row beside the answers where the frame
// differs from the question's picture without the cursor.
int CursorTop() {
    for (int y = 226; y < 290; ++y) {
        for (int x = kCursorX; x < kCursorX + kCursorWidth; ++x) {
            if ((ReadPixel(kBackBuffer, x, y) & kRgb) != (ReadPixel(backdropCopy, x, y) & kRgb)) return y - CursorClearRows();
        }
    }
    return -1;
}

class Question : public NestedLoopTest {
protected:
    // The screen under the question: plain blue, so the window and what is drawn on it stand out.
    void SetUp() override {
        NestedLoopTest::SetUp();
        scene = kSceneHome;
        ClearTarget();
        DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(0, 0, 160), 1);
        for (int sound : {seOk, seSelect}) StopSound(sound);
    }

    std::function<void()> Record() {
        return [this] {
            seen.taken = true;
            seen.style = windowStyle;
            seen.lines.clear();
            for (int i = 0; i < windowLineCount; ++i) seen.lines.push_back(windowLines[i].Text());
            seen.cursorY = CursorTop();
            seen.selectPlaying = IsSoundPlaying(seSelect);
            seen.okPlaying = IsSoundPlaying(seOk);
            for (int y = 230; y < 250; ++y) {
                for (int x = 96; x < 544; ++x) {
                    if ((ReadPixel(kBackBuffer, x, y) & kRgb) != kWhite) continue;
                    if (x < seen.textLeft) seen.textLeft = x;
                    if (x > seen.textRight) seen.textRight = x;
                }
            }
        };
    }

    Seen seen;
};

TEST_F(Question, EachWayOfAnsweringGivesItsAnswer) {
    struct Case {
        const char* what;
        KeyPlan keys;
        int answer;
        int cancelAfter;
    };
    const Case cases[] = {
        {"decide at once: the cursor starts on いいえ", {{kPress, "Z"}}, kAnswerNo, 0},
        {"Down, then decide on はい", {{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kOnYes + 2, "Z"}}, kAnswerYes, 0},
        {"Up moves to はい as well", {{kFirstWait, "Up"}, {kFirstWait + 1, "-"}, {kOnYes + 2, "Z"}}, kAnswerYes, 0},
        {"Down twice comes back to いいえ",
         {{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kOnYes + 1, "Down"}, {kOnYes + 2, "-"}, {kOnYes + 12, "Z"}},
         kAnswerNo, 0},
        {"decide six steps into the glide, near はい", {{kFirstWait, "Down"}, {kFirstWait + 5, "Z"}}, kAnswerYes, 0},
        {"decide two steps into the glide, still near いいえ", {{kFirstWait, "Down"}, {kFirstWait + 1, "Z"}}, kAnswerNo, 0},
        {"cancel answers no and stays set", {{kPress, "X"}}, kAnswerNo, 1},
        {"cancel pressed as the window opened counts", {{kFirstWait, "X"}}, kAnswerNo, 1},
        {"cancel on はい answers no", {{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kOnYes + 2, "X"}}, kAnswerNo, 1},
        {"a decide held from before the question does not answer", {{1, "Z"}, {kOnYes + 5, "X"}}, kAnswerNo, 1},
    };
    for (const Case& c : cases) {
        Plan(c.keys);
        EXPECT_EQ(YesNoQuestion(kQuestion), c.answer) << c.what;
        EXPECT_EQ(action.cancel, c.cancelAfter) << c.what;
        EXPECT_EQ(windowStyle, kNoWindow) << c.what << ": the window has closed";
        EXPECT_EQ(windowFrame, kNoHandle) << c.what;
        EXPECT_EQ(scene, kSceneHome) << c.what;
    }
}

// The window of style 2 with the question in yellow and the two answers; the cursor glides by 3
// pixels a frame from いいえ (258) to はい (234), with the select sound, and decide sounds.
TEST_F(Question, TheCursorGlidesBetweenTheAnswers) {
    struct Case {
        int lookAt;
        int cursorY;
        int selectPlaying;   // -1: not looked at (the sound is short)
        int okPlaying;
    };
    constexpr int kDecide = kOnYes + 3;
    // Each frame shows the cursor where it stood before that frame's step.
    const Case cases[] = {
        {kFirstWait, 258, 1, 0}, {kFirstWait + 1, 255, 1, 0}, {kOnYes - 1, 237, -1, 0}, {kOnYes, 234, -1, 0}, {kDecide, 234, -1, 1},
    };
    for (const Case& c : cases) {
        seen = Seen{};
        Plan({{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kDecide, "Z"}}, c.lookAt, Record());
        EXPECT_EQ(YesNoQuestion(kQuestion), kAnswerYes);
        ASSERT_TRUE(seen.taken) << c.lookAt;
        EXPECT_EQ(seen.cursorY, c.cursorY) << "frame " << c.lookAt;
        if (c.selectPlaying >= 0) {
            EXPECT_EQ(seen.selectPlaying, c.selectPlaying) << "frame " << c.lookAt;
        }
        EXPECT_EQ(seen.okPlaying, c.okPlaying) << "frame " << c.lookAt;
        EXPECT_EQ(seen.style, kWindowSmallOther);
        EXPECT_EQ(seen.lines, (std::vector<std::string>{kQuestion, "はい", "いいえ"}));
    }
}

TEST_F(Question, TheNoticeShowsItsLineCentredUntilDecideOrCancel) {
    constexpr const char* kBlocks = "■■■■■";   // solid glyphs: their white spans both ends of the line
    struct Case {
        const char* key;
        int cancelAfter;
    };
    for (const Case& c : {Case{"Z", 0}, Case{"X", 1}}) {
        seen = Seen{};
        Plan({{kPress, c.key}}, kFirstWait, Record());
        EXPECT_EQ(ShowNotice(kBlocks), kAnswerYes) << c.key;
        EXPECT_EQ(FramesSincePlan(), kPress + kZoomFrames) << c.key << ": the press closes the window at once";
        EXPECT_EQ(action.cancel, c.cancelAfter) << c.key;
        EXPECT_EQ(windowStyle, kNoWindow) << c.key;
        ASSERT_TRUE(seen.taken) << c.key;
        EXPECT_EQ(seen.style, kWindowSmall) << c.key;
        EXPECT_EQ(seen.lines, std::vector<std::string>{kBlocks}) << c.key;
        ASSERT_LE(seen.textLeft, seen.textRight) << c.key << ": the line is drawn";
        EXPECT_NEAR(seen.textLeft + seen.textRight, kScreenWidth, 3) << c.key << ": centred on x 320";
    }
}

// Quitting or Escape leave the wait at once without the closing zoom: the window's pictures are
// let go and the caller is told to stop. On the title (the configuration window asks there),
// only quitting stops a wait, since Escape there quits.
TEST_F(Question, QuittingOrEscapeStopTheWait) {
    constexpr int kStopAt = kFirstWait + 3;
    struct Case {
        const char* what;
        int askedIn;
        bool escape;              // otherwise the program starts quitting in that frame
        bool notice;
        int sceneAfter;
    };
    const Case cases[] = {
        {"Escape during a question", kSceneHome, true, false, kSceneTitle},
        {"Escape during a notice", kSceneShop, true, true, kSceneTitle},
        {"quitting during a question", kSceneHome, false, false, kSceneHome},
        {"Escape on the title quits", kSceneTitle, true, true, kSceneTitle},
    };
    for (const Case& c : cases) {
        scene = c.askedIn;
        quitRequested = 0;
        if (c.escape) {
            Plan({{kStopAt, "Esc"}});
        } else {
            Plan({}, kStopAt - 1, [] { quitRequested = 1; });
        }
        const int answer = c.notice ? ShowNotice(kNotice) : YesNoQuestion(kQuestion);
        EXPECT_EQ(answer, kAnswerStopped) << c.what;
        EXPECT_EQ(FramesSincePlan(), kStopAt - 1) << c.what << ": no closing zoom";
        EXPECT_EQ(scene, c.sceneAfter) << c.what;
        EXPECT_EQ(quitRequested, c.askedIn == kSceneTitle || !c.escape ? 1 : 0) << c.what;
        EXPECT_EQ(windowStyle, kNoWindow) << c.what;
        EXPECT_EQ(windowFrame, kNoHandle) << c.what;
        EXPECT_EQ(windowBack, kNoHandle) << c.what;
    }
}

TEST_F(Question, ANoticeOnTheTitleClosesLikeAnyOther) {
    scene = kSceneTitle;
    Plan({{kPress, "Z"}});
    EXPECT_EQ(ShowNotice(kNotice), kAnswerYes);
    EXPECT_EQ(scene, kSceneTitle);
    EXPECT_EQ(quitRequested, 0);
}

// Leaving a menu screen: the screen fades to the HUD on black, which stays in backdropCopy for
// the field's fade-in, the menu's picture is let go, and the buttons are latched.
TEST_F(Question, ReturnToFieldFadesToTheHudAndLatchesTheButtons) {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(0, 0, 160), 1);
    CopyTargetToImage(0, 0, kScreenWidth, kScreenHeight, screenPicture, 1);
    player.shotLatch = player.jumpLatch = player.changeLatch = player.shieldLatch = 0;
    transitionRequest = 0;
    deferTransition = 0;
    Plan({});
    ReturnToField();
    EXPECT_EQ(scene, kSceneField);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(player.shotLatch + player.jumpLatch + player.changeLatch + player.shieldLatch, 4);
    EXPECT_EQ(ReadPixel(backdropCopy, 320, 240) & kRgb, 0u) << "faded to black";
    EXPECT_EQ(ReadPixel(screenPicture, 320, 240) & kRgb, 0u) << "the menu's picture is blank again";
    EXPECT_GT(FramesSincePlan(), 16) << "the fade is shown";
}

}  // namespace
