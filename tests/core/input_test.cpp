/*
 * Tests MapInput, which turns a word of button bits into inputWord and the action flags, picking
 * each action's button from gameSettings.keyAssign. Decide and cancel fire only on the press
 * itself, tracked through the globals decideHeld and cancelHeld. SetUp clears those globals so
 * that each test starts with nothing held.
 */
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "core/input.h"

namespace {

// Button index i lives at bit kButtonBitBase + i, above the direction bits.
constexpr int Button(int index) { return 1 << (kButtonBitBase + index); }

class InputMapping : public ::testing::Test {
protected:
    void SetUp() override {
        // In field order, the buttons are decide, cancel, jump, shot, shotChange, shield, upHold,
        // downHold and menu. Here decide and jump share button 0, and cancel and shot share button
        // 1.
        gameSettings.keyAssign = KeyAssign{0, 1, 0, 1, 2, 3, 4, 5, 6};
        decideHeld = 0;
        cancelHeld = 0;
    }
};

// Decide fires on frame 0, stays 0 while the button is held, and fires again on frame 4 after the
// release on frame 3.
TEST_F(InputMapping, DecideAndCancelFireOncePerPress) {
    const int frames[] = {Button(0), Button(0), Button(0), 0, Button(0)};
    const int expected[] = {1, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        MapInput(frames[i]);
        EXPECT_EQ(action.decide, expected[i]) << "frame " << i;
        EXPECT_EQ(action.jump, frames[i] ? 1 : 0) << "jump holds while the button is held, frame " << i;
    }
    MapInput(Button(1));
    EXPECT_EQ(action.cancel, 1);
    // Cancel is still held from the last frame, so it reads 0. Button 0 was released by that
    // frame, so decide fires again.
    MapInput(Button(1) | Button(0));
    EXPECT_EQ(action.cancel, 0);
    EXPECT_EQ(action.decide, 1);
}

TEST_F(InputMapping, SharedButtonsFollowTheChain) {
    struct Case {
        KeyAssign keys;
        int word;
        Actions expected;
    };
    const Case cases[] = {
        // Jump and shot both on C: only jump.
        {{0, 1, 2, 2, 3, 4, 5, 6, 7}, Button(2), {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        // Decide and jump both on Z: both fire.
        {{0, 1, 0, 2, 3, 4, 5, 6, 7}, Button(0), {1, 0, 1, 0, 0, 0, 0, 0, 0}},
        // Escape (index 8) can be the menu button.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, Button(8), {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        // Several buttons at once, each to its own action.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, Button(3) | Button(5) | Button(7), {0, 0, 0, 1, 0, 1, 0, 1, 0}},
        // Directions are not actions.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, kInputUp | kInputLeft, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        gameSettings.keyAssign = c.keys;
        // The held flags are cleared so that each case is a fresh press.
        decideHeld = cancelHeld = 0;
        MapInput(c.word);
        const Actions& a = action;
        const Actions& e = c.expected;
        EXPECT_EQ(inputWord, c.word);
        EXPECT_EQ(a.decide, e.decide);
        EXPECT_EQ(a.cancel, e.cancel);
        EXPECT_EQ(a.jump, e.jump);
        EXPECT_EQ(a.shot, e.shot);
        EXPECT_EQ(a.shotChange, e.shotChange);
        EXPECT_EQ(a.shield, e.shield);
        EXPECT_EQ(a.upHold, e.upHold);
        EXPECT_EQ(a.downHold, e.downHold);
        EXPECT_EQ(a.menu, e.menu);
    }
}

}  // namespace
