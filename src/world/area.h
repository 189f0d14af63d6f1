// Areas: the stacks of maps that share a name prefix, and the values an area sets on entry.
#pragma once

#include "core/game_string.h"

// areaName lives with the shared globals (the status screen and the field menu read it).
extern int mapIndexBase;      // added to mapNumber to give the map index
extern int spawnInterval;     // random-spawn timing of the area
extern int spawnCap;          // most randomly spawned enemies alive at once
extern int spawnTimer;        // frames counted towards the next random spawn
extern int spawnedCount;      // live enemies that were spawned at random

struct AreaEntry {
    const char* prefix;
    const char* name;
    int mapIndexBase;
    int spawnInterval;
    int spawnCap;
};

constexpr int kAreaCount = 12;
extern const AreaEntry areaTable[kAreaCount];

// Enters the area of `prefix` (mapName without its number): stores the prefix and the area's
// values, and rebuilds the enemy catalogue.
void SetUpArea(const GameString& prefix);
// Index of the current map into the per-map flags of the progress record.
int MapIndex();

// The hard-wired edits of particular maps, applied over the loaded grid.
void ApplySwitchEdit(int slot);
void ApplyBossEdit(int flag);
void ApplySurfaceEdit();
