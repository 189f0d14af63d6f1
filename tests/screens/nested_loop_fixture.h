// The screens' own frame loops driven the way a player drives them: a game directory with the
// built pictures, sounds, maps and texts, keys held from chosen frames, and a look at the game as
// a chosen frame is presented.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/temp_dir.h"

// Frames of a window's zoom: a question or notice waits from the frame after them.
constexpr int kZoomFrames = 16;
// The first frame of a wait. Its keys were also read at the end of the zoom, so a press there
// has already fired; decide and cancel count from the frame after it, directions from this one.
constexpr int kFirstWait = kZoomFrames + 1;
// Far after anything a test waits for: Escape gets a loop that missed its key out of its wait.
constexpr int kLastResortFrame = 600;

// Held keys from a frame on (1 = the next frame presented): "Z", "Down", "Z+Left", "-", "close".
using KeyPlan = std::vector<std::pair<int, std::string>>;

class NestedLoopTest : public ::testing::Test {
protected:
    // Starts the headless platform and loads the shared pictures and sounds once per binary; the
    // game directory links data, sound, map and text of the built game. Z decides, X cancels,
    // Escape returns to the title by setting scene 0.
    void SetUp() override;
    void TearDown() override;

    // Keys for the frames to come and, when `lookAt` > 0, `look` called as that frame (counted
    // like the keys) is presented.
    void Plan(const KeyPlan& keys, int lookAt = 0, std::function<void()> look = {});
    // From inside a look: another look as a later frame of the same plan is presented. Nothing is
    // held in the frame after the look (the keys are read again from the top).
    void LookAgainAt(int frame, std::function<void()> look);
    int64_t FramesSincePlan() const;

    TempDir dir;

private:
    int64_t start_ = 0;
};
