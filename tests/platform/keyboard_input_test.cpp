// The keyboard reaching the input word the way a player's does: key presses from the X server
// (a virtual one, through xdotool's XTest) into the platform's window. Events pushed into SDL's
// queue would not do: the platform reads SDL's keyboard state, which only the video driver sets.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>
#include <string>

#include "../support/virtual_display.h"
#include "platform/platform.h"

// Read by LeakSanitizer in the sanitized build. SDL's X11 driver opens D-Bus and, on purpose,
// never shuts it down (others in the process may still use it), so libdbus keeps its globals.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

constexpr const char* kWindowTitle = "hn keyboard test";
constexpr int kToolSeconds = 10;
constexpr int kDeliveryPolls = 300;
constexpr int kPollPauseMillis = 10;

constexpr int kDown = 1 << 0;
constexpr int kLeft = 1 << 1;
constexpr int kRight = 1 << 2;
constexpr int kUp = 1 << 3;
constexpr int kZ = 1 << 4;
constexpr int kX = 1 << 5;
constexpr int kEscape = 1 << 12;

class Keyboard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display = new VirtualDisplay();
        if (!display->Started()) return;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformOptions options;
        options.fast = true;
        ConfigurePlatform(options);
        SetWindowTitle(kWindowTitle);
        started = InitPlatform() == 0;
        // Without a window manager the window has the focus only when given it.
        focused = started && RunProgram({"xdotool", "search", "--sync", "--name", kWindowTitle, "windowfocus", "--sync"},
                                        kToolSeconds) == 0;
    }
    static void TearDownTestSuite() {
        if (started) ShutdownPlatform();
        started = false;
        delete display;
        display = nullptr;
    }
    void SetUp() override {
        if (!display->Started()) GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(started);
        if (!focused) GTEST_SKIP() << "xdotool cannot reach the window";
    }

    static bool Press(const char* key) { return RunProgram({"xdotool", "keydown", key}, kToolSeconds) == 0; }
    static bool Release(const char* key) { return RunProgram({"xdotool", "keyup", key}, kToolSeconds) == 0; }
    // The X server delivers on its own time: pump until the word is `want` or it is clearly not
    // coming, and give the last word read.
    static int WaitForWord(int want) {
        int word = 0;
        for (int i = 0; i < kDeliveryPolls; ++i) {
            ProcessMessages();
            word = ReadInputState(kReadKeyboardAndPad1);
            if (word == want) break;
            poll(nullptr, 0, kPollPauseMillis);
        }
        return word;
    }

    static VirtualDisplay* display;
    static bool started;
    static bool focused;
};
VirtualDisplay* Keyboard::display = nullptr;
bool Keyboard::started = false;
bool Keyboard::focused = false;

TEST_F(Keyboard, EachKeySetsItsBit) {
    struct Case {
        const char* key;   // X key name
        int bit;
    };
    const Case cases[] = {
        {"Down", kDown}, {"KP_2", kDown}, {"Left", kLeft}, {"KP_4", kLeft},
        {"Right", kRight}, {"KP_6", kRight}, {"Up", kUp}, {"KP_8", kUp},
        {"z", kZ}, {"x", kX}, {"c", 1 << 6}, {"a", 1 << 7}, {"s", 1 << 8}, {"d", 1 << 9},
        {"q", 1 << 10}, {"w", 1 << 11}, {"Escape", kEscape}, {"space", 1 << 13},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Press(c.key)) << c.key;
        EXPECT_EQ(WaitForWord(c.bit), c.bit) << c.key;
        ASSERT_TRUE(Release(c.key)) << c.key;
        EXPECT_EQ(WaitForWord(0), 0) << c.key << " released";
    }
}

TEST_F(Keyboard, OtherKeysSetNoBit) {
    // Each is followed by Z: once Z's bit is in, the key before it has been seen too.
    for (const char* key : {"e", "Return", "KP_5", "Shift_L", "Tab", "1"}) {
        ASSERT_TRUE(Press(key)) << key;
        ASSERT_TRUE(Press("z"));
        EXPECT_EQ(WaitForWord(kZ), kZ) << key;
        ASSERT_TRUE(Release("z"));
        ASSERT_TRUE(Release(key)) << key;
        EXPECT_EQ(WaitForWord(0), 0) << key;
    }
}

TEST_F(Keyboard, HeldKeysCombineAndReleaseOneByOne) {
    ASSERT_TRUE(Press("Left"));
    ASSERT_TRUE(Press("z"));
    ASSERT_TRUE(Press("x"));
    EXPECT_EQ(WaitForWord(kLeft | kZ | kX), kLeft | kZ | kX);
    ASSERT_TRUE(Release("z"));
    EXPECT_EQ(WaitForWord(kLeft | kX), kLeft | kX);
    ASSERT_TRUE(Release("Left"));
    EXPECT_EQ(WaitForWord(kX), kX);
    ASSERT_TRUE(Release("x"));
    EXPECT_EQ(WaitForWord(0), 0);
}

// The scene loop asks KeyDown about Escape to leave the field or quit on the title.
TEST_F(Keyboard, EscapeIsSeenByKeyDown) {
    EXPECT_EQ(KeyDown(kScanEscape), 0);
    ASSERT_TRUE(Press("Escape"));
    EXPECT_EQ(WaitForWord(kEscape), kEscape);
    EXPECT_EQ(KeyDown(kScanEscape), 1);
    ASSERT_TRUE(Release("Escape"));
    EXPECT_EQ(WaitForWord(0), 0);
    EXPECT_EQ(KeyDown(kScanEscape), 0);
}

}  // namespace
