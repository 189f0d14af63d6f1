#include "world/area.h"

#include <charconv>
#include <cstring>

#include "core/core_state.h"
#include "platform/platform.h"
#include "world/enemy_catalogue.h"
#include "world/map.h"
#include "world/world_state.h"

// Matched in this order: the first equal prefix wins.
const AreaEntry areaTable[kAreaCount] = {
    {"Home_", "地上", 0, 0, 0},
    {"Practice_", "チュートリアルダンジョン", 2, 999, 0},
    {"Slime_", "スライムダンジョン", 4, 320, 3},
    {"Main_", "メインダンジョン", 8, 160, 3},
    {"Stone_", "石の回廊", 18, 160, 3},
    {"Fantasy_", "幻想空間", 34, 160, 3},
    {"Temple_", "地中神殿", 45, 140, 4},
    {"Earth_", "深淵の大地", 56, 120, 5},
    {"Demo1_", "デモマップ1", 64, 60, 8},
    {"Demo2_", "デモマップ2", 65, 60, 8},
    {"Demo3_", "デモマップ3", 66, 60, 8},
    {"Demo4_", "デモマップ4", 67, 60, 8},
};

namespace {

// The tutorial's second map gets a lift that carries the player across once its switch is used.
constexpr int kTutorialSwitchMap = 2;
constexpr int kTutorialLiftKind = 1;
constexpr int kTutorialLiftColumn = 30;
constexpr int kTutorialLiftRow = 6;
constexpr const char* kTutorialArea = "チュートリアルダンジョン";

constexpr int kEmptyTile = 0;
constexpr const char* kMainArea = "メインダンジョン";
constexpr const char* kStoneArea = "石の回廊";
constexpr const char* kSurfaceArea = "地上";
constexpr const char* kEarthArea = "深淵の大地";

// What each used switch changes in its map: cells set to other tiles or cleared. They are made
// again on every load, so the tables must stay in step with the maps they edit.
constexpr MapEdit kSwitchEdits[] = {
    {kMainArea, 5, 0, 2, {TileCell(387, 3, 111), TileCell(387, 4, 127)}},
    {kMainArea, 5, 1, 2, {TileCell(390, 3, 107), TileCell(390, 4, 123)}},
    {kMainArea, 5, 2, 2, {TileCell(392, 3, 79), TileCell(392, 4, 95)}},
    {kMainArea, 5, 3, 2, {TileCell(385, 3, 106), TileCell(385, 4, 122)}},
    {kStoneArea, 1, 0, 1, {TileBlock(24, 26, 7, 10, kEmptyTile)}},
    {kStoneArea, 6, 0, 6,
     {TileCell(3, 13, 34), TileCell(4, 13, kEmptyTile), TileCell(5, 13, kEmptyTile), TileCell(6, 13, 32),
      TileCell(4, 14, 16), TileCell(5, 14, 18)}},
    {kStoneArea, 8, 0, 6,
     {TileCell(15, 13, 34), TileCell(16, 13, kEmptyTile), TileCell(17, 13, kEmptyTile), TileCell(18, 13, 32),
      TileCell(16, 14, 16), TileCell(17, 14, 18)}},
    {kStoneArea, 15, 0, 1, {TileBlock(97, 107, 6, 6, kEmptyTile)}},
    {kStoneArea, 15, 1, 1, {TileBlock(97, 107, 7, 7, kEmptyTile)}},
    {kStoneArea, 15, 2, 1, {TileBlock(97, 107, 8, 8, kEmptyTile)}},
    {kStoneArea, 15, 3, 1, {TileBlock(97, 107, 9, 9, kEmptyTile)}},
    {kEarthArea, 2, 0, 1, {TileBlock(598, 599, 10, 12, kEmptyTile)}},
};

// The surface's first map changes its bottom row once the slime boss is gone.
constexpr int kSurfaceEditMap = 1;
constexpr int kSurfaceEditBoss = 0;
constexpr TileFill kSurfaceFills[] = {TileCell(21, 14, 67), TileCell(22, 14, 16), TileCell(23, 14, 18),
                                      TileCell(24, 14, 64)};

constexpr int kNumberCharacters = 2;       // maps are numbered with two digits
constexpr int kDecimalBase = 10;
constexpr int kDoubleByteWidth = 2;

// The decimal value of the name's last two characters, from their leading digits (0 if none).
int NumberOf(const char* digits) {
    int value = 0;
    const char* end = digits + std::strlen(digits);
    std::from_chars_result r = std::from_chars(digits, end, value, kDecimalBase);
    return r.ec == std::errc() ? value : 0;
}

}  // namespace

void SetUpArea(const GameString& prefix) {
    areaPrefix = prefix;
    areaName.Assign("");
    for (const AreaEntry& area : areaTable) {
        if (!(prefix == area.prefix)) continue;
        areaName.Assign(area.name);
        mapIndexBase = area.mapIndexBase;
        spawnInterval = area.spawnInterval;
        spawnCap = area.spawnCap;
        break;
    }
    BuildEnemyCatalogue();
}

int MapIndex() { return mapIndexBase + mapNumber; }

// Two-byte characters are stepped over whole, so a trail byte is never taken for a digit.
int MapNumberStart(const char* name) {
    int starts[kNumberCharacters] = {0, 0};
    int found = 0;
    for (int i = 0; name[i] != '\0';) {
        starts[found % kNumberCharacters] = i;
        ++found;
        const bool pair = IsShiftJisLeadByte(static_cast<unsigned char>(name[i])) && name[i + 1] != '\0';
        i += pair ? kDoubleByteWidth : 1;
    }
    if (found < kNumberCharacters) return 0;
    return starts[found % kNumberCharacters];
}

void EnterMapArea() {
    const char* name = mapName.Text();
    const int start = MapNumberStart(name);
    mapNumber = NumberOf(name + start);
    GameString prefix(name, start > 0 ? start : -1);
    if (!(areaPrefix == prefix.Text())) SetUpArea(prefix);
}

void FillTiles(const TileFill& fill) {
    for (int column = fill.firstColumn; column <= fill.lastColumn; ++column) {
        if (column < 0 || column >= mapWidth || column >= kMaxMapColumns) continue;
        for (int row = fill.firstRow; row <= fill.lastRow; ++row) {
            if (row < 0 || row >= kMapRows) continue;
            tileGrid[column * kMapRows + row] = fill.tile;
        }
    }
}

int EditMatches(const MapEdit& edit, int key) {
    return edit.key == key && edit.mapNumber == mapNumber && areaName == edit.areaName;
}

void ApplyFills(const MapEdit& edit) {
    for (int i = 0; i < edit.fillCount && i < kMaxEditFills; ++i) FillTiles(edit.fills[i]);
}

void ApplySwitchEdit(int slot) {
    if (areaName == kTutorialArea && mapNumber == kTutorialSwitchMap && slot == 0) {
        AddLift(kTutorialLiftKind, kTutorialLiftColumn, kTutorialLiftRow);
        return;
    }
    for (const MapEdit& edit : kSwitchEdits) {
        if (EditMatches(edit, slot)) ApplyFills(edit);
    }
}

void ApplySurfaceEdit() {
    if (!(areaName == kSurfaceArea) || mapNumber != kSurfaceEditMap) return;
    if (progress.bossDefeated[kSurfaceEditBoss] != 1) return;
    for (const TileFill& fill : kSurfaceFills) FillTiles(fill);
}
