#include <gtest/gtest.h>

#include "../support/headless.h"
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "platform/platform.h"
#include "screens/title.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr int kKeyIconX = 502;
constexpr int kKeyIconY = 8;
constexpr int kIconSize = 24;

// The screens that leave for the field fade to the HUD on black; the others to black alone.
TEST(FadeOutScreen, EndsOnTheHudWhenAsked) {
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    const int key = MakeOffscreen(kIconSize, kIconSize, 0);
    SetDrawTarget(key);
    DrawBox(0, 0, kIconSize, kIconSize, ColorOf(255, 0, 0), 1);
    SetDrawTarget(kBackBuffer);
    stItem[0] = key;
    for (int drawHud : {1, 0}) {
        ClearTarget();
        DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(0, 0, 255), 1);
        FadeOutScreen(1, drawHud);
        const uint32_t expected = drawHud ? kRed : kOpaque;
        EXPECT_EQ(ReadPixel(backdropCopy, kKeyIconX + 4, kKeyIconY + 4), expected) << "drawHud " << drawHud;
        EXPECT_EQ(ReadPixel(backdropCopy, 320, 240), kOpaque) << "drawHud " << drawHud;
    }
    stItem[0] = kNoHandle;
    DeleteImage(key);
}

}  // namespace
