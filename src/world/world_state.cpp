#include "world/world_state.h"

#include <cstring>

#include "core/globals.h"
#include "core/json_writer.h"
#include "core/music.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/map.h"

void ResetWorldState() {
    std::memset(tileGrid, 0, sizeof tileGrid);
    mapWidth = kMinMapColumns;
    std::memset(tileClass, 0, sizeof tileClass);
    mapIndexBase = 0;
    // Empty names make the next LoadMap set up the area, the pictures and the music afresh.
    chipSheetName.Assign("");
    backdropName.Assign("");
    areaMusic.Assign("");
    mapName.Assign("");
    loadedMapName.Assign("");
    areaPrefix.Assign("");
    backdropImage = kNoHandle;
    spawnOff = 1;
    spawnTimer = 0;
}

void DumpWorldState(JsonWriter& json) {
    json.GameText("mapName", mapName.Text());
    json.Int("mapNumber", mapNumber);
    json.GameText("areaPrefix", areaPrefix.Text());
    json.GameText("areaName", areaName.Text());
    json.Int("mapWidth", mapWidth);
    json.Int("liftCount", liftCount);
    json.BeginArray("lifts");
    for (int i = 0; i < liftCount && i < kMaxLifts; ++i) {
        json.BeginObject();
        json.Int("x", lifts[i].x);
        json.Int("y", lifts[i].y);
        json.Int("kind", lifts[i].kind);
        json.Int("visible", lifts[i].visible);
        json.EndObject();
    }
    json.EndArray();
}
