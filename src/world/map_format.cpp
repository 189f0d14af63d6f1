/*
 * Reads and writes the map file as 32-bit integers and length-prefixed names: version, four names,
 * width and tile numbers, the class table, enemy placements, spawn flags, item boxes, switches and
 * lifts. ParseMapFile fills a MapFile in that order through a ByteReader and stops at the first
 * failed read or broken limit, returning its kMapFile code. Positions are checked last, once every
 * list is in. EncodeMapFile writes the same order through a ByteWriter after WithinLimits passes,
 * and MapFileErrorText turns the codes into report lines.
 */
#include "world/map_format.h"

#include <cstring>

#include "core/byte_reader.h"

namespace {

// Tile numbers above this are refused as kMapFileBadTile.
constexpr int kMaxTileNumber = kTileCount - 1;
constexpr int kMaxCatalogueSlot = kCatalogueSlots - 1;

// A name is its length n and then n + 1 bytes, the last meant to be a zero. The text ends at the
// first zero byte, as it does in the fixed buffer the names are read into.
int ReadName(ByteReader& reader, char* out) {
    int32_t n = 0;
    if (!reader.ReadInt32(n)) return kMapFileTruncated;
    // A bad length is refused before any name byte is read; n = 0 still reads the one terminating
    // byte.
    if (n < 0 || n > kMaxNameBytes) return kMapFileBadName;
    // Clears what a longer earlier name left in the buffer, which must hold kNameBufferBytes
    // bytes.
    std::memset(out, 0, kNameBufferBytes);
    if (!reader.ReadBytes(out, static_cast<int64_t>(n) + 1)) return kMapFileTruncated;
    // Ends the text at n even when the file's last byte is not zero: n = 3 followed by the bytes
    // 'a', 'b', 'c', 'x' reads as "abc".
    out[n] = '\0';
    return kMapFileOk;
}

bool ReadInt(ByteReader& reader, int& out) {
    int32_t value = 0;
    if (!reader.ReadInt32(value)) return false;
    // out is written only on success; a failed read leaves it as it was.
    out = value;
    return true;
}

bool ReadTriple(ByteReader& reader, MapTriple& out) {
    // Reads column, row, value in that order and stops at the first failed read.
    return ReadInt(reader, out.column) && ReadInt(reader, out.row) && ReadInt(reader, out.value);
}

// A count of records of `recordBytes` each, at most `limit`; the records are fetched in one go.
int ReadCount(ByteReader& reader, int limit, int64_t recordBytes, int badCount, int& count) {
    if (!ReadInt(reader, count)) return kMapFileTruncated;
    // count is stored even when refused; badCount is the code the caller chose for this list.
    if (count < 0 || count > limit) return badCount;
    // The product is taken in 64 bits, and the whole list is required up front, so a short file
    // fails here rather than partway through the loop.
    if (!reader.Require(static_cast<int64_t>(count) * recordBytes)) return kMapFileTruncated;
    return kMapFileOk;
}

int ReadTiles(ByteReader& reader, MapFile& map) {
    if (!ReadInt(reader, map.width)) return kMapFileTruncated;
    // The width is checked before it sizes anything, so cells stays within kMaxMapColumns times
    // kMapRows.
    if (map.width < kMinMapColumns || map.width > kMaxMapColumns) return kMapFileBadWidth;
    int cells = map.width * kMapRows;
    if (!reader.Require(static_cast<int64_t>(cells) * kInt32Bytes)) return kMapFileTruncated;
    for (int i = 0; i < cells; ++i) {
        if (!ReadInt(reader, map.tiles[i])) return kMapFileTruncated;
        // Tiles come in file order, row after row for this width, since ApplyMapTables reads them
        // as tiles[row * width + column].
        if (map.tiles[i] < 0 || map.tiles[i] > kMaxTileNumber) return kMapFileBadTile;
    }
    // The class table always holds kTileCount entries whatever the width, and its values are taken
    // as read.
    if (!reader.Require(static_cast<int64_t>(kTileCount) * kInt32Bytes)) return kMapFileTruncated;
    for (int& c : map.classes) {
        if (!ReadInt(reader, c)) return kMapFileTruncated;
    }
    return kMapFileOk;
}

int ReadPlacements(ByteReader& reader, MapFile& map) {
    int result = ReadCount(reader, kMaxPlacements, kTripleBytes, kMapFileBadEnemyCount, map.placementCount);
    if (result != kMapFileOk) return result;
    for (int i = 0; i < map.placementCount; ++i) {
        MapPlacement& p = map.placements[i];
        if (!ReadInt(reader, p.column) || !ReadInt(reader, p.row) || !ReadInt(reader, p.slot)) return kMapFileTruncated;
        // Only the slot is checked here; the position waits for CheckPositions.
        if (p.slot < 0 || p.slot > kMaxCatalogueSlot) return kMapFileBadSlot;
    }
    return kMapFileOk;
}

int ReadObjects(ByteReader& reader, MapFile& map) {
    // An old-version file holds only kOldSpawnFlagCount flags; spawnFlagCount tells later steps
    // how many entries were read.
    map.spawnFlagCount = map.version == kOldMapVersion ? kOldSpawnFlagCount : kSpawnKindCount;
    for (int i = 0; i < map.spawnFlagCount; ++i) {
        if (!ReadInt(reader, map.spawnFlags[i])) return kMapFileTruncated;
    }
    int result = ReadCount(reader, kMaxItemBoxes, kTripleBytes, kMapFileBadBoxCount, map.boxCount);
    if (result != kMapFileOk) return result;
    for (int i = 0; i < map.boxCount; ++i) {
        if (!ReadTriple(reader, map.boxes[i])) return kMapFileTruncated;
    }
    // Every switch slot is in the file, present or not, and its fields come as present, column,
    // row, unlike the triples.
    for (MapSwitchRecord& s : map.switches) {
        if (!ReadInt(reader, s.present) || !ReadInt(reader, s.column) || !ReadInt(reader, s.row)) return kMapFileTruncated;
    }
    result = ReadCount(reader, kMaxLifts, kTripleBytes, kMapFileBadLiftCount, map.liftCount);
    if (result != kMapFileOk) return result;
    for (int i = 0; i < map.liftCount; ++i) {
        if (!ReadTriple(reader, map.lifts[i])) return kMapFileTruncated;
    }
    return kMapFileOk;
}

bool InsideMap(const MapFile& map, int column, int row) {
    // The column bound is this map's own width, not the largest legal one.
    return column >= 0 && column < map.width && row >= 0 && row < kMapRows;
}

// Positions are used as pixels and grid indexes every frame: one outside the map would reach
// past the grid or overflow the pixel arithmetic.
int CheckPositions(const MapFile& map) {
    for (int i = 0; i < map.placementCount; ++i) {
        if (!InsideMap(map, map.placements[i].column, map.placements[i].row)) return kMapFileBadPosition;
    }
    for (int i = 0; i < map.boxCount; ++i) {
        if (!InsideMap(map, map.boxes[i].column, map.boxes[i].row)) return kMapFileBadPosition;
    }
    for (const MapSwitchRecord& s : map.switches) {
        // The position of a switch not marked present is not checked.
        if (s.present == 1 && !InsideMap(map, s.column, s.row)) return kMapFileBadPosition;
    }
    for (int i = 0; i < map.liftCount; ++i) {
        if (!InsideMap(map, map.lifts[i].column, map.lifts[i].row)) return kMapFileBadPosition;
    }
    return kMapFileOk;
}

bool WriteName(ByteWriter& writer, const char* name) {
    size_t n = strnlen(name, kNameBufferBytes);
    // strnlen stops at the buffer's end, so an unterminated buffer is not read past; writing n + 1
    // bytes puts the terminating zero into the file, as ReadName expects.
    if (n > static_cast<size_t>(kMaxNameBytes)) return false;
    return writer.WriteInt32(static_cast<int32_t>(n)) && writer.WriteBytes(name, static_cast<int64_t>(n) + 1);
}

bool WriteTriple(ByteWriter& writer, int a, int b, int c) {
    return writer.WriteInt32(a) && writer.WriteInt32(b) && writer.WriteInt32(c);
}

bool WithinLimits(const MapFile& map) {
    // Holds the width, counts and positions to the bounds the parser enforces, so the encoder does
    // not write a file that ParseMapFile refuses for those.
    return map.width >= kMinMapColumns && map.width <= kMaxMapColumns && map.placementCount >= 0 &&
           map.placementCount <= kMaxPlacements && map.boxCount >= 0 && map.boxCount <= kMaxItemBoxes &&
           map.liftCount >= 0 && map.liftCount <= kMaxLifts && CheckPositions(map) == kMapFileOk;
}

}  // namespace

int ParseMapFile(ByteReader& reader, MapFile& map) {
    if (!ReadInt(reader, map.version)) return kMapFileTruncated;
    char* names[] = {map.chipSheet, map.backdrop, map.music, map.itemBoxSheet};
    for (char* name : names) {
        int result = ReadName(reader, name);
        if (result != kMapFileOk) return result;
    }
    int result = ReadTiles(reader, map);
    if (result == kMapFileOk) result = ReadPlacements(reader, map);
    if (result == kMapFileOk) result = ReadObjects(reader, map);
    // On any error the map is left partly filled; ReadMapFile discards it.
    if (result == kMapFileOk) result = CheckPositions(map);
    return result;
}

int64_t EncodeMapFile(const MapFile& map, unsigned char* out, int64_t capacity) {
    if (!WithinLimits(map)) return -1;
    ByteWriter w(out, capacity);
    // Writes are not checked one by one: w.Failed() at the end decides between the size and -1.
    w.WriteInt32(map.version);
    const char* names[] = {map.chipSheet, map.backdrop, map.music, map.itemBoxSheet};
    for (const char* name : names) {
        if (!WriteName(w, name)) return -1;
    }
    w.WriteInt32(map.width);
    for (int i = 0; i < map.width * kMapRows; ++i) w.WriteInt32(map.tiles[i]);
    for (int c : map.classes) w.WriteInt32(c);
    w.WriteInt32(map.placementCount);
    for (int i = 0; i < map.placementCount; ++i) {
        const MapPlacement& p = map.placements[i];
        WriteTriple(w, p.column, p.row, p.slot);
    }
    // The same version rule as ReadObjects, so an old-version map is written back with its shorter
    // flag list.
    int flags = map.version == kOldMapVersion ? kOldSpawnFlagCount : kSpawnKindCount;
    for (int i = 0; i < flags; ++i) w.WriteInt32(map.spawnFlags[i]);
    w.WriteInt32(map.boxCount);
    for (int i = 0; i < map.boxCount; ++i) WriteTriple(w, map.boxes[i].column, map.boxes[i].row, map.boxes[i].value);
    // Switches go out as present, column, row, the order ReadObjects reads them in.
    for (const MapSwitchRecord& s : map.switches) WriteTriple(w, s.present, s.column, s.row);
    w.WriteInt32(map.liftCount);
    for (int i = 0; i < map.liftCount; ++i) WriteTriple(w, map.lifts[i].column, map.lifts[i].row, map.lifts[i].value);
    return w.Failed() ? -1 : w.Size();
}

const char* MapFileErrorText(int error) {
    switch (error) {
        case kMapFileOk: return "no error";
        case kMapFileTruncated: return "the file ends too early";
        case kMapFileBadName: return "a name is longer than 255 bytes or has a negative length";
        case kMapFileBadWidth: return "the width is not 20 to 1000 columns";
        case kMapFileBadTile: return "a tile number is not 0 to 255";
        case kMapFileBadEnemyCount: return "the enemy count is not 0 to 256";
        case kMapFileBadSlot: return "an enemy's catalogue slot is not 0 to 13";
        case kMapFileBadBoxCount: return "the item box count is not 0 to 10";
        case kMapFileBadLiftCount: return "the lift count is not 0 to 64";
        case kMapFileBadPosition: return "an enemy, item box, switch or lift lies outside the map";
        // An unlisted code gives this text rather than null, so a report always has a line to
        // print.
        default: return "unknown error";
    }
}
