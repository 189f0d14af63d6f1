/*
 * Tests the scene loop on a headless platform: how many frames each cross-fade kind presents, the
 * pixels a half and a full fade leave, the 16 ms frame pacing across the clock's wrap, and a fade
 * asked for by a scene handler. The platform starts once per suite. Each test gets new 640x480
 * offscreen images for the backdrop copy and the frame capture, with blending off. Tests share
 * globals such as scene, quitRequested and lastFrameTick, so each test sets what it reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/headless.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "core/scene_loop.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class SceneLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform = new HeadlessPlatform(); }
    static void TearDownTestSuite() { delete platform; }
    void SetUp() override {
        ASSERT_TRUE(platform->Started());
        // The previous test's images are deleted before new ones are made.
        DeleteImage(backdropCopy);
        DeleteImage(frameCapture);
        backdropCopy = MakeOffscreen(kWidth, kHeight, 0);
        frameCapture = MakeOffscreen(kWidth, kHeight, 0);
        SetBlend(kBlendNone, 0);
    }
    // Draw target goes back to the back buffer, so the test's later draws land on screen.
    static void Fill(int image, uint32_t colour) {
        SetDrawTarget(image);
        DrawBox(0, 0, kWidth, kHeight, colour, 1);
        SetDrawTarget(kBackBuffer);
    }
    static HeadlessPlatform* platform;
};
HeadlessPlatform* SceneLoop::platform = nullptr;

TEST_F(SceneLoop, CrossFadeKindsPresentTheirFrames) {
    struct Case {
        int kind;
        int frames;
    };
    // Each count is the PresentedFrames difference around one CrossFade call: kind 0 gives 33,
    // kinds 1 and 7 give 17, kind 2 gives 16, kind 3 gives 9.
    const Case cases[] = {{0, 33}, {1, 17}, {2, 16}, {3, 9}, {7, 17}};
    for (const Case& c : cases) {
        int64_t before = PresentedFrames();
        CrossFade(c.kind);
        EXPECT_EQ(PresentedFrames() - before, c.frames) << "kind " << c.kind;
    }
}

TEST_F(SceneLoop, HalfFadeEndsAtAlpha120OverTheOldPicture) {
    Fill(backdropCopy, ColorOf(0, 0, 0));
    Fill(frameCapture, ColorOf(255, 255, 255));
    CrossFade(2);
    uint32_t p = ReadPixel(kBackBuffer, 320, 240);
    EXPECT_EQ(p, 0xFF787878u) << std::hex << p;   // 120 of 255 white over black
    // Both pictures are blank again afterwards.
    EXPECT_EQ(ReadPixel(frameCapture, 0, 0), 0xFF000000u);
    EXPECT_EQ(ReadPixel(backdropCopy, 0, 0), 0xFF000000u);
}

TEST_F(SceneLoop, FullFadeEndsOnTheNewPicture) {
    Fill(backdropCopy, ColorOf(0, 0, 255));
    Fill(frameCapture, ColorOf(255, 0, 0));
    CrossFade(1);
    EXPECT_EQ(ReadPixel(kBackBuffer, 10, 10), 0xFFFF0000u);
}

TEST_F(SceneLoop, PacingKeepsSixteenMillisAcrossTheClockWrap) {
    struct Case {
        uint32_t frameStart;
        uint32_t now;
        uint32_t after;   // clock when the next frame starts
    };
    // The clock wraps from 0x7FFFFFFF to 0, so the next frame starts at frameStart + 16 taken
    // modulo 0x80000000: 0x7FFFFFFA + 16 = 0x8000000A, which is 0x0A.
    const Case cases[] = {
        {0x7FFFFFFA, 0x00000004, 0x0000000A},   // 10 ms gone across the wrap: 6 more
        {0x7FFFFFF0, 0x7FFFFFF0, 0x00000000},   // a whole frame to wait, ending at the wrap
        {100, 130, 130},                         // late: no wait at all
    };
    for (const Case& c : cases) {
        SetVirtualClock(c.now);
        // lastFrameTick is an int; the casts keep its bits either way.
        lastFrameTick = static_cast<int>(c.frameStart);
        FramePacing();
        EXPECT_EQ(static_cast<uint32_t>(GetMillis()), c.after) << std::hex << c.frameStart;
        EXPECT_EQ(static_cast<uint32_t>(lastFrameTick), c.after);
    }
}

// Draws a colour per pass; the first pass asks for a deferred transition.
int passes = 0;
// Passes draw red, blue, then green; the third pass asks to quit, so the loop runs exactly three
// passes.
void ColourScene() {
    ++passes;
    uint32_t colours[] = {ColorOf(255, 0, 0), ColorOf(0, 0, 255), ColorOf(0, 255, 0)};
    DrawBox(0, 0, kWidth, kHeight, colours[(passes - 1) % 3], 1);
    if (passes == 1) {
        transitionRequest = 2;
        deferTransition = 1;
    }
    if (passes == 3) quitRequested = 1;
}

TEST_F(SceneLoop, DeferredRequestFadesToTheNextPassPicture) {
    std::string shot = ::testing::TempDir() + "/fade_end.png";
    int64_t first = PresentedFrames() + 1;
    // Pass 1 presents the red frame; pass 2 fades (16 blends and the end) to blue.
    ASSERT_EQ(AddScreenshot(first + 17, shot.c_str()), 0);
    // The field handler is swapped out and restored after the loop, so later tests get the usual
    // handler back.
    SceneHandler saved = sceneHandlers[kSceneField];
    sceneHandlers[kSceneField] = ColourScene;
    scene = kSceneField;
    quitRequested = 0;
    passes = 0;
    RunSceneLoop();
    sceneHandlers[kSceneField] = saved;
    quitRequested = 0;
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(PresentedFrames() - first + 1, 1 + 17 + 1 + 1);
    int image = LoadImage(shot.c_str(), 0);
    ASSERT_NE(image, kNoHandle);
    EXPECT_EQ(ReadPixel(image, 5, 5), 0xFF0000FFu);   // blue: the new scene's first frame
    DeleteImage(image);
}

}  // namespace
