// The message window: where each style stands, how it grows and shrinks, that closing it gives
// back exactly the screen it covered, and the lines it keeps for the harness.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../support/headless.h"
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "platform/platform.h"
#include "world/message_window.h"
#include "world/world_state.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr int kZoomFrames = 16;
constexpr unsigned kRgb = 0xFFFFFF;

struct Box {
    int left, top, right, bottom;   // inclusive; left > right when empty
};

bool operator==(const Box& a, const Box& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

constexpr Box kEmptyBox = {kScreenWidth, kScreenHeight, -1, -1};

// The pixels of `image` (or the back buffer) that differ from the pattern, as a bounding box.
Box DifferingBox(int image, int pattern) {
    Box box = kEmptyBox;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if ((ReadPixel(image, x, y) & kRgb) == (ReadPixel(pattern, x, y) & kRgb)) continue;
            if (x < box.left) box.left = x;
            if (x > box.right) box.right = x;
            if (y < box.top) box.top = y;
            if (y > box.bottom) box.bottom = y;
        }
    }
    return box;
}

// Frames captured as they are presented, by the platform's frame-limit handler, which is called
// once for its limit: the handler moves the limit on to the next frame wanted.
int capturedFrames[2] = {kNoHandle, kNoHandle};
int64_t captureAt[2] = {0, 0};

void LimitAt(int64_t frame) {
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    o.frameLimit = frame;
    ConfigurePlatform(o);
}

void CaptureDueFrame() {
    for (int i = 0; i < 2; ++i) {
        if (PresentedFrames() == captureAt[i]) CaptureScreen(capturedFrames[i]);
    }
    if (PresentedFrames() < captureAt[1]) LimitAt(captureAt[1]);
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        baseDirectory.Assign(HOSHINAGI_GAME_DIR);
        RemakeOffscreen(windowBackdrop);
        pattern = MakeOffscreen(kScreenWidth, kScreenHeight, 0);
        SetDrawTarget(kBackBuffer);
        DrawPattern();
        CaptureScreen(pattern);
    }

    void TearDown() override {
        LimitAt(0);
        SetFrameLimitHandler(nullptr);
        DeleteImage(pattern);
    }

    // Squares of many colours, so that any pixel moved or left over shows.
    static void DrawPattern() {
        constexpr int kCell = 20;
        for (int y = 0; y < kScreenHeight; y += kCell) {
            for (int x = 0; x < kScreenWidth; x += kCell) {
                DrawBox(x, y, x + kCell, y + kCell, ColorOf((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF), 1);
            }
        }
    }

    // Captures the frames presented `first` and `second` frames from now.
    void CaptureFrames(int first, int second) {
        const int64_t now = PresentedFrames();
        for (int i = 0; i < 2; ++i) RemakeOffscreen(capturedFrames[i]);
        captureAt[0] = now + first;
        captureAt[1] = now + second;
        LimitAt(captureAt[0]);
        SetFrameLimitHandler(CaptureDueFrame);
    }

    int pattern = kNoHandle;
};

// Each style is centred on the screen: 544 x 160 at (48, 160) or 480 x 104 at (80, 188). It opens
// and closes in 16 frames each, and afterwards the screen is exactly the one it covered and its
// pictures are gone.
TEST_F(Window, EachStyleCoversItsBoxAndClosingRestoresTheScreen) {
    const struct {
        int style;
        Box box;
    } cases[] = {
        {kWindowMessage, {48, 160, 591, 319}},
        {kWindowSmall, {80, 188, 559, 291}},
        {kWindowSmallOther, {80, 188, 559, 291}},
    };
    for (const auto& c : cases) {
        const int images = LiveImageCount();
        DrawImage(0, 0, pattern, 0);
        int64_t before = PresentedFrames();
        MessageWindow(1, c.style);
        EXPECT_EQ(PresentedFrames() - before, kZoomFrames) << c.style;
        EXPECT_EQ(windowStyle, c.style);
        EXPECT_NE(windowFrame, kNoHandle);
        EXPECT_NE(windowBack, kNoHandle);
        EXPECT_EQ(DifferingBox(kBackBuffer, pattern), c.box) << "style " << c.style;

        before = PresentedFrames();
        MessageWindow(0, c.style);
        EXPECT_EQ(PresentedFrames() - before, kZoomFrames) << c.style;
        EXPECT_EQ(DifferingBox(kBackBuffer, pattern), kEmptyBox) << "style " << c.style;
        EXPECT_EQ(windowStyle, kNoWindow);
        EXPECT_EQ(windowFrame, kNoHandle);
        EXPECT_EQ(windowBack, kNoHandle);
        EXPECT_EQ(LiveImageCount(), images) << "style " << c.style;
    }
}

// The window grows out of its centre: nothing shows in its first frame, and in its eighth each
// edge is still 9 steps (w / 32, h / 32) inside. Closing, it shrinks to 15 steps inside.
TEST_F(Window, TheZoomGrowsFromTheCentreAndShrinksBack) {
    DrawImage(0, 0, pattern, 0);
    CaptureFrames(1, 8);
    MessageWindow(1, kWindowMessage);
    EXPECT_EQ(DifferingBox(capturedFrames[0], pattern), kEmptyBox);
    const Box eighth = DifferingBox(capturedFrames[1], pattern);
    EXPECT_NEAR(eighth.left, 48 + 9 * 17, 1);
    EXPECT_NEAR(eighth.right, 592 - 9 * 17 - 1, 1);
    EXPECT_NEAR(eighth.top, 160 + 9 * 5, 1);
    EXPECT_NEAR(eighth.bottom, 320 - 9 * 5 - 1, 1);

    CaptureFrames(1, 16);
    MessageWindow(0, kWindowMessage);
    EXPECT_EQ(DifferingBox(capturedFrames[0], pattern), (Box{48, 160, 591, 319}));
    const Box last = DifferingBox(capturedFrames[1], pattern);
    EXPECT_NEAR(last.left, 48 + 15 * 17, 1);
    EXPECT_NEAR(last.right, 592 - 15 * 17 - 1, 1);
    EXPECT_NEAR(last.top, 160 + 15 * 5, 1);
    EXPECT_NEAR(last.bottom, 320 - 15 * 5 - 1, 1);
    for (int& image : capturedFrames) {
        DeleteImage(image);
        image = kNoHandle;
    }
}

// The harness sees the lines of the open window: at most six, forgotten when it closes or another
// opens. A window abandoned without its zoom lets its pictures go.
TEST_F(Window, TheWindowKeepsItsLinesForTheHarness) {
    const int images = LiveImageCount();
    MessageWindow(1, kWindowSmall);
    for (int i = 0; i < 8; ++i) ShowWindowLine(100, 200, ("line " + std::to_string(i)).c_str(), 0);
    ASSERT_EQ(windowLineCount, kWindowLines);
    EXPECT_TRUE(windowLines[0] == "line 0");
    EXPECT_TRUE(windowLines[5] == "line 5");

    MessageWindow(1, kWindowMessage);
    EXPECT_EQ(windowLineCount, 0);
    EXPECT_EQ(windowStyle, kWindowMessage);
    ShowWindowLine(100, 200, "again", 0);
    EXPECT_EQ(windowLineCount, 1);
    EXPECT_EQ(LiveImageCount(), images + 2) << "the first window's pictures were kept";

    AbandonMessageWindow();
    EXPECT_EQ(windowStyle, kNoWindow);
    EXPECT_EQ(windowLineCount, 0);
    EXPECT_EQ(LiveImageCount(), images);

    const int64_t before = PresentedFrames();
    MessageWindow(0, kWindowMessage);
    EXPECT_EQ(PresentedFrames(), before) << "no window was open to close";
}

}  // namespace
