#include "field/lifts.h"

#include "core/core_state.h"
#include "field/field_frame.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

constexpr int kLiftLeft = 0;
constexpr int kLiftRight = 1;
constexpr int kLiftUp = 2;
constexpr int kLiftDown = 3;
constexpr int kBlinkFirst = 4;
constexpr int kBlinkSecond = 5;
constexpr int kBlinkThird = 6;
constexpr int kBlinkFourth = 7;
constexpr int kLiftSpeed = 2;
constexpr int kLiftEdge = kTileSize - 1;
// A lift going up turns this far below a solid tile: room for the rider's 64 pixels.
constexpr int kRiderRoom = 64;
// The rhythm of the blinking kinds: half a cycle on, shifted by a quarter per kind.
constexpr int kQuarterCycle = kLiftCycleLength / 4;
constexpr int kHalfCycle = kLiftCycleLength / 2;
constexpr int kMovingLiftTile = 2;
constexpr int kBlinkingLiftTile = 3;

// Where the player's feet must be over a lift, from the sprite's corner.
constexpr int kRiderLeft = 22;
constexpr int kRiderRight = 42;
constexpr int kRiderFeet = 65;
constexpr int kLiftTopBand = 16;
constexpr int kRiderHeight = 64;

// Stoppers, one-way floors and anything solid turn a lift.
int TurnsLift(int cellClass) { return cellClass >= kClassOneWay || cellClass == kClassLiftStopper; }

void MoveLift(Lift& lift) {
    switch (lift.kind) {
    case kLiftLeft:
        lift.x -= kLiftSpeed;
        if (TurnsLift(TileClassAt(lift.x, lift.y))) {
            lift.x += kLiftSpeed;
            lift.kind = kLiftRight;
        }
        break;
    case kLiftRight:
        lift.x += kLiftSpeed;
        if (TurnsLift(TileClassAt(lift.x + kLiftEdge, lift.y))) {
            lift.x -= kLiftSpeed;
            lift.kind = kLiftLeft;
        }
        break;
    case kLiftUp:
        lift.y -= kLiftSpeed;
        if (TurnsLift(TileClassAt(lift.x, lift.y)) || TileClassAt(lift.x, lift.y - kRiderRoom) >= kClassOneWay) {
            lift.kind = kLiftDown;
        }
        break;
    case kLiftDown:
        lift.y += kLiftSpeed;
        if (TurnsLift(TileClassAt(lift.x, lift.y + kLiftEdge))) lift.kind = kLiftUp;
        break;
    default: lift.visible = LiftVisibleAt(lift.kind, liftCycle); break;
    }
}

// sx is where the lift stood before this frame's move: the picture trails the move by a frame.
void DrawLift(const Lift& lift, int sx) {
    if (sx >= kViewWidth || sx + kTileSize <= 0) return;
    if (lift.kind <= kLiftDown) {
        DrawImage(sx, lift.y, tileImages[kMovingLiftTile], 1);
        return;
    }
    if (lift.visible) DrawImage(sx, lift.y, tileImages[kBlinkingLiftTile], 1);
}

int LiftUnderPlayer(const Lift& lift) {
    const int px = static_cast<int>(player.fx);
    const int py = static_cast<int>(player.fy);
    const int feet = py + kRiderFeet;
    return px + kRiderLeft <= lift.x + kTileSize && px + kRiderRight >= lift.x && feet >= lift.y &&
           feet <= lift.y + kLiftTopBand;
}

void CarryPlayer(const Lift& lift) {
    switch (lift.kind) {
    case kLiftLeft: player.fx -= kLiftSpeed; break;
    case kLiftRight: player.fx += kLiftSpeed; break;
    case kLiftUp: player.fy -= kLiftSpeed; break;
    case kLiftDown: player.fy += kLiftSpeed; break;
    default: break;
    }
}

// Returns 1 when the lift holds the player, which ends the search.
int RideLift(int index) {
    const Lift& lift = lifts[index];
    if (!LiftUnderPlayer(lift)) return 0;
    if (lift.visible) {
        player.fy = lift.y - kRiderHeight;
        player.vy = 0.0;
        player.airborne = 0;
        if (player.lift == kNoLift) PlaySound(seJump02, kPlayBackground, 1);
        player.lift = index;
    }
    CarryPlayer(lift);
    return lift.visible;
}

void CarryRider() {
    // The floor probe runs first and always: it is also the spike and one-way floor check.
    const int onFloor = PlayerProbe(kProbeFloor);
    const int rising = player.airborne && player.vy <= 0;
    if (onFloor || rising || liftCount <= 0) {
        player.lift = kNoLift;
        return;
    }
    for (int i = 0; i < liftCount; ++i) {
        if (RideLift(i)) return;
    }
    player.lift = kNoLift;
}

}  // namespace

int LiftVisibleAt(int kind, int cycle) {
    switch (kind) {
    case kBlinkFirst: return cycle < kHalfCycle;
    case kBlinkSecond: return cycle >= kQuarterCycle && cycle < kQuarterCycle + kHalfCycle;
    case kBlinkThird: return cycle >= kHalfCycle;
    case kBlinkFourth: return cycle < kQuarterCycle || cycle >= kQuarterCycle + kHalfCycle;
    default: return 1;
    }
}

void UpdateLifts() {
    for (int i = 0; i < liftCount; ++i) {
        const int sx = ScreenX(lifts[i].x);
        MoveLift(lifts[i]);
        DrawLift(lifts[i], sx);
    }
    if (++liftCycle >= kLiftCycleLength) liftCycle = 0;
    CarryRider();
}
