// mapc: compiles map sources (content/maps/*.txt) into the game's binary map files, and prints a
// binary map back as source.
//
//   mapc [--tiles TILES.txt] SOURCE.txt OUTPUT.map
//   mapc [--tiles TILES.txt] --dump FILE.map
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "core/byte_reader.h"
#include "map_source.h"
#include "tile_table.h"

namespace {

// Exit codes: 1 when a step fails, 2 for bad arguments, 0 on success.
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int Usage() {
    std::fprintf(stderr,
                 "usage: mapc [--tiles TILES.txt] SOURCE.txt OUTPUT.map\n"
                 "       mapc [--tiles TILES.txt] --dump FILE.map\n");
    return kExitUsage;
}

int Error(const std::string& message) {
    std::fprintf(stderr, "mapc: %s\n", message.c_str());
    return kExitError;
}

int Compile(const std::string& source, const std::string& output, const TileTable& tiles) {
    auto map = std::make_unique<MapFile>();
    std::string error;
    if (!CompileMapSource(source, tiles, *map, error)) return Error(error);
    std::vector<unsigned char> bytes(kMaxMapFileBytes);
    // Negative when the map breaks the format's limits; otherwise the number of leading buffer
    // bytes to write.
    int64_t size = EncodeMapFile(*map, bytes.data(), kMaxMapFileBytes);
    if (size < 0) return Error(source + ": the map breaks a limit of the file format");
    if (!WriteFileBytes(output, bytes.data(), static_cast<size_t>(size))) return Error(output + ": cannot be written");
    return 0;
}

int Dump(const std::string& file, const TileTable& tiles) {
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) return Error(file + ": cannot be read");
    auto map = std::make_unique<MapFile>();
    ByteReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    // Any result other than kMapFileOk is an error that MapFileErrorText names.
    int result = ParseMapFile(reader, *map);
    if (result != kMapFileOk) return Error(file + ": " + MapFileErrorText(result));
    std::string text = DumpMapSource(*map, tiles);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --tiles replaces this default only as the first two arguments; exactly two arguments must
    // then remain.
    std::string tilesPath = HOSHINAGI_TILES_FILE;
    if (args.size() >= 2 && args[0] == "--tiles") {
        tilesPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return Usage();
    TileTable tiles;
    std::string error;
    // Both modes need the tile table: compiling turns roles into tile numbers and dumping turns
    // numbers back into roles.
    if (!ReadTileTable(tilesPath, tiles, error)) return Error(error);
    // With two arguments the first picks the mode: '--dump' prints the file's source to standard
    // output, and anything else is a source to compile.
    if (args[0] == "--dump") return Dump(args[1], tiles);
    return Compile(args[0], args[1], tiles);
}
