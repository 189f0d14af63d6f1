#include "core/input.h"

#include "core/core_state.h"
#include "platform/platform.h"

namespace {

// Decide and cancel count only on the frame of the press.
void KeepEdge(int& flag, int& held) {
    if (!flag) {
        held = 0;
        return;
    }
    if (held) {
        flag = 0;
        return;
    }
    held = 1;
}

}  // namespace

void MapInput(int word) {
    inputWord = word;
    action = Actions{};
    const KeyAssign& k = gameSettings.keyAssign;
    for (int b = 0; b < kButtonCount; ++b) {
        if (!(word & (1 << (kButtonBitBase + b)))) continue;
        if (b == k.decide) action.decide = 1;
        if (b == k.cancel) action.cancel = 1;
        // A button shared by two play actions fires only the first of this chain.
        if (b == k.jump) {
            action.jump = 1;
        } else if (b == k.shot) {
            action.shot = 1;
        } else if (b == k.shotChange) {
            action.shotChange = 1;
        } else if (b == k.shield) {
            action.shield = 1;
        } else if (b == k.upHold) {
            action.upHold = 1;
        } else if (b == k.downHold) {
            action.downHold = 1;
        } else if (b == k.menu) {
            action.menu = 1;
        }
    }
    KeepEdge(action.decide, decideHeld);
    KeepEdge(action.cancel, cancelHeld);
}

void ReadInput() { MapInput(ReadInputState(kReadKeyboardAndPad1)); }
