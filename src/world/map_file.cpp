// LoadMap: replaces the map in play with the one named by mapName.
//
// The file is parsed whole and checked before anything of the current map changes, so a missing,
// truncated or out-of-limits file leaves the map the player stands in loaded and playable.
#include <charconv>
#include <cstring>

#include "core/byte_reader.h"
#include "core/globals.h"
#include "core/music.h"
#include "core/progress.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_steps.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/map.h"
#include "world/map_format.h"

namespace {

constexpr int kNumberCharacters = 2;       // maps are numbered with two digits
constexpr int kDecimalBase = 10;
constexpr int kChipColumns = 16;
constexpr int kChipRows = 16;
constexpr int kItemBoxSheetColumns = 4;
constexpr int kItemBoxSheetRows = 1;
constexpr const char* kDefaultItemBoxSheet = "chip_itembox.png";

// Where the file's bytes land on their way to pendingMap; sized for the largest legal file.
unsigned char fileBytes[kMaxMapFileBytes];
// The map being read: it replaces the current one only once the whole file has been accepted.
MapFile pendingMap;
// The enemies the file places, held until the enemy pool can take them.
MapPlacement mapPlacements[kMaxPlacements];
int mapPlacementCount = 0;

class PlatformFileSource : public ByteSource {
public:
    explicit PlatformFileSource(int handle) : handle_(handle) {}
    bool Pull(unsigned char* out, int64_t count) override { return FileRead(out, count, handle_) == 0; }

private:
    int handle_;
};

bool ReadPendingMap() {
    GameString path = baseDirectory + "\\map\\" + mapName + ".map";
    int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return false;
    PlatformFileSource source(handle);
    ByteReader reader(fileBytes, kMaxMapFileBytes, source);
    int result = ParseMapFile(reader, pendingMap);
    FileClose(handle);
    return result == kMapFileOk;
}

// What the field keeps about the map it is on: the cube overlay's animation, enemies, pickups,
// the random-spawn state and the enemy bar.
void ClearMapObjects() {
    ResetTileOverlay();
    EmptyMapObjects();
    spawnTimer = 0;
    spawnedCount = 0;
    enemyBarTimer = 0;
}

void ClearMap() {
    std::memset(tileGrid, 0, sizeof tileGrid);
    ClearMapObjects();
    std::memset(itemBoxes, 0, sizeof itemBoxes);
    itemBoxCount = 0;
    std::memset(lifts, 0, sizeof lifts);
    liftCount = 0;
    liftCycle = 0;
}

void ApplyTables(const MapFile& map) {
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
    mapPlacementCount = map.placementCount;
    std::memcpy(mapPlacements, map.placements, sizeof(MapPlacement) * static_cast<size_t>(map.placementCount));
}

void LoadChipSheet(const char* name) {
    if (chipSheetName == name) return;
    chipSheetName.Assign(name);
    if (!*name) {
        std::memset(tileImages, 0, sizeof tileImages);
        return;
    }
    LoadImageSheet((baseDirectory + "\\data\\" + name).Text(), kTileCount, kChipColumns, kChipRows, kTileSize,
                   kTileSize, tileImages, 0);
}

void LoadBackdrop(const char* name) {
    if (backdropName == name) return;
    backdropName.Assign(name);
    backdropImage = *name ? LoadImage((baseDirectory + "\\data\\" + name).Text(), 0) : kNoHandle;
}

// The empty name means the default sheet, and the name starts out empty: a sheet that was never
// loaded is loaded even when the name has not changed.
void LoadItemBoxSheet(const char* name) {
    if (itemBoxSheetName == name && itemBoxImages[0] != kNoHandle) return;
    itemBoxSheetName.Assign(name);
    const char* file = name;
    if (!*name) {
        for (int& handle : itemBoxImages) handle = kNoHandle;
        file = kDefaultItemBoxSheet;
    }
    LoadImageSheet((baseDirectory + "\\data\\" + file).Text(), kItemBoxCells, kItemBoxSheetColumns,
                   kItemBoxSheetRows, kTileSize, kTileSize, itemBoxImages, 0);
}

constexpr unsigned char kLeadFirstLow = 0x81;
constexpr unsigned char kLeadFirstHigh = 0x9F;
constexpr unsigned char kLeadSecondLow = 0xE0;
constexpr unsigned char kLeadSecondHigh = 0xFC;
constexpr int kDoubleByteWidth = 2;

bool IsLeadByte(unsigned char c) {
    return (c >= kLeadFirstLow && c <= kLeadFirstHigh) || (c >= kLeadSecondLow && c <= kLeadSecondHigh);
}

// Byte offset where the name's last two characters start (0 when it has fewer); two-byte
// characters are stepped over whole, so a trail byte is never taken for a digit.
int NumberStart(const char* name) {
    int starts[kNumberCharacters] = {0, 0};
    int found = 0;
    for (int i = 0; name[i] != '\0';) {
        starts[found % kNumberCharacters] = i;
        ++found;
        i += IsLeadByte(static_cast<unsigned char>(name[i])) && name[i + 1] != '\0' ? kDoubleByteWidth : 1;
    }
    if (found < kNumberCharacters) return 0;
    return starts[found % kNumberCharacters];
}

// The decimal value of the name's last two characters, from their leading digits (0 if none).
int NumberOf(const char* digits) {
    int value = 0;
    const char* end = digits + std::strlen(digits);
    std::from_chars_result r = std::from_chars(digits, end, value, kDecimalBase);
    return r.ec == std::errc() ? value : 0;
}

void EnterArea() {
    const char* name = mapName.Text();
    int start = NumberStart(name);
    mapNumber = NumberOf(name + start);
    GameString prefix(name, start > 0 ? start : -1);
    if (!(areaPrefix == prefix.Text())) SetUpArea(prefix);
}

// The enemy pool arrives with the enemies; the placements wait in mapPlacements for it.
void PlaceMapEnemies() { enemyCount = 0; }

void PlaceLifts(const MapFile& map) {
    for (int i = 0; i < map.liftCount; ++i) AddLift(map.lifts[i].value, map.lifts[i].column, map.lifts[i].row);
}

// Boxes already opened on an earlier visit stay open.
void CloseOpenedBoxes() {
    long long base = static_cast<long long>(MapIndex()) * kBoxesPerMap;
    for (int i = 0; i < itemBoxCount; ++i) {
        long long index = base + i;
        if (index < 0 || index >= kMapIndexCount * kBoxesPerMap) continue;
        if (progress.openedBoxes[index] == 1) itemBoxes[i].present = 0;
    }
}

// Switches already used are gone, and what they changed in the map is made again.
void ReapplyUsedSwitches() {
    long long base = (static_cast<long long>(MapIndex()) - 1) * kSwitchesPerMap;
    for (int slot = 0; slot < kSwitchSlots; ++slot) {
        long long index = base + slot;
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

void ApplyMapEdits() {
    for (int flag = 0; flag < kBossCount; ++flag) ApplyBossEdit(flag);
    ApplySurfaceEdit();
}

}  // namespace

int LoadMap() {
    if (!ReadPendingMap()) {
        mapName = loadedMapName;
        return 0;
    }
    loadedMapName = mapName;
    const MapFile& map = pendingMap;
    ClearMap();
    ApplyTables(map);
    LoadChipSheet(map.chipSheet);
    LoadBackdrop(map.backdrop);
    SwitchAreaMusic(map.music);
    LoadItemBoxSheet(map.itemBoxSheet);
    EnterArea();
    PlaceMapEnemies();
    PlaceLifts(map);
    CloseOpenedBoxes();
    ReapplyUsedSwitches();
    UpdateSpawnOff();
    ApplyMapEdits();
    return 1;
}
