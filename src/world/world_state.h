// The shared state of the world: the map in play and the area it belongs to. Everything here is
// global, one instance each, and lives for the whole run; a map load replaces the map's part
// whole, an area change the area's part. The core's state is in core/core_state.h, the field's
// in field/field_state.h.
#pragma once

#include "core/game_string.h"

class JsonWriter;

// ---- Map geometry ---------------------------------------------------------------------------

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

// ---- The map in play: replaced whole by every map load ------------------------------------

extern GameString mapName;            // current map, without directory or extension
// The map whose grid is in play (empty after a new-game reset): a refused load gives it back
// to mapName.
extern GameString loadedMapName;
extern int mapNumber;                 // value of the last two characters of mapName
extern int mapWidth;                  // columns of the current map, 20..1000
// Tile numbers, column by column: column c, row r is element c * kMapRows + r. Columns at and
// beyond mapWidth hold 0.
extern int tileGrid[kMaxMapColumns * kMapRows];
extern int tileClass[kTileCount];     // class of each tile number

extern ItemBox itemBoxes[kMaxItemBoxes];
extern int itemBoxCount;
extern MapSwitch switches[kSwitchSlots];
extern Lift lifts[kMaxLifts];
extern int liftCount;
extern int liftCycle;                 // the blink clock of all lifts, 0..239
extern int spawnKinds[kSpawnKindCount];  // catalogue slot i may spawn at random
extern int spawnOff;                  // 1 when no slot may spawn

// ---- The map's pictures: reloaded only when a map names other files --------------------------

extern int tileImages[kTileCount];    // the chip sheet's cells (0 or -1: nothing)
extern int backdropImage;             // the 640 x 480 backdrop, -1 when none
extern int itemBoxImages[kItemBoxCells];  // closed, two opening frames, open

// The names the loaded pictures came from; an unchanged name reloads nothing. (The music's is
// areaMusic, with the music player in the core.)
extern GameString chipSheetName;
extern GameString backdropName;
extern GameString itemBoxSheetName;

// ---- The area: set whenever a map of another area is loaded --------------------------------

extern GameString areaPrefix;         // mapName without its number, of the last area change
extern GameString areaName;           // the area's display name ("地上" on the surface)
extern int mapIndexBase;              // added to mapNumber to give the map index
extern int spawnInterval;             // random-spawn timing of the area
extern int spawnCap;                  // most randomly spawned enemies alive at once

// ---- The enemy catalogue: slots 0..8 rebuilt on every area change, 9..13 filled at start-up ----

constexpr int kAreaCatalogueSlots = 9;        // slots 0..8: the area's variants
constexpr int kFirstNeedleTrapSlot = 9;       // slots 9..13: the five needle traps
constexpr int kEnemyAnimSteps = 16;
constexpr int kEnemyImageRows = 10;           // rows 0..8 the area's slots, row 9 the needle trap
constexpr int kEnemyImageCells = 16;
constexpr int kNeedleTrapImageRow = 9;

// One enemy variant, copied into a live enemy of the field when it comes to life.
struct EnemyTemplate {
    int width, height;                        // on screen, after the scale
    int bodyLeft, bodyTop, bodyRight, bodyBottom;   // hit box from the sprite's top-left corner
    int scale;
    int muzzleX, muzzleY;                     // bullet origin in units of scale; 0 = the default
    int slot;                                 // its own catalogue slot: the row of enemyImages
    int animFrames[kEnemyAnimSteps];          // cell of each step
    int animTicks[kEnemyAnimSteps];           // frames of each step; 0 ends the list
    int moveKind;                             // movement behaviour 0..15
    int aimMode, fanCount, volleyShots, fanDivisor;
    int volleyCount, fireWait, fireTimer;
    int fireInterval;
    int dropChance, dropTable;
    double bulletSpeed;
    int bulletKind, bulletSize;
    int hitPoints, maxHitPoints;
    int touchDamage, bulletDamage;
    double speedX, speedY;
    int flies, passesWalls;
    int bossFlag;                             // -1, or the index in bossDefeated
    int weakness;                             // -1 any shot, -2 shots pass, 0..4 one kind, 99 none
};

extern EnemyTemplate enemyCatalogue[kCatalogueSlots];
extern int enemyImages[kEnemyImageRows][kEnemyImageCells];

// ---- The message window: its pictures live only while it is open ----------------------------

constexpr int kNoWindow = -1;
constexpr int kWindowLines = 6;               // the most lines a window shows

extern int windowFrame;                       // the open window's frame picture, -1 none
extern int windowBack;                        // its translucent back
extern int windowStyle;                       // the open window's style 0..2, kNoWindow none
extern int windowLineCount;                   // lines shown in it so far
extern GameString windowLines[kWindowLines];  // their texts, for the harness's dump

// New-game values for the map and the area (part of ResetProgress).
void ResetWorldState();
// The map and area fields of the harness's state dump.
void DumpWorldState(JsonWriter& json);
