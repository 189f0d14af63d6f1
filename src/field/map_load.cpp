#include "field/map_load.h"

#include "core/core_state.h"
#include "core/music.h"
#include "field/field_frame.h"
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

// The enemies arrive with the enemy catalogue; until then a map's placements place nothing.
void PlaceMapEnemies(const MapFile& /*map*/) { enemyCount = 0; }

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
