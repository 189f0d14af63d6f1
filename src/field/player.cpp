/*
 * Moves, animates and draws the player each frame from input and the tile classes around its
 * sprite. UpdatePlayer takes jump and walk input (or demo input), probes walls, floor and head
 * through PlayerProbe, moves the float position fx/fy and truncates it into x/y, picks an
 * animation state, then runs shot change, firing, shield, magic recovery and the map-edge or
 * game-over check. DrawPlayer, called separately, steps the animation list that SetPlayerAnimation
 * wrote, counts down the invincibility blink, shot pose and shield, and draws them. HurtPlayer and
 * DamageAfterDefense apply damage, LatchButtons makes the latched buttons need a release, and
 * ResetPlayer zeroes the record and starts it standing.
 */
#include "field/player.h"

#include <cstring>

#include "core/core_state.h"
#include "field/demo_play.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/game_over.h"
#include "field/map_change.h"
#include "field/shots.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// Sprite geometry, from the sprite's top-left corner.
constexpr int kSpriteSize = 64;
// Wall probes sit at these x offsets and at each of the three heights below; a class above
// kClassOneWay counts as wall.
constexpr int kWallLeftX = 16;
constexpr int kWallRightX = 48;
constexpr int kWallProbeYs[] = {8, 32, 56};
// A wall pushes the player so that trunc(fx) lands on this offset within its column.
constexpr int kHalfTile = kTileSize / 2;
// Above this y the player is out of the map's rows: both walls hold it in its column.
constexpr int kWallLockY = -48;

// Movement, in pixels per frame.
constexpr double kWalkAccel = 0.5;
// Top speed is 2.25 + 0.25 per speed level: level 3 walks at 3.0 pixels a frame.
constexpr double kBaseTopSpeed = 2.25;
constexpr double kTopSpeedPerLevel = 0.25;
// A jump starts at -(9 + jumpLevel), so jump level 2 gives -11; gravity then adds 0.8 each frame,
// up to a fall of 12.
constexpr double kBaseJump = 9.0;
constexpr double kGravity = 0.8;
constexpr double kMaxFall = 12.0;
// A fall starts at this speed, and a cut jump or a head bump leaves the player rising this fast.
constexpr double kStartFall = 0.8;
// Set when the jump button is let go while rising, unless the rise is forced, and when the head
// hits a ceiling.
constexpr double kCutRise = -0.8;

// Floor probe thresholds: a class above them holds the feet.
constexpr int kFloorThreshold = 9;
// The higher threshold holds only while the feet are in passRow, so a class of exactly 10 lets the
// feet through that row and holds them elsewhere.
constexpr int kPassingThreshold = 10;

// Spikes.
constexpr int kSpikeDamage = 8;
constexpr int kSpikeInvincible = 40;
// Spikes give 40 frames of invincibility; every hit holds the life bar's damage trail for 24
// frames.
constexpr int kTrailHold = 24;
// An enemy's touch or bullet pushes the player back against the way it faces, whatever side the
// hit came from.
constexpr double kKnockBack = 2.5;
constexpr int kHurtEffect = 8;
constexpr int kHurtEffectFrames = 16;
constexpr int kHurtEffectY = 32;

// Drawing.
constexpr int kBlinkEvery = 3;
// Shot poses 1 to 3 index kPoseSheets from 0; pose 0 draws the plain sheet.
constexpr int kPoseForward = 1;
constexpr int kPoseDown = 3;
constexpr int kShotPoseTimerA = 3;     // the "a" sheet below this...
constexpr int kShotPoseTimerB = 17;    // ...and above this; the "b" sheet between
// The shield is drawn 8 pixels up and left of the sprite with additive blending, one cell per 4
// ticks, staying on its last cell.
constexpr int kShieldOffset = 8;
constexpr int kShieldAdd = 256;
constexpr int kShieldCellTicks = 4;
constexpr int kShieldCells = kPatShieldCells;

// Animation lists: {cell, frames}, a duration of 0 ending each.
struct AnimStep {
    int cell;
    int frames;
};
constexpr int kAnimStates = 5;
constexpr int kHeld = 999;             // the last cell of a rise or fall stays until the state changes
constexpr int kMaxListSteps = 6;
// Each row is the list of one animation state, read by the state's value; an entry of duration 0
// ends it and is copied too, so AdvanceAnimation sees where to loop.
constexpr AnimStep kAnimLists[kAnimStates][kMaxListSteps + 1] = {
    {{0, 8}, {1, 8}, {2, 8}, {1, 5}, {0, 0}},
    {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {0, 0}},
    {{9, 2}, {10, 2}, {11, kHeld}, {0, 0}},
    {{12, 3}, {13, 3}, {14, kHeld}, {0, 0}},
    {{15, 2}, {16, 8}, {17, 8}, {18, 8}, {17, 5}, {0, 0}},
};
// Shown once, ahead of the new list, when a crouch ends.
constexpr AnimStep kStandUp = {15, 2};

// The shooting sheets of each pose (1 forward, 2 up, 3 down): "a" then "b".
int* const kPoseSheets[][2] = {
    {patPlayerShot1a, patPlayerShot1b},
    {patPlayerShot2a, patPlayerShot2b},
    {patPlayerShot3a, patPlayerShot3b},
};

// Reads the raw input bits, unlike action.jump, which HandleJump uses.
int Held(int bit) { return (inputWord & bit) != 0; }

int WallProbe(int px, int py, int wallX) {
    for (int dy : kWallProbeYs) {
        if (TileClassAt(px + wallX, py + dy) > kClassOneWay) return 1;
    }
    // Above kWallLockY both walls report a hit whatever the tiles, pinning the player to its
    // column.
    return py < kWallLockY;
}

void HurtBySpikes(int px, int py) {
    // No knock-back from spikes.
    HurtPlayer(kSpikeDamage, kSpikeInvincible, 0);
    StartEffect(kHurtEffect, kHurtEffectFrames, px, py + kHurtEffectY, 1, 0.0, 1.0);
}

// A spike under a foot hurts unless the other foot stands on a solid floor that is not spikes.
void CheckSpikes(int px, int py, int k1, int k2, int threshold) {
    if (k1 != kClassSpikes && k2 != kClassSpikes) return;
    if (player.invincible >= 1) return;
    // Spikes under one foot and a class of 12 under the other, with threshold 9: neither condition
    // holds, so no hurt; with a class of 0 there, the player is hurt.
    const bool both = k1 == kClassSpikes && k2 == kClassSpikes;
    const bool otherNotFloor = (k1 != kClassSpikes && k1 <= threshold) || (k2 != kClassSpikes && k2 <= threshold);
    if (both || otherNotFloor) HurtBySpikes(px, py);
}

// Probes the two foot points one row below the sprite. Rising with both feet over classes up to
// kClassOneWay records that row as passRow, so falling back into it uses the passing threshold;
// once the feet are in another row, passRow is cleared. Every call also checks spikes, so each
// floor probe can hurt.
int FloorProbe(int px, int py) {
    const int k1 = TileClassAt(px + kFootLeftX, py + kSpriteSize);
    const int k2 = TileClassAt(px + kFootRightX, py + kSpriteSize);
    const int row = (py + kSpriteSize) / kTileSize;
    if (player.vy < 0 && k1 <= kClassOneWay && k2 <= kClassOneWay) player.passRow = row;
    int threshold = kPassingThreshold;
    if (player.passRow != row) {
        threshold = kFloorThreshold;
        player.passRow = kNoPassRow;
    }
    CheckSpikes(px, py, k1, k2, threshold);
    return k1 > threshold || k2 > threshold;
}

int IsEventPoint(int tileClass) { return tileClass >= kClassMessage && tileClass <= kClassHome; }

// The latch follows the button, so a jump held from the air through the landing does not
// jump again: the button must be let go first.
void HandleJump() {
    if (!action.jump) {
        player.jumpLatch = 0;
        return;
    }
    const int latched = player.jumpLatch;
    player.jumpLatch = 1;
    // Only a grounded player with the button newly pressed jumps.
    if (player.airborne || latched != 0) return;
    player.airborne = 1;
    // Down with jump over a floor the feet may drop through starts a fall instead, marking the row
    // under the feet as passRow so the floor probe lets them through.
    if (Held(kInputDown) && PlayerProbe(kProbeMayDrop) == 1) {
        player.vy = kStartFall;
        player.passRow = (player.y + kSpriteSize) / kTileSize;
    } else {
        player.vy = -(kBaseJump + progress.jumpLevel);
        PlaySound(seJump01, kPlayBackground, 1);
    }
}

// Returns 1 when the player walks this frame.
int HandleWalk(int moving) {
    const double limit = TopSpeed();
    if (Held(kInputLeft)) {
        player.vx -= kWalkAccel;
        if (player.vx < -limit) player.vx = -limit;
        moving = 1;
        player.facing = -1;
    }
    if (Held(kInputRight)) {
        player.vx += kWalkAccel;
        if (player.vx > limit) player.vx = limit;
        moving = 1;
        player.facing = 1;
    }
    if (moving) return moving;
    // Without input, speed falls by 0.5 a frame and snaps to 0 below it: 1.2 becomes 0.7, 0.2,
    // then 0.
    if (player.vx > -kWalkAccel && player.vx < kWalkAccel) {
        player.vx = 0.0;
    } else {
        player.vx += player.vx > 0 ? -kWalkAccel : kWalkAccel;
    }
    return moving;
}

// Walls push the player back to the middle of its column, whole-tile arithmetic on trunc(fx).
void MoveSideways() {
    player.fx += player.vx;
    // Only the whole-pixel offset is replaced, so the fraction of fx is kept.
    if (PlayerProbe(kProbeLeftWall) == 1) player.fx += kHalfTile - static_cast<int>(player.fx) % kTileSize;
    if (PlayerProbe(kProbeRightWall) == 1) player.fx -= static_cast<int>(player.fx) % kTileSize - kHalfTile;
}

void MoveVertically() {
    if (!player.airborne) return;
    player.fy += player.vy;
    // A head bump turns the rise into a slow one and pushes fy down to the next tile boundary.
    if (player.vy < 0 && PlayerProbe(kProbeHead) == 1) {
        player.vy = kCutRise;
        player.fy += kTileSize - static_cast<int>(player.fy) % kTileSize;
    } else if (player.vy > 0 && PlayerProbe(kProbeFloor) == 1) {
        // Landing snaps fy onto the tile's top and ends any forced rise.
        player.fy -= static_cast<int>(player.fy) % kTileSize;
        player.airborne = 0;
        player.forcedRise = 0;
        PlaySound(seJump02, kPlayBackground, 1);
    }
    // Gravity is added on the landing frame as well; only the airborne check at the start stops it
    // later.
    player.vy += kGravity;
    if (player.vy > kMaxFall) player.vy = kMaxFall;
}

int ChooseAnimState(int crouch, int moving) {
    // A player on a lift takes the ground poses even while airborne.
    if (player.airborne && player.lift == kNoLift) return player.vy < 0 ? kAnimRise : kAnimFall;
    if (crouch) return kAnimCrouch;
    return moving ? kAnimWalk : kAnimStand;
}

void LeaveMapOrFall() {
    // An empty life bar starts game over ahead of any map change.
    if (progress.lifePoints < 1) {
        BeginGameOver();
        return;
    }
    // A failed change leaves the player out of bounds, so the change is tried again on the next
    // frame.
    if (player.y < kLeaveTopY || player.y > kLeaveBottomY) ChangeMap(kChangeByPosition);
}

void WriteAnimList(int state, int from) {
    int step = from;
    for (const AnimStep& s : kAnimLists[state]) {
        player.animFrames[step] = s.cell;
        player.animDurations[step] = s.frames;
        ++step;
        if (s.frames == 0) break;
    }
}

// A step of duration d shows for d + 1 frames, as the tick is raised before the check: {0, 8}
// shows 9 frames. Past the last step or at the terminator it goes back to step 0 or 1, by
// animLoopFromOne; a kHeld cell lasts 1000 frames before that.
void AdvanceAnimation() {
    ++player.animTick;
    if (player.animTick <= player.animDurations[player.animStep]) return;
    player.animTick = 0;
    ++player.animStep;
    if (player.animStep >= kPlayerAnimSteps || player.animDurations[player.animStep] == 0) {
        player.animStep = player.animLoopFromOne;
    }
}

int BodyImage() {
    const int cell = player.animFrames[player.animStep];
    if (player.shotPose < kPoseForward || player.shotPose > kPoseDown) return patPlayer[cell];
    // Timer 10 uses the "b" sheet; timers 2 and 18 use "a".
    const int useB = player.shotPoseTimer >= kShotPoseTimerA && player.shotPoseTimer <= kShotPoseTimerB;
    return kPoseSheets[player.shotPose - kPoseForward][useB][cell];
}

void DrawBody(int sx) {
    // Invincibility counts down here in drawing, not in UpdatePlayer; while it lasts, the body
    // shows only on counts divisible by 3.
    if (player.invincible > 0) --player.invincible;
    if (player.invincible >= 1 && player.invincible % kBlinkEvery != 0) return;
    if (player.facing > 0) {
        DrawImage(sx, player.y, BodyImage(), 1);
    } else {
        DrawImageFlipped(sx, player.y, BodyImage(), 1);
    }
}

void DrawShield(int sx) {
    if (player.shieldTimer <= 0) return;
    int cell = player.shieldTick / kShieldCellTicks;
    if (cell >= kShieldCells) cell = kShieldCells - 1;
    // The blend is set back to none right after, so later drawing is not added.
    SetBlend(kBlendAdd, kShieldAdd);
    DrawImage(sx - kShieldOffset, player.y - kShieldOffset, patShield[cell], 0);
    SetBlend(kBlendNone, 0);
    --player.shieldTimer;
    ++player.shieldTick;
}

}  // namespace

double TopSpeed() { return kBaseTopSpeed + kTopSpeedPerLevel * progress.speedLevel; }

// Life stops at 0 here; game over starts from UpdatePlayer's end-of-frame check. The invincibility
// replaces any count left, and knock-back sets vx to -2.5 × facing, -2.5 when facing right.
void HurtPlayer(int lost, int invincibleFrames, int knockBack) {
    progress.lifePoints -= lost;
    if (progress.lifePoints < 0) progress.lifePoints = 0;
    progress.lifeTrailHold = kTrailHold;
    player.invincible = invincibleFrames;
    if (knockBack) player.vx = -kKnockBack * player.facing;
    PlaySound(seHit01, kPlayBackground, 1);
}

// Damage 5 against defense 7 still costs 1: a hit always costs at least 1.
int DamageAfterDefense(int damage) {
    const int lost = damage - progress.defenseLevel;
    return lost < 1 ? 1 : lost;
}

// Probes use trunc(fx, fy), so within UpdatePlayer they see this frame's moves before x and y are
// updated. An unknown kind returns 0.
int PlayerProbe(int kind) {
    const int px = static_cast<int>(player.fx);
    const int py = static_cast<int>(player.fy);
    switch (kind) {
    case kProbeLeftWall: return WallProbe(px, py, kWallLeftX);
    case kProbeRightWall: return WallProbe(px, py, kWallRightX);
    case kProbeHead:
        return TileClassAt(px + kFootLeftX, py) > kClassOneWay || TileClassAt(px + kFootRightX, py) > kClassOneWay;
    case kProbeFloor: return FloorProbe(px, py);
    case kProbeMayDrop:
        return TileClassAt(px + kFootLeftX, py + kSpriteSize) <= kClassOneWay &&
               TileClassAt(px + kFootRightX, py + kSpriteSize) <= kClassOneWay;
    case kProbeEventPoint: return IsEventPoint(TileClassAt(px + kEventProbeX, py + kEventProbeY));
    }
    return 0;
}

void UpdatePlayer() {
    if (gameOver) return;
    int moving = 0;
    if (demoPlay) moving = DemoInput();
    HandleJump();
    // Releasing jump while rising cuts the rise, unless PlaceAfterEdge forced it.
    if (player.vy < 0 && player.jumpLatch == 0 && player.forcedRise == 0) player.vy = kCutRise;
    // The floor is probed on every frame, also while standing: that is what makes spikes hurt.
    if (PlayerProbe(kProbeFloor) == 0 && !player.airborne) {
        // Walking off a ledge starts a fall at kStartFall.
        player.airborne = 1;
        player.vy = kStartFall;
    }
    moving = HandleWalk(moving);
    // A crouch needs down held, no walking, and ground or a lift under the feet.
    const int crouch = Held(kInputDown) && !moving && (player.lift != kNoLift || !player.airborne);
    MoveSideways();
    MoveVertically();
    player.x = static_cast<int>(player.fx);
    player.y = static_cast<int>(player.fy);
    SetPlayerAnimation(ChooseAnimState(crouch, moving));
    ChangeShot();
    UpdateFiring();
    UseShield();
    RecoverMagic();
    // Runs last, after everything else has used this frame's position.
    LeaveMapOrFall();
}

void SetPlayerAnimation(int state) {
    // The same state keeps its list and counters running.
    if (state == player.animState) return;
    int from = 0;
    player.animLoopFromOne = 0;
    // Leaving a crouch puts the stand-up cell in step 0 and writes the new list from step 1,
    // looping from 1 so it shows only once.
    if (player.animState == kAnimCrouch) {
        player.animFrames[0] = kStandUp.cell;
        player.animDurations[0] = kStandUp.frames;
        player.animLoopFromOne = 1;
        from = 1;
    }
    player.animState = state;
    player.animTick = 0;
    player.animStep = 0;
    // Cleared on each change and set again only for a crouch; it lowers the top of the pickup
    // reach.
    player.crouching = 0;
    // Out-of-range states such as kAnimNone reset the counters but write no list.
    if (state < kAnimStand || state > kAnimCrouch) return;
    if (state == kAnimCrouch) {
        from = 0;
        player.animLoopFromOne = 1;
        player.crouching = 1;
    }
    WriteAnimList(state, from);
}

void DrawPlayer() {
    if (gameOver) {
        DrawGameOver();
        return;
    }
    AdvanceAnimation();
    // The pose ends on the frame its timer reaches 0.
    if (player.shotPoseTimer > 0 && --player.shotPoseTimer == 0) player.shotPose = 0;
    const int sx = ScreenX(player.x);
    DrawBody(sx);
    DrawShield(sx);
    EventPointStep();
}

// Called after the item box window closes, so the closing press neither shoots, jumps, changes
// shot nor raises the shield.
void LatchButtons() {
    player.shotLatch = 1;
    player.jumpLatch = 1;
    player.changeLatch = 1;
    player.shieldLatch = 1;
}

void ResetPlayer() {
    std::memset(&player, 0, sizeof player);
    player.vx = 0.0;
    player.facing = 1;
    player.passRow = kNoPassRow;
    player.lift = kNoLift;
    // Set before the call below, so SetPlayerAnimation sees a change and writes the standing list
    // instead of returning early.
    player.animState = kAnimNone;
    SetPlayerAnimation(kAnimStand);
}
