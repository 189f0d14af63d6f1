// Demo play's input and the chain of demo maps. The rolls of each frame come in a fixed order
// (jump, shot, shot change), so a seeded run replays the same demo.
#include "field/demo_play.h"

#include "core/core_state.h"
#include "field/map_change.h"
#include "field/map_load.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"
#include "world/world_state.h"

namespace {

constexpr double kWalkAccel = 0.5;

// On the ground a jump comes on 12 of 201 rolls; in the air jump stays held, for full height.
constexpr int kJumpRoll = 200;
constexpr int kJumpBelow = 12;
// A shot on 4 of 21 rolls.
constexpr int kShotRoll = 20;
constexpr int kShotAbove = 15;
// Now and then the shot changes to Normal, Wide or Laser.
constexpr int kChangeRoll = 1000;
constexpr int kChangeBelow = 8;
constexpr int kChangeKindRoll = 2;

struct DemoLink {
    const char* area;   // areaName of the map in play
    const char* next;   // the map that follows it
    int column, row;    // where the player starts on it
};

constexpr DemoLink kDemoChain[] = {
    {"デモマップ1", "Demo2_01", 3, 12},
    {"デモマップ2", "Demo3_01", 2, 8},
    {"デモマップ3", "Demo4_01", 2, 10},
    {"デモマップ4", "Demo1_01", 3, 11},
};

void RunRight() {
    const double limit = TopSpeed();
    player.vx += kWalkAccel;
    if (player.vx > limit) player.vx = limit;
    player.facing = 1;
}

void RollJump() {
    if (player.airborne) {
        action.jump = 1;
        return;
    }
    if (Random(kJumpRoll) < kJumpBelow) action.jump = 1;
}

void RollShot() {
    if (Random(kShotRoll) > kShotAbove) action.shot = 1;
}

void RollShotChange() {
    if (Random(kChangeRoll) >= kChangeBelow) return;
    player.shotKind = Random(kChangeKindRoll);
}

void RefillLife() {
    if (progress.lifePoints < progress.maxLifePoints) ++progress.lifePoints;
}

const DemoLink* LinkOfArea() {
    for (const DemoLink& link : kDemoChain) {
        if (areaName == link.area) return &link;
    }
    return nullptr;
}

void PlacePlayerAtCell(int column, int row) {
    player.x = TilesToPixels(column);
    player.y = TilesToPixels(row);
    player.fx = player.x;
    player.fy = player.y;
}

void FollowChain() {
    if (player.x <= kDemoChainX) return;
    const DemoLink* link = LinkOfArea();
    if (!link) return;
    mapName.Assign(link->next);
    PlacePlayerAtCell(link->column, link->row);
    LoadMap();
    ChangeMap(kChangeByPosition);
}

}  // namespace

int DemoInput() {
    RunRight();
    RollJump();
    RollShot();
    RollShotChange();
    RefillLife();
    FollowChain();
    return 1;
}
