/*
 * Finds free slots in the field's fixed pools by scanning from slot 0, starts effects, and empties
 * pools. AllocSlot only returns an index; StartEffect shows the caller's part: fill the record,
 * set live, bump the count. The emptying functions memset whole arrays, so every flag and hit
 * point becomes 0 and every slot reads free.
 */
#include "field/field_objects.h"

#include <cstring>

namespace {

bool InUse(const PlayerShot& s) { return s.live != 0; }
bool InUse(const EnemyBullet& b) { return b.live != 0; }
bool InUse(const Effect& e) { return e.live != 0; }
// An enemy with 0 or negative hit points is free, so a defeated enemy needs no separate flag.
bool InUse(const Enemy& e) { return e.hitPoints > 0; }
bool InUse(const Pickup& p) { return p.live != 0; }

// The first free slot, scanning from slot 0: the order of slots is the order the later walks
// visit them in, and with a few dozen live objects the scan ends at once.
template <typename Record, int kSlots>
int FirstFree(const Record (&pool)[kSlots]) {
    for (int i = 0; i < kSlots; ++i) {
        if (!InUse(pool[i])) return i;
    }
    return -1;
}

}  // namespace

int AllocSlot(FieldPool pool) {
    switch (pool) {
    case kPoolShots: return FirstFree(playerShots);
    case kPoolBullets: return FirstFree(enemyBullets);
    case kPoolEffects: return FirstFree(effects);
    case kPoolEnemies: return FirstFree(enemies);
    case kPoolPickups: return FirstFree(pickups);
    }
    // Reached only for a value outside the enumeration.
    return -1;
}

void StartEffect(int kind, int frames, double x, double y, int dir, double angle, double scale) {
    const int slot = AllocSlot(kPoolEffects);
    // A full pool drops the effect silently, leaving effectCount unchanged.
    if (slot < 0) return;
    Effect& e = effects[slot];
    e.x = x;
    e.y = y;
    e.kind = kind;
    e.frame = 0;
    e.frames = frames;
    e.dir = dir;
    e.angle = angle;
    e.scale = scale;
    e.live = 1;
    ++effectCount;
}

void EmptyObjectPools() {
    std::memset(playerShots, 0, sizeof playerShots);
    std::memset(enemyBullets, 0, sizeof enemyBullets);
    std::memset(effects, 0, sizeof effects);
    std::memset(pickups, 0, sizeof pickups);
    shotCount = 0;
    bulletCount = 0;
    effectCount = 0;
    pickupCount = 0;
}

void EmptyMapObjects() {
    std::memset(enemies, 0, sizeof enemies);
    std::memset(pickups, 0, sizeof pickups);
    enemyCount = 0;
    pickupCount = 0;
}
