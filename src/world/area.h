// Areas: the stacks of maps that share a name prefix, the values an area sets on entry, and the
// edits of particular maps that need nothing but the map's own tables. (A boss's edit also
// empties the field, so it lives with the field's map load.)
#pragma once

#include "core/game_string.h"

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
// mapNumber from mapName's last two characters, and the area set up anew when the rest of the
// name is another prefix.
void EnterMapArea();
// Byte offset where a map name's two-character number starts (0 when it has fewer characters).
int MapNumberStart(const char* name);

// A rectangle of cells of the map in play, all set to one tile number.
struct TileFill {
    int firstColumn, lastColumn;
    int firstRow, lastRow;
    int tile;
};
constexpr TileFill TileCell(int column, int row, int tile) { return TileFill{column, column, row, row, tile}; }
constexpr TileFill TileBlock(int firstColumn, int lastColumn, int firstRow, int lastRow, int tile) {
    return TileFill{firstColumn, lastColumn, firstRow, lastRow, tile};
}
// Sets the cells of the fill that lie inside the map; the columns past its width stay empty.
void FillTiles(const TileFill& fill);

// An edit of one map that the game makes when a switch is used or a boss defeated: the map by its
// area's name and number, the switch slot or boss flag it belongs to, and the cells it sets.
constexpr int kMaxEditFills = 6;
struct MapEdit {
    const char* areaName;
    int mapNumber;
    int key;
    int fillCount;
    TileFill fills[kMaxEditFills];
};
// 1 when the edit is of the map in play and of this switch slot or boss flag.
int EditMatches(const MapEdit& edit, int key);
void ApplyFills(const MapEdit& edit);

// The map edit of switch slot 0..3 of the current map, where it has one.
void ApplySwitchEdit(int slot);
// The bottom row of the surface's first map once the slime boss is gone.
void ApplySurfaceEdit();
