#include "field/field_state.h"

#include "core/globals.h"
#include "core/json_writer.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_steps.h"
#include "field/player.h"

void ResetFieldState() {
    ResetPlayer();
    EmptyObjectPools();
    eventType = kEventNone;
    fieldIcon = 0;
    fieldIconRise = 0;
    gameOver = 0;
    enemyBarTimer = 0;
    demoPlay = 0;
}

namespace {

void DumpAnimation(JsonWriter& json) {
    json.Int("animState", player.animState);
    json.Int("animTick", player.animTick);
    json.Int("animStep", player.animStep);
    json.IntArray("animFrames", player.animFrames, kPlayerAnimSteps);
    json.IntArray("animDurations", player.animDurations, kPlayerAnimSteps);
    json.Int("animLoopFromOne", player.animLoopFromOne);
}

void DumpShots(JsonWriter& json) {
    json.Int("shotKind", player.shotKind);
    json.Int("shotCooldown", player.shotCooldown);
    json.Int("shotPending", player.shotPending);
    json.Int("shotLatch", player.shotLatch);
    json.Int("changeLatch", player.changeLatch);
    json.Int("shieldLatch", player.shieldLatch);
    json.Int("shieldTimer", player.shieldTimer);
    json.Int("shieldTick", player.shieldTick);
    json.Int("shotPose", player.shotPose);
    json.Int("shotPoseTimer", player.shotPoseTimer);
    json.Int("refire", player.refire);
}

}  // namespace

void DumpFieldState(JsonWriter& json) {
    json.BeginObject("player");
    json.Int("x", player.x);
    json.Int("y", player.y);
    json.Double("fx", player.fx);
    json.Double("fy", player.fy);
    json.Double("vx", player.vx);
    json.Double("vy", player.vy);
    json.Int("facing", player.facing);
    json.Int("airborne", player.airborne);
    json.Int("crouching", player.crouching);
    json.Int("passRow", player.passRow);
    json.Int("forcedRise", player.forcedRise);
    json.Int("jumpLatch", player.jumpLatch);
    json.Int("lift", player.lift);
    json.Int("invincible", player.invincible);
    DumpAnimation(json);
    DumpShots(json);
    json.EndObject();
    json.Int("eventType", eventType);
    json.Int("cameraX", cameraX);
    json.Int("fieldIcon", fieldIcon);
    json.Int("gameOver", gameOver);
}
