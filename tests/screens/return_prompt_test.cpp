// The return-to-ground prompt: the question over the field and its answers, the trip to the
// surface, the crystal's trip without a question, and the latches set whatever the answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "nested_loop_fixture.h"
#include "platform/platform.h"
#include "screens/return_prompt.h"
#include "world/message_window.h"
#include "world/world_state.h"

namespace {

constexpr const char* kQuestion = "ここから地上に戻れます。地上に戻りますか？";
constexpr int kFadeFrames = 17;       // the fade to white: sixteen blends and the end picture
constexpr int kDungeonX = 200;
constexpr int kDungeonY = 320;
// Column 15, row 11 of Home_01.
constexpr int kSurfaceX = 464;
constexpr int kSurfaceY = 352;
constexpr int kOnYes = kFirstWait + 8;

class Prompt : public NestedLoopTest {
protected:
    // A player on a return cube of the Slime dungeon, his buttons free.
    void SetUp() override {
        NestedLoopTest::SetUp();
        ResetProgress();
        mapName.Assign("Slime_01");
        ASSERT_EQ(LoadMap(), 1);
        scene = kSceneField;
        transitionRequest = 0;
        deferTransition = 0;
        for (int sound : {seOk, seSelect}) StopSound(sound);
    }

    void OnTheCube() {
        player.x = kDungeonX;
        player.y = kDungeonY;
        player.fx = kDungeonX;
        player.fy = kDungeonY;
        player.shotLatch = player.jumpLatch = player.changeLatch = player.shieldLatch = 0;
        eventType = kEventReturn;
        transitionRequest = 0;
        deferTransition = 0;
    }

    bool OnTheSurface() const { return std::string(mapName.Text()) == "Home_01" && player.x == kSurfaceX && player.y == kSurfaceY; }
};

TEST_F(Prompt, TheAnswerDecidesTheTrip) {
    struct Case {
        const char* what;
        KeyPlan keys;
        bool trip;
        int cancelAfter;
    };
    const Case cases[] = {
        {"decide at once: the cursor starts on いいえ", {{kFirstWait + 1, "Z"}}, false, 0},
        {"Down, then decide on はい", {{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kOnYes + 2, "Z"}}, true, 0},
        {"cancel answers no", {{kFirstWait + 1, "X"}}, false, 1},
        {"a decide held from the field does not answer", {{1, "Z"}, {kOnYes, "Z+Down"}, {kOnYes + 1, "Z"}, {kOnYes + 20, "X"}}, false, 1},
        // The input is read once more before the wait, so a press of the last opening frame is old.
        {"a cancel pressed as the window opened is old", {{kFirstWait, "X+Down"}, {kFirstWait + 1, "-"}, {kOnYes + 2, "Z"}}, true, 0},
    };
    for (const Case& c : cases) {
        mapName.Assign("Slime_01");
        ASSERT_EQ(LoadMap(), 1);
        OnTheCube();
        Plan(c.keys);
        ReturnPrompt(0);
        EXPECT_EQ(OnTheSurface(), c.trip) << c.what;
        if (!c.trip) {
            EXPECT_STREQ(mapName.Text(), "Slime_01") << c.what;
            EXPECT_EQ(player.x, kDungeonX) << c.what;
            EXPECT_EQ(transitionRequest, 0) << c.what;
        }
        EXPECT_EQ(action.cancel, c.cancelAfter) << c.what;
        EXPECT_EQ(eventType, kEventNone) << c.what;
        EXPECT_EQ(player.shotLatch + player.jumpLatch + player.changeLatch + player.shieldLatch, 4) << c.what << ": latched";
        EXPECT_EQ(windowStyle, kNoWindow) << c.what;
    }
}

// The question of the return cube, answered silently; the trip fades to white and the surface
// fades in from it at the end of the frame.
TEST_F(Prompt, TheQuestionIsAskedWithoutTheDecideSound) {
    OnTheCube();
    std::vector<std::string> lines;
    int style = kNoWindow;
    int okPlaying = -1;
    constexpr int kDecide = kOnYes + 2;
    Plan({{kFirstWait, "Down"}, {kFirstWait + 1, "-"}, {kDecide, "Z"}}, kDecide, [&] {
        for (int i = 0; i < windowLineCount; ++i) lines.push_back(windowLines[i].Text());
        style = windowStyle;
        okPlaying = IsSoundPlaying(seOk);
    });
    ReturnPrompt(0);
    EXPECT_EQ(lines, (std::vector<std::string>{kQuestion, "はい", "いいえ"}));
    EXPECT_EQ(style, kWindowSmallOther);
    EXPECT_EQ(okPlaying, 0);
    EXPECT_TRUE(OnTheSurface());
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(ReadPixel(backdropCopy, 320, 240) & 0xFFFFFF, 0xFFFFFFu) << "the surface fades in from white";
}

// The return crystal: straight to the fade, no window.
TEST_F(Prompt, TheCrystalTravelsWithoutAQuestion) {
    OnTheCube();
    eventType = kEventReturnByItem;
    int style = -2;
    Plan({}, 1, [&] { style = windowStyle; });
    ReturnPrompt(1);
    EXPECT_EQ(style, kNoWindow);
    EXPECT_EQ(FramesSincePlan(), kFadeFrames);
    EXPECT_TRUE(OnTheSurface());
    EXPECT_EQ(eventType, kEventNone);
    EXPECT_EQ(player.shotLatch + player.jumpLatch + player.changeLatch + player.shieldLatch, 4);
}

TEST_F(Prompt, EscapeDuringTheQuestionLeavesWithoutTheTrip) {
    OnTheCube();
    Plan({{kFirstWait, "Down"}, {kFirstWait + 4, "Esc"}});
    ReturnPrompt(0);
    EXPECT_EQ(scene, kSceneTitle);
    EXPECT_STREQ(mapName.Text(), "Slime_01");
    EXPECT_EQ(FramesSincePlan(), kFirstWait + 3);
}

}  // namespace
