#include "field/map_load.h"

#include "core/core_state.h"
#include "core/music.h"
#include "core/refusals.h"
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

constexpr int kEmptyTile = 0;

// What each boss's defeat changes in its map, made again on every later load of that map.
constexpr MapEdit kBossEdits[] = {
    {"スライムダンジョン", 4, 0, 1, {TileBlock(32, 39, 7, 12, kEmptyTile)}},
    {"石の回廊", 16, 1, 1, {TileBlock(27, 28, 5, 9, kEmptyTile)}},
    {"幻想空間", 10, 2, 2, {TileCell(17, 8, 46), TileCell(17, 9, 62)}},
    {"地中神殿", 10, 3, 2, {TileCell(9, 3, 79), TileCell(9, 4, 95)}},
    {"深淵の大地", 7, 4, 2, {TileCell(37, 12, 79), TileCell(37, 13, 95)}},
};

// A defeated boss's map stays quiet: no enemy, no bullet and no random spawning.
void EmptyBossMap() {
    for (EnemyBullet& b : enemyBullets) b.live = 0;
    bulletCount = 0;
    for (Enemy& e : enemies) {
        e.hitPoints = 0;
        e.spawned = 0;
    }
    for (int& kind : spawnKinds) kind = 0;
    enemyCount = 0;
    spawnTimer = 0;
    enemyBarTimer = 0;
    spawnedCount = 0;
    spawnOff = 1;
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
    // A new map: what its points and edges refuse is said afresh.
    ForgetRefusals();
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

void ApplyBossEdit(int flag) {
    if (flag < 0 || flag >= kBossCount || progress.bossDefeated[flag] != 1) return;
    for (const MapEdit& edit : kBossEdits) {
        if (!EditMatches(edit, flag)) continue;
        ApplyFills(edit);
        EmptyBossMap();
    }
}
