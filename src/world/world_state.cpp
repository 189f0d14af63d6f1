// Definitions of the world's shared state (world_state.h says what each value means), its
// new-game values and its part of the harness's dump.
#include "world/world_state.h"

#include <cstring>

#include "core/core_state.h"
#include "core/json_writer.h"
#include "platform/platform.h"

GameString mapName;
GameString loadedMapName;
int mapNumber = 0;
int mapWidth = kMinMapColumns;
int tileGrid[kMaxMapColumns * kMapRows] = {};
int tileClass[kTileCount] = {};

ItemBox itemBoxes[kMaxItemBoxes] = {};
int itemBoxCount = 0;
MapSwitch switches[kSwitchSlots] = {};
Lift lifts[kMaxLifts] = {};
int liftCount = 0;
int liftCycle = 0;
int spawnKinds[kSpawnKindCount] = {};
int spawnOff = 1;

int tileImages[kTileCount] = {};
int backdropImage = kNoHandle;
int itemBoxImages[kItemBoxCells] = {kNoHandle, kNoHandle, kNoHandle, kNoHandle};
GameString chipSheetName;
GameString backdropName;
GameString itemBoxSheetName;

GameString areaPrefix;
GameString areaName;
int mapIndexBase = 0;
int spawnInterval = 0;
int spawnCap = 0;

int windowFrame = kNoHandle;
int windowBack = kNoHandle;
int windowStyle = kNoWindow;
int windowLineCount = 0;
GameString windowLines[kWindowLines];

EnemyTemplate enemyCatalogue[kCatalogueSlots] = {};
int enemyImages[kEnemyImageRows][kEnemyImageCells] = {};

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
    // The next load makes a new backdrop; this one would otherwise stay allocated for the run.
    DeleteImage(backdropImage);
    backdropImage = kNoHandle;
    spawnOff = 1;
}

namespace {

void DumpMapObjects(JsonWriter& json) {
    json.BeginArray("switches");
    for (const MapSwitch& s : switches) {
        json.BeginObject();
        json.Int("x", s.column);
        json.Int("y", s.row);
        json.Int("present", s.present);
        json.EndObject();
    }
    json.EndArray();
    json.BeginArray("itemBoxes");
    for (int i = 0; i < itemBoxCount && i < kMaxItemBoxes; ++i) {
        json.BeginObject();
        json.Int("x", itemBoxes[i].column);
        json.Int("y", itemBoxes[i].row);
        json.Int("item", itemBoxes[i].itemId);
        json.Int("present", itemBoxes[i].present);
        json.EndObject();
    }
    json.EndArray();
}

// One array a row, so that a map reads in the dump as it looks.
void DumpTileGrid(JsonWriter& json) {
    static int row[kMaxMapColumns];
    const int width = mapWidth < kMaxMapColumns ? mapWidth : kMaxMapColumns;
    json.BeginArray("tileGrid");
    for (int r = 0; r < kMapRows; ++r) {
        for (int c = 0; c < width; ++c) row[c] = tileGrid[c * kMapRows + r];
        json.IntArray(nullptr, row, width);
    }
    json.EndArray();
}

// What the progress record holds of the map in play; an index outside the tables holds nothing.
void DumpMapProgress(JsonWriter& json) {
    const long long index = static_cast<long long>(mapIndexBase) + mapNumber;
    json.Int("mapIndex", index);
    const bool boxes = index >= 0 && index < kMapIndexCount;
    const bool switchFlags = index >= 1 && index <= kSwitchMapCount;
    json.IntArray("openedBoxes", boxes ? &progress.openedBoxes[index * kBoxesPerMap] : nullptr, boxes ? kBoxesPerMap : 0);
    json.IntArray("switchFlags", switchFlags ? &progress.switchFlags[(index - 1) * kSwitchesPerMap] : nullptr,
                  switchFlags ? kSwitchesPerMap : 0);
}

// The open message window and the lines it shows, or null.
void DumpWindow(JsonWriter& json) {
    if (windowStyle == kNoWindow) {
        json.Null("window");
        return;
    }
    json.BeginObject("window");
    json.Int("style", windowStyle);
    json.BeginArray("lines");
    for (int i = 0; i < windowLineCount && i < kWindowLines; ++i) json.GameText(nullptr, windowLines[i].Text());
    json.EndArray();
    json.EndObject();
}

}  // namespace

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
    DumpMapObjects(json);
    DumpTileGrid(json);
    DumpMapProgress(json);
    DumpWindow(json);
}
