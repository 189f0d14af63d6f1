#include "field/field_objects.h"

#include <cstring>

#include "core/globals.h"

PlayerShot playerShots[kShotSlots];
EnemyBullet enemyBullets[kBulletSlots];
Effect effects[kEffectSlots];
Enemy enemies[kEnemySlots];
Pickup pickups[kPickupSlots];

namespace {

// The first free slot, scanning from slot 0: the order of slots is the order the later walks
// visit them in, and with a few dozen live objects the scan ends at once.
int FreeShot() {
    for (int i = 0; i < kShotSlots; ++i) {
        if (playerShots[i].live == 0) return i;
    }
    return -1;
}

int FreeBullet() {
    for (int i = 0; i < kBulletSlots; ++i) {
        if (enemyBullets[i].live == 0) return i;
    }
    return -1;
}

int FreeEffect() {
    for (int i = 0; i < kEffectSlots; ++i) {
        if (effects[i].live == 0) return i;
    }
    return -1;
}

int FreeEnemy() {
    for (int i = 0; i < kEnemySlots; ++i) {
        if (enemies[i].hitPoints <= 0) return i;
    }
    return -1;
}

int FreePickup() {
    for (int i = 0; i < kPickupSlots; ++i) {
        if (pickups[i].live == 0) return i;
    }
    return -1;
}

}  // namespace

int AllocSlot(FieldPool pool) {
    switch (pool) {
    case kPoolShots: return FreeShot();
    case kPoolBullets: return FreeBullet();
    case kPoolEffects: return FreeEffect();
    case kPoolEnemies: return FreeEnemy();
    case kPoolPickups: return FreePickup();
    }
    return -1;
}

void StartEffect(int kind, int frames, double x, double y, int dir, double angle, double scale) {
    int slot = AllocSlot(kPoolEffects);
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
