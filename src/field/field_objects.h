// The field's fixed object pools (the records and the pools themselves are in field_state.h):
// finding a free slot, starting an effect, and emptying the pools.
#pragma once

#include "field/field_state.h"

enum FieldPool {
    kPoolShots,
    kPoolBullets,
    kPoolEffects,
    kPoolEnemies,
    kPoolPickups,
};

// Index of the first free slot of the pool, or -1 when every slot is in use. The caller fills
// the record, sets its live flag and increments the pool's live count.
int AllocSlot(FieldPool pool);

// Starts an effect of `kind` playing `frames` cells at map (x, y); a full pool drops it.
void StartEffect(int kind, int frames, double x, double y, int dir, double angle, double scale);

// Empties the pools of shots, bullets, effects and pickups and zeroes their live counts.
void EmptyObjectPools();
// What a map load clears of the field: every enemy and pickup slot, and their live counts.
void EmptyMapObjects();
