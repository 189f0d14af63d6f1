#include "world/world_state.h"

#include "core/globals.h"
#include "core/json_writer.h"

void ResetWorldState() {}

void DumpWorldState(JsonWriter& json) {
    json.GameText("mapName", mapName.Text());
    json.GameText("areaName", areaName.Text());
}
