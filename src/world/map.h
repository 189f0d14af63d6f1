// The map in play: the tile grid, its class table and the per-map tables the map file fills.
// One copy; the field reads it every frame. LoadMap replaces it whole.
#pragma once

#include "core/game_string.h"

constexpr int kTileSize = 32;
constexpr int kMapRows = 15;
constexpr int kMaxMapColumns = 1000;
constexpr int kMinMapColumns = 20;
constexpr int kTileCount = 256;
constexpr int kMaxItemBoxes = 10;
constexpr int kSwitchSlots = 4;
constexpr int kMaxLifts = 64;
constexpr int kMaxPlacements = 256;
constexpr int kSpawnKindCount = 6;
constexpr int kCatalogueSlots = 14;
constexpr int kItemBoxCells = 4;

// Tile classes the game gives meaning to.
constexpr int kClassFree = 0;
constexpr int kClassMessage = 1;
constexpr int kClassShop = 2;
constexpr int kClassRecovery = 3;
constexpr int kClassReturn = 4;
constexpr int kClassPassage = 5;
constexpr int kClassHome = 6;
constexpr int kClassLiftStopper = 7;
constexpr int kClassOneWay = 10;
constexpr int kClassBreakable = 11;
constexpr int kClassSpikes = 12;
constexpr int kClassSolid = 13;

struct ItemBox {
    int column;
    int row;
    int itemId;
    int present;      // 1 until opened
};

struct MapSwitch {
    int column;
    int row;
    int present;      // 1 while the switch lies in the map
};

struct Lift {
    int x;            // map pixels of the top-left corner
    int y;
    int kind;         // 0 left, 1 right, 2 up, 3 down, 4..7 blinking
    int visible;
};

// The map whose grid is in play (empty after a new-game reset): a refused load gives it back
// to mapName.
extern GameString loadedMapName;
extern int mapNumber;                 // value of the last two characters of mapName
extern GameString areaPrefix;         // mapName without its number, of the last area change
extern int mapWidth;                  // columns of the current map, 20..1000
// Tile numbers, column by column: column c, row r is element c * kMapRows + r. Columns at and
// beyond mapWidth hold 0.
extern int tileGrid[kMaxMapColumns * kMapRows];
extern int tileClass[kTileCount];     // class of each tile number
extern int tileImages[kTileCount];    // the chip sheet's cells (0 or -1: nothing)
extern int backdropImage;             // the 640 x 480 backdrop, -1 when none
extern int itemBoxImages[kItemBoxCells];  // closed, two opening frames, open

extern ItemBox itemBoxes[kMaxItemBoxes];
extern int itemBoxCount;
extern MapSwitch switches[kSwitchSlots];
extern Lift lifts[kMaxLifts];
extern int liftCount;
extern int liftCycle;                 // the blink clock of all lifts, 0..239
extern int spawnKinds[kSpawnKindCount];  // catalogue slot i may spawn at random
extern int spawnOff;                  // 1 when no slot may spawn

// The names the loaded resources came from; an unchanged name reloads nothing.
extern GameString chipSheetName;
extern GameString backdropName;
extern GameString itemBoxSheetName;

// Loads the map named by mapName. A file that is missing, truncated or breaks the format's
// limits is refused whole: the previous map stays loaded and playable, and 0 is returned.
int LoadMap();
// Class of the tile under map pixel (x, y); 0 outside the map.
int TileClassAt(int x, int y);
// A position the map file gives in tiles, in pixels; file values may lie anywhere, so the
// product is kept within the int range.
int TilesToPixels(int tiles);
// Appends a visible lift at (32 x column, 32 x row); ignored when the table is full.
void AddLift(int kind, int column, int row);
