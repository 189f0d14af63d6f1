/*
 * Records the lifts frame by frame so a search can set them to any frame without replaying. Record
 * steps UpdateLifts with the player parked out of reach and stores each frame's liftCycle and
 * lifts until a state repeats. Phase folds later frames into that loop, and Restore copies a
 * stored frame back into the game.
 */
#include "lift_timeline.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "field/field_state.h"
#include "field/lifts.h"

namespace {

// Far above the map: no lift can be under the player while the table is recorded.
constexpr double kOutOfReachY = -100000.0;

std::string StateBytes(int cycle) {
    std::string bytes(sizeof(int) + sizeof(Lift) * static_cast<size_t>(liftCount), '\0');
    std::memcpy(bytes.data(), &cycle, sizeof cycle);
    if (liftCount > 0) std::memcpy(bytes.data() + sizeof cycle, lifts, sizeof(Lift) * static_cast<size_t>(liftCount));
    return bytes;
}

}  // namespace

void LiftTimeline::Record(int maxFrames) {
    count_ = liftCount;
    states_.clear();
    cycles_.clear();
    loopStart_ = 0;
    loopLength_ = 0;
    const PlayerState saved = player;
    player.fy = kOutOfReachY;
    player.airborne = 1;
    player.vy = 1.0;
    std::unordered_map<std::string, int> seen;
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Without lifts the blink clock matters to nothing: one frame stands for all.
        const std::string key = count_ == 0 ? std::string() : StateBytes(liftCycle);
        auto [it, fresh] = seen.emplace(key, frame);
        // E.g. a state first seen at frame 40 and again at 160 gives loopStart_ 40 and loopLength_
        // 120.
        if (!fresh) {
            loopStart_ = it->second;
            loopLength_ = frame - it->second;
            break;
        }
        cycles_.push_back(liftCycle);
        states_.insert(states_.end(), lifts, lifts + count_);
        UpdateLifts();
    }
    // Only the player is put back; the lifts are left advanced.
    player = saved;
}

int LiftTimeline::Phase(int frame) const {
    if (frame < Length()) return frame;
    if (loopLength_ == 0) return Length() - 1;
    // E.g. start 40, length 120: frame 300 maps to 40 + 260 % 120 = 60.
    return loopStart_ + (frame - loopStart_) % loopLength_;
}

void LiftTimeline::Restore(int frame) const {
    const int phase = Phase(frame);
    liftCycle = cycles_[static_cast<size_t>(phase)];
    for (int i = 0; i < count_; ++i) lifts[i] = states_[static_cast<size_t>(phase * count_ + i)];
}
