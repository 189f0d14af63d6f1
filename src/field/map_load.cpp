#include "field/map_load.h"

#include "core/core_state.h"
#include "core/music.h"
#include "field/field_frame.h"
#include "field/enemies.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "world/area.h"
#include "world/map_file.h"
#include "world/map_format.h"
#include "world/world_state.h"

namespace {

// What the field keeps about the map it is on: the cube overlay's animation, enemies, pickups,
// the random-spawn state and the enemy bar.
void ClearMapObjects() {
    ResetTileOverlay();
    EmptyMapObjects();
    spawnTimer = 0;
    spawnedCount = 0;
    enemyBarTimer = 0;
}

// Placement j comes to life in enemy slot j. Only the living are counted: a boss already
// defeated is placed dead and must not hold a place in the count.
void PlaceMapEnemies(const MapFile& map) {
    enemyCount = 0;
    for (int j = 0; j < map.placementCount && j < kEnemySlots; ++j) {
        Enemy& e = enemies[j];
        e.x = map.placements[j].column * kTileSize;
        e.y = map.placements[j].row * kTileSize;
        e.fx = e.x;
        e.fy = e.y;
        InitEnemy(j, map.placements[j].slot);
        if (e.hitPoints > 0) ++enemyCount;
    }
}

void ApplyMapEdits() {
    for (int flag = 0; flag < kBossCount; ++flag) ApplyBossEdit(flag);
    ApplySurfaceEdit();
}

}  // namespace

int LoadMap() {
    const MapFile* map = ReadMapFile();
    if (!map) {
        mapName = loadedMapName;
        return 0;
    }
    loadedMapName = mapName;
    ClearMapObjects();
    ApplyMapTables(*map);
    LoadMapPictures(*map);
    SwitchAreaMusic(map->music);
    EnterMapArea();
    PlaceMapEnemies(*map);
    ApplyMapProgress();
    ApplyMapEdits();
    return 1;
}

// The bosses and their maps arrive with the enemies.
void ApplyBossEdit(int /*flag*/) {}
