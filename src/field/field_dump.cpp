// The field's part of the harness's state dump: the player, and the live records of every pool.
#include "core/json_writer.h"
#include "field/field_state.h"

namespace {

// Writes the player's animation keys into whichever object is open. DumpFieldState calls it
// between BeginObject("player") and EndObject, so these keys land inside "player". Both arrays
// hold kPlayerAnimSteps entries.
void DumpAnimation(JsonWriter& json) {
    json.Int("animState", player.animState);
    json.Int("animTick", player.animTick);
    json.Int("animStep", player.animStep);
    json.IntArray("animFrames", player.animFrames, kPlayerAnimSteps);
    json.IntArray("animDurations", player.animDurations, kPlayerAnimSteps);
    json.Int("animLoopFromOne", player.animLoopFromOne);
}

// Like DumpAnimation, it adds its keys to the open "player" object, so it must be called before
// that object is closed.
void DumpShotState(JsonWriter& json) {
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

// Every enemy slot is scanned, but only records with hitPoints above zero are written. "slot" is
// the pool index and "catalogueSlot" is the record's own slot field, so each entry can be matched
// back to enemies[slot].
void DumpEnemies(JsonWriter& json) {
    json.BeginArray("enemies");
    for (int i = 0; i < kEnemySlots; ++i) {
        const Enemy& e = enemies[i];
        if (e.hitPoints <= 0) continue;
        json.BeginObject();
        json.Int("slot", i);
        json.Int("catalogueSlot", e.slot);
        json.Int("x", e.x);
        json.Int("y", e.y);
        json.Int("hitPoints", e.hitPoints);
        json.Int("maxHitPoints", e.maxHitPoints);
        json.Int("moveKind", e.moveKind);
        json.Int("dir", e.dir);
        json.Int("spawned", e.spawned);
        json.Int("bossFlag", e.bossFlag);
        json.Int("flash", e.flash);
        json.EndObject();
    }
    json.EndArray();
}

// Shots are filtered by their live flag, not by hit points, and carry no index. The array
// therefore lists only the live shots, in pool order.
void DumpShots(JsonWriter& json) {
    json.BeginArray("shots");
    for (const PlayerShot& s : playerShots) {
        if (!s.live) continue;
        json.BeginObject();
        json.Double("x", s.x);
        json.Double("y", s.y);
        json.Int("kind", s.kind);
        json.Int("life", s.life);
        json.Int("power", s.power);
        json.Double("angle", s.angle);
        json.EndObject();
    }
    json.EndArray();
}

// Only live bullets are written, in pool order. Velocity, angle and animation cell are left out,
// so the dump shows where a bullet is but not where it is going.
void DumpBullets(JsonWriter& json) {
    json.BeginArray("bullets");
    for (const EnemyBullet& b : enemyBullets) {
        if (!b.live) continue;
        json.BeginObject();
        json.Double("x", b.x);
        json.Double("y", b.y);
        json.Int("kind", b.kind);
        json.Int("look", b.look);
        json.Int("life", b.life);
        json.Int("damage", b.damage);
        json.EndObject();
    }
    json.EndArray();
}

void DumpPickups(JsonWriter& json) {
    json.BeginArray("pickups");
    for (const Pickup& p : pickups) {
        if (!p.live) continue;
        json.BeginObject();
        json.Int("x", p.x);
        json.Int("y", p.y);
        json.Int("kind", p.kind);
        json.Int("life", p.life);
        json.EndObject();
    }
    json.EndArray();
}

// The live records of each pool, and the timers of the enemies and their bar.
void DumpPools(JsonWriter& json) {
    // The four arrays and the objects after them become keys of the writer's current object.
    // DumpFieldState leaves that object at the outer level after closing "player".
    DumpEnemies(json);
    DumpShots(json);
    DumpBullets(json);
    DumpPickups(json);
    json.BeginObject("enemyBar");
    json.Int("value", enemyBarValue);
    json.Int("max", enemyBarMax);
    json.Int("timer", enemyBarTimer);
    json.EndObject();
    json.BeginObject("spawn");
    json.Int("timer", spawnTimer);
    json.Int("spawnedCount", spawnedCount);
    // The spawn kinds are written as a run of exactly kSpawnKindCount integers.
    json.IntArray("kinds", spawnKinds, kSpawnKindCount);
    json.Int("off", spawnOff);
    json.EndObject();
    json.Int("bossDefeatTimer", bossDefeatTimer);
}

}  // namespace

// The player object is opened first and closed after the two helpers, so every player key is
// nested in it. The frame globals, the pools and then the running counters follow at the outer
// level. Writing bulletCount next to the "bullets" array, for example, lets a dump show whether
// the counter agrees with the live records.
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
    DumpShotState(json);
    json.EndObject();
    json.Int("eventType", eventType);
    json.Int("cameraX", cameraX);
    json.Int("fieldIcon", fieldIcon);
    json.Int("gameOver", gameOver);
    json.Int("gameOverFrames", gameOverFrames);
    json.Int("demoPlay", demoPlay);
    DumpPools(json);
    json.BeginObject("counts");
    json.Int("shotCount", shotCount);
    json.Int("bulletCount", bulletCount);
    json.Int("effectCount", effectCount);
    json.Int("enemyCount", enemyCount);
    json.Int("pickupCount", pickupCount);
    json.EndObject();
}
