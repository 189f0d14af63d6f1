// A key or pad button pressed and let go between two frames, as when the browser or the system
// stalls a frame, still counts as held for the one frame whose events hold the press, on every
// target. Events are pushed into SDL's queue, where the platform takes them from; the keyboard's
// own state never sees them held, as with a real tap that is over before the frame reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "platform/platform.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr int kDecideBit = 1 << 4;   // Z, and the pad's first button
constexpr int kUpBit = 0x8;
constexpr int kEscapeBit = 1 << 12;

void PushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

void PushPadButton(Uint32 type, Uint8 button) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.cbutton.button = button;
    SDL_PushEvent(&e);
}

TEST(InputTaps, APressLetGoBetweenTwoFramesCountsForOneFrame) {
    const struct {
        const char* name;
        void (*tap)();
        int bit;
    } taps[] = {
        {"Z", [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_Z); PushKey(SDL_KEYUP, SDL_SCANCODE_Z); }, kDecideBit},
        {"Escape", [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE); }, kEscapeBit},
        {"pad A", [] {
             PushPadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
             PushPadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
         }, kDecideBit},
        {"pad up", [] {
             PushPadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
             PushPadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP);
         }, kUpBit},
    };
    for (const auto& t : taps) {
        ProcessMessages();
        ASSERT_EQ(ReadInputState(kReadKeyboardAndPad1) & t.bit, 0) << t.name;
        t.tap();
        ProcessMessages();
        EXPECT_NE(ReadInputState(kReadKeyboardAndPad1) & t.bit, 0) << t.name;
        EXPECT_NE(ReadInputState(kReadKeyboardAndPad1) & t.bit, 0) << t.name << ": read twice in its frame";
        ProcessMessages();
        EXPECT_EQ(ReadInputState(kReadKeyboardAndPad1) & t.bit, 0) << t.name << ": the frame after";
    }
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    ProcessMessages();
    EXPECT_EQ(KeyDown(kScanEscape), 1);
    ProcessMessages();
    EXPECT_EQ(KeyDown(kScanEscape), 0);
}

}  // namespace
