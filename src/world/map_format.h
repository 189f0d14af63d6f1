// The map file as bytes: what a .map file holds, read and written without touching the game's
// state. The map loader parses into a MapFile and applies it only when the whole file is sound;
// the map compiler writes one and reads it back.
#pragma once

#include <cstdint>

#include "world/world_state.h"

class ByteReader;

constexpr int kMaxNameBytes = 255;            // a name's bytes, without its terminating zero
constexpr int kNameBufferBytes = kMaxNameBytes + 1;
constexpr int kOldSpawnFlagCount = 4;         // version 0 files
constexpr int kOldMapVersion = 0;
constexpr int kCurrentMapVersion = 1;

struct MapPlacement {
    int column;
    int row;
    int slot;          // enemy catalogue slot 0..13
};

// Item boxes ({column, row, item id}) and lifts ({column, row, kind}) share one shape.
struct MapTriple {
    int column;
    int row;
    int value;
};

struct MapSwitchRecord {
    int present;       // 1 places the switch; anything else leaves the slot empty
    int column;
    int row;
};

struct MapFile {
    int version;
    char chipSheet[kNameBufferBytes];
    char backdrop[kNameBufferBytes];
    char music[kNameBufferBytes];
    char itemBoxSheet[kNameBufferBytes];
    int width;
    int tiles[kMaxMapColumns * kMapRows];   // file order: row r, column c at r * width + c
    int classes[kTileCount];
    int placementCount;
    MapPlacement placements[kMaxPlacements];
    int spawnFlagCount;                     // 4 (version 0) or 6
    int spawnFlags[kSpawnKindCount];
    int boxCount;
    MapTriple boxes[kMaxItemBoxes];
    MapSwitchRecord switches[kSwitchSlots];
    int liftCount;
    MapTriple lifts[kMaxLifts];
};

constexpr int kMapFileOk = 0;
constexpr int kMapFileTruncated = 1;
constexpr int kMapFileBadName = 2;
constexpr int kMapFileBadWidth = 3;
constexpr int kMapFileBadTile = 4;
constexpr int kMapFileBadEnemyCount = 5;
constexpr int kMapFileBadSlot = 6;
constexpr int kMapFileBadBoxCount = 7;
constexpr int kMapFileBadLiftCount = 8;
constexpr int kMapFileBadPosition = 9;

constexpr int64_t kInt32Bytes = 4;
constexpr int64_t kTripleFields = 3;
constexpr int64_t kTripleBytes = kTripleFields * kInt32Bytes;
constexpr int64_t kMapNameCount = 4;          // chip sheet, backdrop, music, item box sheet
// The largest file the format allows; nothing beyond it is ever read.
constexpr int64_t kMaxMapFileBytes =
    kInt32Bytes                                                   // version
    + kMapNameCount * (kInt32Bytes + kNameBufferBytes)           // the four names
    + kInt32Bytes + kInt32Bytes * kMaxMapColumns * kMapRows       // width, tiles
    + kInt32Bytes * kTileCount                                    // class table
    + kInt32Bytes + kTripleBytes * kMaxPlacements                 // enemies
    + kInt32Bytes * kSpawnKindCount                               // spawn flags
    + kInt32Bytes + kTripleBytes * kMaxItemBoxes                  // item boxes
    + kTripleBytes * kSwitchSlots                                 // switches
    + kInt32Bytes + kTripleBytes * kMaxLifts;                     // lifts

// Reads fields 1 to 13 and checks them against the format's limits, and that every enemy, item
// box, placed switch and lift lies inside the map's columns and rows. On failure `map` holds
// whatever was read so far and must not be used.
int ParseMapFile(ByteReader& reader, MapFile& map);
// Writes `map` as a file; the size in bytes, or -1 when it breaks a limit or does not fit.
int64_t EncodeMapFile(const MapFile& map, unsigned char* out, int64_t capacity);
// A short English reason for a ParseMapFile result.
const char* MapFileErrorText(int error);
