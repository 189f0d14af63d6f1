// Writing a map file back as source text.
#include <set>
#include <sstream>
#include <vector>

#include "map_source.h"
#include "escaped_names.h"

namespace {

// Symbols of the common roles, so that a dumped grid reads like a hand-written one.
struct PreferredSymbol {
    const char* role;
    char symbol;
};

// Looked up by role name; a role not listed here gets the next free symbol.
constexpr PreferredSymbol kPreferredSymbols[] = {
    {"empty", '.'}, {"ground", '#'}, {"earth", '='}, {"brick", 'B'}, {"oneway", '-'},
    {"oneway_left", '<'}, {"oneway_right", '>'}, {"spikes", '^'}, {"sign", 'S'}, {"post", '|'},
    {"recovery_cube", 'R'}, {"return_cube", 'X'}, {"stopper", 's'}, {"torch", 't'}, {"crate", 'k'},
    {"breakable", '%'}, {"stone", 'O'}, {"grass", '"'}, {"shop_door", '$'}, {"home_door", 'H'},
    {"passage", 'P'},
};
constexpr char kFirstSymbol = '!';
constexpr char kLastSymbol = '~';
// '!' to '~' is 94 characters, the single symbols a grid can use.
constexpr size_t kSingleSymbols = kLastSymbol - kFirstSymbol + 1;

// The role when the table names one, else the bare number, which the compiler also accepts as a
// tile.
std::string TileName(const TileTable& tiles, int number) {
    return tiles.roles[number].empty() ? std::to_string(number) : tiles.roles[number];
}

char PreferredFor(const std::string& role) {
    for (const PreferredSymbol& p : kPreferredSymbols) {
        if (role == p.role) return p.symbol;
    }
    return '\0';
}

// One symbol per tile number the grid uses: single characters while they last, pairs beyond.
std::vector<std::string> AssignSymbols(const std::set<int>& used, const TileTable& tiles) {
    std::vector<std::string> symbols(kTileCount);
    // Over 94 tiles, every tile gets a pair in ascending tile order: the first gets "!!", the 95th
    // gets '"' then '!'. Preferred symbols are not used then, since every symbol of a map has the
    // same length.
    if (used.size() > kSingleSymbols) {
        size_t next = 0;
        for (int number : used) {
            symbols[number] = {static_cast<char>(kFirstSymbol + next / kSingleSymbols),
                               static_cast<char>(kFirstSymbol + next % kSingleSymbols)};
            ++next;
        }
        return symbols;
    }
    // Preferred symbols are placed first so the fill below never takes them; the remaining tiles
    // get the lowest free characters from '!' up.
    std::set<char> taken;
    for (int number : used) {
        char preferred = PreferredFor(tiles.roles[number]);
        if (preferred == '\0') continue;
        symbols[number] = std::string(1, preferred);
        taken.insert(preferred);
    }
    char next = kFirstSymbol;
    for (int number : used) {
        if (!symbols[number].empty()) continue;
        while (taken.count(next)) ++next;
        symbols[number] = std::string(1, next);
        taken.insert(next);
    }
    return symbols;
}

// An empty name prints its key alone, which compiles back to an empty name.
void DumpNames(const MapFile& map, std::ostringstream& out) {
    const char* keys[] = {"chips", "backdrop", "music", "itembox"};
    const char* names[] = {map.chipSheet, map.backdrop, map.music, map.itemBoxSheet};
    for (int i = 0; i < kMapNameCount; ++i) {
        out << keys[i];
        if (*names[i]) out << ' ' << EscapeName(names[i]);
        out << '\n';
    }
}

void DumpObjects(const MapFile& map, std::ostringstream& out) {
    for (int i = 0; i < map.placementCount; ++i) {
        const MapPlacement& p = map.placements[i];
        out << "enemy " << p.column << ' ' << p.row << ' ' << p.slot << '\n';
    }
    out << "spawn";
    for (int i = 0; i < map.spawnFlagCount; ++i) out << ' ' << map.spawnFlags[i];
    out << '\n';
    for (int i = 0; i < map.boxCount; ++i) {
        out << "box " << map.boxes[i].column << ' ' << map.boxes[i].row << ' ' << map.boxes[i].value << '\n';
    }
    // A slot left all zero has no switch line and is skipped; present is printed only when it
    // differs from the compiler's default of 1.
    for (int slot = 0; slot < kSwitchSlots; ++slot) {
        const MapSwitchRecord& s = map.switches[slot];
        if (s.present == 0 && s.column == 0 && s.row == 0) continue;
        out << "switch " << slot << ' ' << s.column << ' ' << s.row;
        if (s.present != 1) out << ' ' << s.present;
        out << '\n';
    }
    for (int i = 0; i < map.liftCount; ++i) {
        out << "lift " << map.lifts[i].column << ' ' << map.lifts[i].row << ' ' << map.lifts[i].value << '\n';
    }
}

}  // namespace

std::string DumpMapSource(const MapFile& map, const TileTable& tiles) {
    std::ostringstream out;
    DumpNames(map, out);
    out << "width " << map.width << '\n';
    // Printed only when it differs, and before spawn, since the compiler sizes the spawn line by
    // the version already read.
    if (map.version != kCurrentMapVersion) out << "version " << map.version << '\n';

    // Only the tile numbers the grid uses get a legend line, in ascending order.
    std::set<int> used(map.tiles, map.tiles + map.width * kMapRows);
    std::vector<std::string> symbols = AssignSymbols(used, tiles);
    out << '\n';
    for (int number : used) out << "tile " << symbols[number] << ' ' << TileName(tiles, number) << '\n';
    for (int n = 0; n < kTileCount; ++n) {
        // Only classes that differ from the tile table are written, and the compiler's class lines
        // restore them over the table's.
        if (map.classes[n] != tiles.classes[n]) out << "class " << TileName(tiles, n) << ' ' << map.classes[n] << '\n';
    }
    out << '\n';
    DumpObjects(map, out);
    out << "\ngrid\n";
    for (int r = 0; r < kMapRows; ++r) {
        // Row-major: the tile of row r, column c is at r * width + c, as GridRow stores it.
        for (int c = 0; c < map.width; ++c) out << symbols[map.tiles[r * map.width + c]];
        out << '\n';
    }
    return out.str();
}
