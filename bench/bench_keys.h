// Keys for benchmarks that run field frames: a window the field opens (an item box's message, a
// sign, a boss's words) waits for decide, and nobody sits at a benchmark. Each such window is
// answered at once, and the frames it took are counted, so a run never waits forever and says
// when its time holds a window.
#pragma once

#include "core/core_state.h"
#include "platform/platform.h"

// Decide pressed on every other frame a nested loop presents: a press, then a release.
inline int AnswerEveryWindow(int64_t frame, bool& /*close*/) {
    return frame % 2 ? 1 << (kButtonBitBase + gameSettings.keyAssign.decide) : 0;
}
