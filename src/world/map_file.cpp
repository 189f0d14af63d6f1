// Reading a map file and putting it in place of the map in play.
//
// The file is parsed whole and checked before anything of the current map changes, so a missing,
// truncated or out-of-limits file leaves the map the player stands in loaded and playable.
#include "world/map_file.h"

#include <cstdio>
#include <cstring>

#include "core/byte_reader.h"
#include "core/file_source.h"
#include "core/core_state.h"
#include "core/helpers.h"
#include "core/refusals.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/map.h"
#include "world/map_format.h"
#include "world/world_state.h"

namespace {

constexpr int kChipColumns = 16;
constexpr int kChipRows = 16;
constexpr int kItemBoxSheetColumns = 4;
constexpr int kItemBoxSheetRows = 1;
constexpr const char* kDefaultItemBoxSheet = "chip_itembox.png";
constexpr int kReportBytes = 1024;

// Where the file's bytes land on their way to pendingMap; sized for the largest legal file.
unsigned char fileBytes[kMaxMapFileBytes];
// The map being read: it replaces the current one only once the whole file has been accepted.
MapFile pendingMap;

// The map's name as the reports show it.
void ShownName(char* out, int size) {
    if (TextToUtf8(mapName.Text(), out, size) < 0) std::snprintf(out, static_cast<size_t>(size), "(unreadable name)");
}

bool NamesStayInside(const MapFile& map) {
    char shown[kReportBytes];
    char source[sizeof shown + sizeof "the map "];
    ShownName(shown, sizeof shown);
    std::snprintf(source, sizeof source, "the map %s", shown);
    const char* names[] = {map.chipSheet, map.backdrop, map.music, map.itemBoxSheet};
    for (const char* name : names) {
        if (!SafeDataName(name, source)) return false;
    }
    return true;
}

void ReportDamage(int error) {
    char shown[kReportBytes];
    ShownName(shown, sizeof shown);
    ReportRefusal("the map %s is refused: %s", shown, MapFileErrorText(error));
}

void ClearTables() {
    std::memset(tileGrid, 0, sizeof tileGrid);
    std::memset(itemBoxes, 0, sizeof itemBoxes);
    itemBoxCount = 0;
    std::memset(lifts, 0, sizeof lifts);
    liftCount = 0;
    liftCycle = 0;
}

void PlaceLifts(const MapFile& map) {
    for (int i = 0; i < map.liftCount; ++i) AddLift(map.lifts[i].value, map.lifts[i].column, map.lifts[i].row);
}

void ReleaseChipSheet() {
    for (int& handle : tileImages) {
        DeleteImage(handle);
        handle = 0;
    }
}

void LoadChipSheet(const char* name) {
    if (chipSheetName == name) return;
    chipSheetName.Assign(name);
    ReleaseChipSheet();
    if (!*name) return;
    LoadImageSheet((baseDirectory + "\\data\\" + name).Text(), kTileCount, kChipColumns, kChipRows, kTileSize,
                   kTileSize, tileImages, 0);
}

void LoadBackdrop(const char* name) {
    if (backdropName == name) return;
    backdropName.Assign(name);
    DeleteImage(backdropImage);
    backdropImage = *name ? LoadImage((baseDirectory + "\\data\\" + name).Text(), 0) : kNoHandle;
}

// The empty name means the default sheet, and the name starts out empty: a sheet that was never
// loaded is loaded even when the name has not changed.
void LoadItemBoxSheet(const char* name) {
    if (itemBoxSheetName == name && itemBoxImages[0] != kNoHandle) return;
    itemBoxSheetName.Assign(name);
    for (int& handle : itemBoxImages) {
        DeleteImage(handle);
        handle = kNoHandle;
    }
    const char* file = *name ? name : kDefaultItemBoxSheet;
    LoadImageSheet((baseDirectory + "\\data\\" + file).Text(), kItemBoxCells, kItemBoxSheetColumns,
                   kItemBoxSheetRows, kTileSize, kTileSize, itemBoxImages, 0);
}

// Boxes already opened on an earlier visit stay open.
void CloseOpenedBoxes() {
    const long long base = static_cast<long long>(MapIndex()) * kBoxesPerMap;
    for (int i = 0; i < itemBoxCount; ++i) {
        const long long index = base + i;
        if (index < 0 || index >= kMapIndexCount * kBoxesPerMap) continue;
        if (progress.openedBoxes[index] == 1) itemBoxes[i].present = 0;
    }
}

// Switches already used are gone, and what they changed in the map is made again.
void ReapplyUsedSwitches() {
    const long long base = (static_cast<long long>(MapIndex()) - 1) * kSwitchesPerMap;
    for (int slot = 0; slot < kSwitchSlots; ++slot) {
        const long long index = base + slot;
        if (index < 0 || index >= kSwitchMapCount * kSwitchesPerMap) continue;
        if (progress.switchFlags[index] != 1) continue;
        switches[slot].present = 0;
        ApplySwitchEdit(slot);
    }
}

void UpdateSpawnOff() {
    spawnOff = 1;
    for (int flag : spawnKinds) {
        if (flag != 0) spawnOff = 0;
    }
}

}  // namespace

const MapFile* ReadMapFile() {
    if (!SafeDataName(mapName.Text(), "a map change")) return nullptr;
    GameString path = baseDirectory + "\\map\\" + mapName + ".map";
    const int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return nullptr;
    PlatformFileSource source(handle);
    ByteReader reader(fileBytes, kMaxMapFileBytes, source);
    const int result = ParseMapFile(reader, pendingMap);
    FileClose(handle);
    if (result != kMapFileOk) {
        ReportDamage(result);
        return nullptr;
    }
    return NamesStayInside(pendingMap) ? &pendingMap : nullptr;
}

void ApplyMapTables(const MapFile& map) {
    ClearTables();
    mapWidth = map.width;
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < map.width; ++column) {
            tileGrid[column * kMapRows + row] = map.tiles[row * map.width + column];
        }
    }
    std::memcpy(tileClass, map.classes, sizeof tileClass);
    // An old file names only the first four kinds; the others keep what they held.
    for (int i = 0; i < map.spawnFlagCount; ++i) spawnKinds[i] = map.spawnFlags[i];
    itemBoxCount = map.boxCount;
    for (int i = 0; i < map.boxCount; ++i) {
        itemBoxes[i] = ItemBox{map.boxes[i].column, map.boxes[i].row, map.boxes[i].value, 1};
    }
    for (int i = 0; i < kSwitchSlots; ++i) {
        const MapSwitchRecord& s = map.switches[i];
        switches[i] = MapSwitch{s.column, s.row, s.present == 1 ? 1 : 0};
    }
    PlaceLifts(map);
}

void LoadMapPictures(const MapFile& map) {
    LoadChipSheet(map.chipSheet);
    LoadBackdrop(map.backdrop);
    LoadItemBoxSheet(map.itemBoxSheet);
}

void ApplyMapProgress() {
    CloseOpenedBoxes();
    ReapplyUsedSwitches();
    UpdateSpawnOff();
}
