// The game pad reaching the input word through SDL's game controller layer, as a real pad does:
// SDL's virtual joysticks are devices to it, plugged in and out while the platform runs, and
// seen only through the events ProcessMessages pumps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

constexpr int kDown = 1 << 0;
constexpr int kLeft = 1 << 1;
constexpr int kRight = 1 << 2;
constexpr int kUp = 1 << 3;
constexpr int kButtonA = 1 << 4;
constexpr int kButtonB = 1 << 5;
constexpr Sint16 kStickDeadZone = 12000;

// A pad of every controller button and axis, in SDL's own numbering, so that joystick button n
// is controller button n.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "hoshinagi test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        joystick_ = SDL_JoystickOpen(index);
        id_ = SDL_JoystickGetDeviceInstanceID(index);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void Axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

// What the platform sees once SDL has taken in the pad's new state.
int Word() {
    ProcessMessages();
    return ReadInputState(kReadKeyboardAndPad1);
}

class Pad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A window on the dummy driver, so that the platform starts its pad support as it does
        // for players; the dummy window never has the focus, and SDL drops pad input for a
        // program without it unless told otherwise.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        PlatformOptions options;
        options.fast = true;
        ConfigurePlatform(options);
        started = InitPlatform() == 0;
        realPads = started ? SDL_NumJoysticks() : 0;
    }
    static void TearDownTestSuite() {
        if (started) ShutdownPlatform();
        started = false;
    }
    void SetUp() override {
        ASSERT_TRUE(started);
        if (realPads > 0) GTEST_SKIP() << "a real pad is connected and would be read first";
        ASSERT_EQ(Word(), 0);
    }

    static bool started;
    static int realPads;
};
bool Pad::started = false;
int Pad::realPads = 0;

TEST_F(Pad, ButtonsAndTheCrossSetTheirBits) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    struct Case {
        SDL_GameControllerButton button;
        int bits;
    };
    // Buttons 1 to 10 are bits 4 to 13, the same bits as the keys Z to Space.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 1 << 4},          {SDL_CONTROLLER_BUTTON_B, 1 << 5},
        {SDL_CONTROLLER_BUTTON_X, 1 << 6},          {SDL_CONTROLLER_BUTTON_Y, 1 << 7},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1 << 8}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1 << 9},
        {SDL_CONTROLLER_BUTTON_BACK, 1 << 10},      {SDL_CONTROLLER_BUTTON_START, 1 << 11},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 1 << 12}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1 << 13},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight}, {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},           {SDL_CONTROLLER_BUTTON_MISC1, 0},
        {SDL_CONTROLLER_BUTTON_PADDLE1, 0},
    };
    int all = 0;
    for (const Case& c : cases) {
        pad.Button(c.button, true);
        EXPECT_EQ(Word(), c.bits) << SDL_GameControllerGetStringForButton(c.button);
        pad.Button(c.button, false);
        EXPECT_EQ(Word(), 0) << SDL_GameControllerGetStringForButton(c.button) << " released";
        all |= c.bits;
    }
    for (const Case& c : cases) pad.Button(c.button, true);
    EXPECT_EQ(Word(), all);
    for (const Case& c : cases) pad.Button(c.button, false);
    EXPECT_EQ(Word(), 0);
}

TEST_F(Pad, TheLeftStickPointsOutsideItsDeadZone) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    struct Case {
        Sint16 x;
        Sint16 y;
        int bits;
    };
    const Case cases[] = {
        {SDL_JOYSTICK_AXIS_MIN, 0, kLeft},
        {SDL_JOYSTICK_AXIS_MAX, 0, kRight},
        {0, SDL_JOYSTICK_AXIS_MIN, kUp},
        {0, SDL_JOYSTICK_AXIS_MAX, kDown},
        {SDL_JOYSTICK_AXIS_MAX, SDL_JOYSTICK_AXIS_MIN, kRight | kUp},
        {SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX, kLeft | kDown},
        {-kStickDeadZone, kStickDeadZone, 0},               // the edge of the dead zone is inside it
        {-kStickDeadZone - 1, 0, kLeft},
        {kStickDeadZone + 1, 0, kRight},
        {0, -kStickDeadZone - 1, kUp},
        {0, kStickDeadZone + 1, kDown},
        {kStickDeadZone / 2, -kStickDeadZone / 2, 0},
    };
    for (const Case& c : cases) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        EXPECT_EQ(Word(), c.bits) << "stick at " << c.x << ", " << c.y;
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        EXPECT_EQ(Word(), 0) << "stick back from " << c.x << ", " << c.y;
    }
    // The right stick and the triggers steer nothing.
    for (SDL_GameControllerAxis other : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                         SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        for (Sint16 value : {SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX}) {
            pad.Axis(other, value);
            EXPECT_EQ(Word(), 0) << SDL_GameControllerGetStringForAxis(other) << " at " << value;
        }
        pad.Axis(other, 0);
    }
}

// A pad plugged in while the game runs is taken up; only the first pad counts, and when it is
// pulled out the next one takes its place.
TEST_F(Pad, PadsPluggedInAndOutWhileRunning) {
    VirtualPad first;
    ASSERT_TRUE(first.Attached()) << SDL_GetError();
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Word(), kButtonA);
    first.Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(Word(), 0);

    VirtualPad second;
    ASSERT_TRUE(second.Attached()) << SDL_GetError();
    second.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Word(), 0) << "the second pad is not pad 1";
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Word(), kButtonA);

    // Pulled out with A held: the held button must not stay in the word.
    first.Unplug();
    EXPECT_EQ(Word(), kButtonB) << "the second pad takes over";
    second.Button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(Word(), 0);

    second.Button(SDL_CONTROLLER_BUTTON_START, true);
    second.Unplug();
    EXPECT_EQ(Word(), 0) << "no pad left";

    VirtualPad again;
    ASSERT_TRUE(again.Attached()) << SDL_GetError();
    again.Button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(Word(), 1 << 7);
}

}  // namespace
