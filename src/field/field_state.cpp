// Definitions of the field's shared state (field_state.h says what each value means), its
// new-game values and its part of the harness's dump.
#include "field/field_state.h"

#include "core/json_writer.h"
#include "field/field_objects.h"
#include "field/player.h"

PlayerState player;

PlayerShot playerShots[kShotSlots];
EnemyBullet enemyBullets[kBulletSlots];
Effect effects[kEffectSlots];
Enemy enemies[kEnemySlots];
Pickup pickups[kPickupSlots];
int shotCount = 0;
int bulletCount = 0;
int effectCount = 0;
int enemyCount = 0;
int pickupCount = 0;

int cameraX = 0;
int eventType = kEventNone;
int fieldIcon = 0;
int fieldIconRise = 0;
int overlayFrame = 0;
int overlayTick = 0;
int overlayBob = 0;
int overlayBobStep = 1;
int overlayBobCount = 0;

int spawnTimer = 0;
int spawnedCount = 0;
int bossDefeatTimer = 0;
int bossDefeatIndex = 0;
int enemyBarTimer = 0;
int enemyBarValue = 0;
int enemyBarMax = 0;

int gameOver = 0;
int demoPlay = 0;

FieldScreens fieldScreens = {};

void ResetFieldState() {
    ResetPlayer();
    EmptyObjectPools();
    eventType = kEventNone;
    fieldIcon = 0;
    fieldIconRise = 0;
    gameOver = 0;
    enemyBarTimer = 0;
    spawnTimer = 0;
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
    json.Int("demoPlay", demoPlay);
    json.BeginObject("counts");
    json.Int("shotCount", shotCount);
    json.Int("bulletCount", bulletCount);
    json.Int("effectCount", effectCount);
    json.Int("enemyCount", enemyCount);
    json.Int("pickupCount", pickupCount);
    json.EndObject();
}
