// A map file as the map load reads it: parsed and checked whole by ReadMapFile, then put in place
// of the map in play. What the parser accepts must also write back as the same file, and every
// cell of the grid it leaves must answer TileClassAt.
#include <cstring>

#include "core/byte_reader.h"
#include "core/core_state.h"
#include "fuzz_support.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/map_format.h"
#include "world/world_state.h"

namespace {

unsigned char encoded[kMaxMapFileBytes];
unsigned char reencoded[kMaxMapFileBytes];
MapFile reparsed;

// Whatever the parser accepted, the writer takes and the parser reads back to the same bytes.
void CheckRoundTrip(const MapFile& map) {
    const int64_t size = EncodeMapFile(map, encoded, sizeof encoded);
    FUZZ_CHECK(size > 0);
    ByteReader reader(encoded, size);
    FUZZ_CHECK(ParseMapFile(reader, reparsed) == kMapFileOk);
    FUZZ_CHECK(EncodeMapFile(reparsed, reencoded, sizeof reencoded) == size);
    FUZZ_CHECK(std::memcmp(encoded, reencoded, static_cast<size_t>(size)) == 0);
}

void CheckGrid() {
    FUZZ_CHECK(mapWidth >= kMinMapColumns && mapWidth <= kMaxMapColumns);
    for (int column = 0; column <= mapWidth + 1; ++column) {
        for (int row = 0; row < kMapRows; ++row) {
            const int tileClass = TileClassAt(column * kTileSize, row * kTileSize);
            (void)tileClass;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("map/Fuzz_01.map", data, size);
    mapName.Assign("Fuzz_01");
    const MapFile* map = ReadMapFile();
    if (!map) return 0;
    CheckRoundTrip(*map);
    ApplyMapTables(*map);
    CheckGrid();
    return 0;
}
