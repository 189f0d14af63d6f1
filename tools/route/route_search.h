// The search for a way from an entry of the map in play to its targets, run on the game's own
// player update and lifts: each state is a snapshot of the player and a frame number (the lifts
// follow from it), each move holds a key combination for some frames.
#pragma once

#include <vector>

#include "field/field_state.h"
#include "lift_timeline.h"
#include "route_lines.h"

// Input word bits, as the harness's input script names them (Z is the default jump button).
constexpr int kKeyDown = 0x1;
constexpr int kKeyLeft = 0x2;
constexpr int kKeyRight = 0x4;
constexpr int kKeyUp = 0x8;
constexpr int kKeyJump = 1 << 4;

struct RouteStep {
    int keys;
    int frames;
};

// A target resolved against the map: a switch becomes its cell.
struct SearchTarget {
    TargetKind kind;
    int column;
    int row;
};

struct TargetResult {
    bool reached = false;
    int frames = 0;                  // field frames from the entry to the first touch
    std::vector<RouteStep> steps;    // the input that gets there
    int nearestColumn = 0;           // the cell of the player's middle (of its event probe for a
                                     // point) at its closest approach
    int nearestRow = 0;
    double nearestDistance = 1e18;
    int states = 0;                  // states the search kept
    long long simulatedFrames = 0;   // frames of the game's update it ran
    bool cut = false;                // the search ran out of states before it ran out of ways
};

struct SearchOptions {
    int maxStates = 300000;
    int maxFrames = 30000;
    bool debugStart = false;
    // Frames a lost life point is worth: above 0 the search goes round spikes where it can.
    double damageWeight = 0.0;
    // Enemies taken to stand still where they are: touching one costs its touch damage, then
    // hazardGrace frames in which no other touch counts.
    std::vector<Enemy> hazards;         // cell entries as debug.ini places the player (x = 32 column)
};

// Puts the player at the entry, as a move script, a fall from above or a rise from below would.
void PlaceAtEntry(const RouteEntry& entry, bool debugStart);
// One field frame of the player and the lifts with `keys` held.
void StepPlayer(int keys);
// Whether the player as it stands now has reached the target.
bool TargetReached(const SearchTarget& target);

// One search for all the targets: it stops when each is touched or when its ways or its states
// run out.
std::vector<TargetResult> SearchRoutes(const RouteEntry& entry, const std::vector<SearchTarget>& targets,
                                       const LiftTimeline& timeline, const SearchOptions& options);
// The same search from the player as it stands now, the timeline recorded from the lifts now.
std::vector<TargetResult> SearchRoutesFromHere(const std::vector<SearchTarget>& targets, const LiftTimeline& timeline,
                                               const SearchOptions& options);
