// The enemies' movement: sixteen behaviours, then the steps every enemy shares each frame.
#include "field/enemy_moves.h"

#include <cmath>

#include "field/enemies.h"
#include "field/enemy_fire.h"
#include "field/field_state.h"
#include "field/player.h"
#include "platform/platform.h"

namespace {

// The player's sprite is 64 x 64: enemies aim at and home on its centre.
constexpr int kPlayerHalf = 32;

// Jumps: the strength is this plus the enemy's speedY.
constexpr double kJumpBase = 5.0;
// Walkers: a fall starts at this speed, gravity adds the next each frame up to the last.
constexpr double kStartFall = 1.0;
constexpr double kGravity = 0.25;
constexpr double kMaxFall = 12.0;
// After a head bump the enemy rises no faster than this.
constexpr double kBumpRise = -1.0;
// The corrections out of a ceiling or a floor, in pixels past the body's edge.
constexpr int kCeilingPush = 33;
constexpr int kFloorPush = 1;

// Walkers that jump now and then: after more than 10 + Random(80) frames on the ground.
constexpr int kJumpWaitRandom = 80;
constexpr int kJumpWaitBase = 10;

// Dash: still and facing the player, then along a fixed line.
constexpr int kDashAim = 60;
constexpr int kDashEnd = 120;

// Wave: the phase runs 0..4 in steps of 0.025; the height is 2 sin(pi phase).
constexpr double kWaveHeight = 2.0;
constexpr double kWavePhaseStep = 0.025;
constexpr double kWavePhaseEnd = 4.0;
constexpr double kSinglePi = static_cast<double>(3.14159265f);

// Charge: within this distance of the player it pauses, then walks this much faster.
constexpr double kChargeRange = 128.0;
constexpr double kChargeFactor = 2.5;
constexpr int kChargePause = 20;

// Homing: the speed turns towards the player by this much each frame.
constexpr double kHomingStep = 0.05;

constexpr int kWarpPoints[kWarpSpotCount][2] = {
    {64, 64}, {64, 256}, {64, 384}, {288, 160}, {288, 384}, {512, 64}, {512, 256}, {512, 384},
};
constexpr int kWarpSpotRoll = kWarpSpotCount - 1;
// Only the first pool slots hold warpers: a new spot must differ from theirs.
constexpr int kWarperSlots = 5;

// Glider and riser: still, then a glide of 100 frames covering 1/100 of the way each frame.
constexpr int kGlideStart = 100;
constexpr int kGlideEnd = 200;
constexpr double kGlideShare = 0.01;
constexpr int kGlidePoints[][2] = {
    {32, 32}, {32, 320}, {256, 32}, {256, 320}, {480, 32}, {480, 320},
};
constexpr int kGlideChoices = 6;      // Random(6): one of the six points, or 6 for a random one
constexpr int kGlideRandomBase = 32;
constexpr int kGlideRandomX = 448;
constexpr int kGlideRandomY = 288;
constexpr int kRisePoints[] = {32, 80, 128};
constexpr int kRiseChoices = 3;       // Random(3): one of the three heights, or 3 for a random one
constexpr int kRiseRandomY = 96;

// The ceiling follower stays at the top of the map.
constexpr double kCeilingY = 1.0;

// An enemy above this (less its height) or below the last is off the map for good.
constexpr int kLeaveTop = -32;
constexpr int kLeaveBottom = 512;

constexpr int kTurns[] = {1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0};
constexpr int kMoveKinds = sizeof kTurns / sizeof kTurns[0];

double PlayerCentreX() { return player.fx + kPlayerHalf; }
double PlayerCentreY() { return player.fy + kPlayerHalf; }

void FacePlayer(Enemy& e) { e.dir = player.x + kPlayerHalf > e.fx + e.width / 2 ? 1 : -1; }

void Jump(Enemy& e, int slot) {
    if (e.airborne != 0 || EnemyProbe(kProbeHead, slot) != 0) return;
    e.airborne = 1;
    e.vy = -kJumpBase - e.speedY;
}

void Walk(Enemy& e) { e.fx += e.dir * e.speedX; }

// On the ground the wait counts up; once the head is free and the wait is long enough, a jump.
// Returns 1 when it jumped.
int JumpNowAndThen(Enemy& e, int slot) {
    if (e.airborne != 0) return 0;
    ++e.moveTimer;
    if (EnemyProbe(kProbeHead, slot) != 0) return 0;
    const int wait = Random(kJumpWaitRandom) + kJumpWaitBase;
    if (e.moveTimer <= wait) return 0;
    Jump(e, slot);
    e.moveTimer = 0;
    return 1;
}

double Limit(double value, double limit) {
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return value;
}

void HomeSideways(Enemy& e) {
    e.moveVx += e.fx + e.width / 2 < PlayerCentreX() ? kHomingStep : -kHomingStep;
    e.moveVx = Limit(e.moveVx, e.speedX);
    if (e.moveVx > 0) e.dir = 1;
    if (e.moveVx < 0) e.dir = -1;
    e.fx += e.moveVx;
}

void Dash(Enemy& e) {
    ++e.moveTimer;
    if (e.moveTimer < kDashAim) {
        e.speedY = 0.0;
        FacePlayer(e);
        return;
    }
    if (e.moveTimer == kDashAim) {
        const double angle = std::atan2(player.y + kPlayerHalf - (e.y + e.height / 2), player.x + kPlayerHalf - (e.x + e.width / 2));
        e.moveVx = e.speedX * std::cos(angle);
        e.moveVy = e.speedX * std::sin(angle);
    }
    e.fx += e.moveVx;
    e.speedY = e.moveVy;
    if (e.moveVx > 0) e.dir = 1;
    if (e.moveVx < 0) e.dir = -1;
    if (e.moveTimer >= kDashEnd) e.moveTimer = 0;
}

void Wave(Enemy& e) {
    Walk(e);
    e.speedY = kWaveHeight * std::sin(kSinglePi * e.moveVx);
    e.moveVx += kWavePhaseStep;
    if (e.moveVx > kWavePhaseEnd) e.moveVx = 0.0;
}

void Charge(Enemy& e) {
    if (e.moveTimer == 0) {
        Walk(e);
        if (std::fabs(e.fx - player.fx) < kChargeRange) {
            e.speedX *= kChargeFactor;
            e.moveTimer = 1;
        }
        return;
    }
    ++e.moveTimer;
    if (e.moveTimer > kChargePause) e.moveKind = kMoveWalk;
}

void HomingFlyer(Enemy& e) {
    HomeSideways(e);
    if (!e.flies) return;
    e.speedY += e.fy + e.height / 2 < PlayerCentreY() ? kHomingStep : -kHomingStep;
    e.speedY = Limit(e.speedY, e.speedX);
}

void Hopper(Enemy& e, int slot, int facesWhenJumping) {
    if (JumpNowAndThen(e, slot) && facesWhenJumping) FacePlayer(e);
    if (e.airborne) Walk(e);
}

int SpotTaken(int slot, int spot) {
    for (int other = 0; other < kWarperSlots; ++other) {
        if (other != slot && enemies[other].warpSpot == spot) return 1;
    }
    return 0;
}

void Warp(Enemy& e, int slot) {
    ++e.moveTimer;
    if (e.moveTimer == kWarpCycle) {
        do {
            e.warpSpot = Random(kWarpSpotRoll);
        } while (SpotTaken(slot, e.warpSpot));
        e.moveTimer = 0;
        e.fx = kWarpPoints[e.warpSpot][0];
        e.fy = kWarpPoints[e.warpSpot][1];
        e.x = kWarpPoints[e.warpSpot][0];
        e.y = kWarpPoints[e.warpSpot][1];
    }
    FacePlayer(e);
}

void ChooseGlide(Enemy& e) {
    const int choice = Random(kGlideChoices);
    int px = 0;
    int py = 0;
    if (choice < kGlideChoices) {
        px = kGlidePoints[choice][0];
        py = kGlidePoints[choice][1];
    } else {
        px = kGlideRandomBase + Random(kGlideRandomX);
        py = kGlideRandomBase + Random(kGlideRandomY);
    }
    e.moveVx = (px - e.fx) * kGlideShare;
    e.speedY = (py - e.fy) * kGlideShare;
}

void Glide(Enemy& e) {
    ++e.moveTimer;
    if (e.moveTimer < kGlideStart) {
        e.speedY = 0.0;
        e.moveVx = 0.0;
    }
    if (e.moveTimer == kGlideStart) ChooseGlide(e);
    if (e.moveTimer >= kGlideStart) e.fx += e.moveVx;
    if (e.moveTimer >= kGlideEnd) e.moveTimer = 0;
    FacePlayer(e);
}

void ChooseRise(Enemy& e) {
    const int choice = Random(kRiseChoices);
    const int py = choice < kRiseChoices ? kRisePoints[choice] : kGlideRandomBase + Random(kRiseRandomY);
    e.speedY = (py - e.fy) * kGlideShare;
}

void Rise(Enemy& e) {
    ++e.moveTimer;
    if (e.moveTimer < kGlideStart) e.speedY = 0.0;
    if (e.moveTimer == kGlideStart) ChooseRise(e);
    if (e.moveTimer >= kGlideEnd) e.moveTimer = 0;
    e.dir = -1;
}

void Behave(Enemy& e, int slot) {
    switch (e.moveKind) {
    case kMoveStand: FacePlayer(e); break;
    case kMoveWalk: Walk(e); break;
    case kMoveJumper:
        Jump(e, slot);
        FacePlayer(e);
        break;
    case kMoveWalkJumper:
        Walk(e);
        JumpNowAndThen(e, slot);
        break;
    case kMoveDash: Dash(e); break;
    case kMoveWave: Wave(e); break;
    case kMoveCharge: Charge(e); break;
    case kMoveHomingFlyer: HomingFlyer(e); break;
    case kMoveHomingWalker:
        HomeSideways(e);
        JumpNowAndThen(e, slot);
        break;
    case kMoveHopper: Hopper(e, slot, 0); break;
    case kMoveFacingHopper: Hopper(e, slot, 1); break;
    case kMoveWarper: Warp(e, slot); break;
    case kMoveGlider: Glide(e); break;
    case kMoveRiser: Rise(e); break;
    case kMoveCeiling:
        e.fx = player.fx;
        e.fy = kCeilingY;
        break;
    default: break;
    }
}

void StopAtWalls(Enemy& e, int slot, int turns) {
    const int probe = e.dir > 0 ? kProbeRightWall : kProbeLeftWall;
    if (EnemyProbe(probe, slot) != 1) return;
    e.fx = e.x;
    if (turns) e.dir = -e.dir;
}

// The corrections that put the body's top just under a ceiling, and its bottom just above a floor.
double CeilingPush(const Enemy& e) { return kCeilingPush - e.bodyTop - e.y % kTileSize; }
double FloorPush(const Enemy& e) { return (e.bodyBottom - e.height) + e.y % kTileSize + kFloorPush; }

void Fall(Enemy& e, int slot) {
    if (EnemyProbe(kProbeFloor, slot) == 0 && e.airborne == 0) {
        e.airborne = 1;
        e.vy = kStartFall;
    }
    if (!e.airborne) return;
    e.fy += e.vy;
    e.y = static_cast<int>(e.fy);
    if (e.vy < 0 && EnemyProbe(kProbeHead, slot) == 1) {
        e.fy += CeilingPush(e);
        e.vy = kBumpRise;
    } else if (e.vy > 0 && EnemyProbe(kProbeFloor, slot) == 1) {
        e.fy -= FloorPush(e);
        e.airborne = 0;
    }
    e.vy += kGravity;
    if (e.vy > kMaxFall) e.vy = kMaxFall;
}

// A flyer that meets a ceiling or floor while rising or sinking is put back out of it; one that
// bounces turns its vertical speed. Only one of the two per frame: a turned speed must not meet the
// other test in the same frame.
void Fly(Enemy& e, int slot, int turns) {
    if (e.airborne != 1) return;
    e.fy += e.speedY;
    e.y = static_cast<int>(e.fy);
    if (e.speedY < 0 && EnemyProbe(kProbeHead, slot) == 1) {
        e.fy += CeilingPush(e);
        if (turns) e.speedY = -e.speedY;
    } else if (e.speedY >= 0 && EnemyProbe(kProbeFloor, slot) == 1) {
        e.fy -= FloorPush(e);
        if (turns) e.speedY = -e.speedY;
    }
}

}  // namespace

int TurnsAtWalls(int moveKind) {
    if (moveKind < 0 || moveKind >= kMoveKinds) return 0;
    return kTurns[moveKind];
}

void EnemyThink(int slot) {
    Enemy& e = enemies[slot];
    Behave(e, slot);
    const int turns = TurnsAtWalls(e.moveKind);
    StopAtWalls(e, slot, turns);
    if (e.flies) {
        Fly(e, slot, turns);
    } else {
        Fall(e, slot);
    }
    e.x = static_cast<int>(e.fx);
    e.y = static_cast<int>(e.fy);
    EnemyFire(slot);
    if (e.y < kLeaveTop - e.height || e.y > kLeaveBottom) RemoveEnemy(slot);
}
