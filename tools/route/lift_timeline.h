// The lifts of a map as a function of time. Lifts move on their own, whatever the player does,
// so the search keeps only a frame number per state and sets the lifts from this table.
#pragma once

#include <vector>

#include "world/world_state.h"

class LiftTimeline {
public:
    // Runs the game's UpdateLifts from the lifts now in the map (with the player out of reach)
    // until their state repeats, or for `maxFrames` frames.
    void Record(int maxFrames);
    // Puts the lifts and the blink clock as they are before field frame `frame` + 1.
    void Restore(int frame) const;
    // The frame of the stored table that `frame` repeats (frames after the loop come round).
    int Phase(int frame) const;
    // Whether frames beyond the table may still be searched (the loop was found).
    bool Loops() const { return loopLength_ > 0; }
    int Length() const { return static_cast<int>(cycles_.size()); }

private:
    int count_ = 0;
    std::vector<Lift> states_;     // count_ lifts per frame
    std::vector<int> cycles_;      // liftCycle per frame
    int loopStart_ = 0;
    int loopLength_ = 0;
};
