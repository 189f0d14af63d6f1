/*
 * Compiles a map source into a MapFile one line at a time. Run resets the map to the current
 * version and the tile table's classes, splits each line into fields, drops comments and hands the
 * fields to Directive, which sends each keyword to its handler. Handlers check counts with Arity
 * and values with Int, mark what they have seen so that repeats fail, and write straight into the
 * map. Width must come before anything with a position, version before spawn and tile symbols
 * before the grid; Grid reads the next 15 lines itself from the same stream. The first failure
 * stops the loop and leaves its message, prefixed with path and line, in the error.
 */
#include "map_source.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

#include "common/fields.h"
#include "escaped_names.h"

namespace {

// Symbols are 1 or 2 characters; which of the two is fixed by the first tile line.
constexpr int kMaxSymbolLength = 2;
constexpr int kMaxItemId = 31;
constexpr int kMaxLiftKind = 7;
constexpr int kMaxCatalogueSlot = kCatalogueSlots - 1;
constexpr int kMaxTileNumber = kTileCount - 1;
constexpr int kDefaultSwitchPresent = 1;
constexpr size_t kLegendCommentField = 2;

using Fields = std::vector<std::string>;

// Holds the state of one compile; every handler returns false through Fail, so a failed check both
// sets error_ and ends Run's loop.
class SourceCompiler {
public:
    SourceCompiler(const std::string& path, const TileTable& tiles, MapFile& map)
        : path_(path), tiles_(tiles), map_(map) {}

    bool Run(std::string& error);

private:
    bool Fail(const std::string& message);
    bool Directive(const Fields& f, std::ifstream& in);
    bool Name(const Fields& f, char* out, bool& seen);
    bool Int(const std::string& field, int low, int high, const char* what, int& out);
    bool Arity(const Fields& f, size_t low, size_t high);
    bool Tile(const std::string& field, int& number);
    bool Legend(const Fields& f);
    bool ClassOverride(const Fields& f);
    bool Position(const Fields& f, size_t first, int& column, int& row);
    bool Enemy(const Fields& f);
    bool Spawn(const Fields& f);
    bool Box(const Fields& f);
    bool Switch(const Fields& f);
    bool LiftLine(const Fields& f);
    bool Grid(std::ifstream& in);
    bool GridRow(const std::string& row, int r);
    bool Finish();

    // Held by reference, so the caller's path, table and map must outlive the compiler, as they do
    // within CompileMapSource.
    const std::string& path_;
    const TileTable& tiles_;
    MapFile& map_;
    std::string error_;
    // Number of the last line read, grid rows included, for error messages.
    int line_ = 0;
    // One flag per name directive, in the order chips, backdrop, music, itembox.
    bool seenNames_[kMapNameCount] = {};
    bool seenWidth_ = false;
    bool seenVersion_ = false;
    bool seenSpawn_ = false;
    bool seenGrid_ = false;
    bool seenSwitch_[kSwitchSlots] = {};
    bool classOverridden_[kTileCount] = {};
    size_t symbolLength_ = 0;
    // Symbol to tile number, filled by tile lines and read by GridRow.
    std::map<std::string, int> legend_;
};

bool SourceCompiler::Fail(const std::string& message) {
    error_ = path_ + ":" + std::to_string(line_) + ": " + message;
    return false;
}

// Counts the values after the keyword: 'switch 1 5 3' is four fields, so three values, inside
// 3..4.
bool SourceCompiler::Arity(const Fields& f, size_t low, size_t high) {
    if (f.size() - 1 >= low && f.size() - 1 <= high) return true;
    if (low == high) return Fail(f[0] + " takes " + std::to_string(low) + " values");
    return Fail(f[0] + " takes " + std::to_string(low) + " to " + std::to_string(high) + " values");
}

// Fails when the field is not a whole number or lies outside low..high, naming the value by
// `what`.
bool SourceCompiler::Int(const std::string& field, int low, int high, const char* what, int& out) {
    if (!ParseInt(field, out)) return Fail(std::string(what) + " '" + field + "' is not a number");
    if (out < low || out > high) {
        return Fail(std::string(what) + " " + field + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return true;
}

// With no value the name stays empty; the bytes are copied with a zero terminator after them,
// which is why a zero byte inside the name is refused.
bool SourceCompiler::Name(const Fields& f, char* out, bool& seen) {
    if (seen) return Fail(f[0] + " is given twice");
    seen = true;
    if (!Arity(f, 0, 1)) return false;
    std::string bytes;
    if (f.size() == 2 && !UnescapeName(f[1], bytes)) return Fail("malformed \\x escape in '" + f[1] + "'");
    if (bytes.size() > static_cast<size_t>(kMaxNameBytes)) return Fail("a name is at most 255 bytes");
    if (bytes.find('\0') != std::string::npos) return Fail("a name cannot hold a zero byte");
    bytes.copy(out, bytes.size());
    out[bytes.size()] = '\0';
    return true;
}

// A role name wins over a number; only a field that names no role is read as a tile number
// 0..kMaxTileNumber.
bool SourceCompiler::Tile(const std::string& field, int& number) {
    number = tiles_.NumberOf(field);
    if (number >= 0) return true;
    if (!ParseInt(field, number)) return Fail("unknown tile role '" + field + "'");
    return Int(field, 0, kMaxTileNumber, "tile number", number);
}

bool SourceCompiler::Legend(const Fields& f) {
    if (seenGrid_) return Fail("tile symbols must come before the grid");
    if (!Arity(f, 2, 2)) return false;
    const std::string& symbol = f[1];
    if (symbol.size() > static_cast<size_t>(kMaxSymbolLength)) return Fail("a symbol is 1 or 2 characters");
    // The first tile line fixes the length: after 'tile . empty', a line such as 'tile ab ground'
    // fails.
    if (symbolLength_ == 0) symbolLength_ = symbol.size();
    if (symbol.size() != symbolLength_) return Fail("every symbol of a map has the same length");
    if (legend_.count(symbol)) return Fail("symbol '" + symbol + "' is given twice");
    int number = 0;
    if (!Tile(f[2], number)) return false;
    legend_[symbol] = number;
    return true;
}

bool SourceCompiler::ClassOverride(const Fields& f) {
    if (!Arity(f, 2, 2)) return false;
    int number = 0;
    int tileClass = 0;
    if (!Tile(f[1], number) || !Int(f[2], 0, kMaxTileNumber, "class", tileClass)) return false;
    if (classOverridden_[number]) return Fail("the class of " + f[1] + " is given twice");
    classOverridden_[number] = true;
    // Replaces the class Run copied from the tile table, for this map only.
    map_.classes[number] = tileClass;
    return true;
}

// Column runs 0..width - 1 of the width already read, row 0..kMapRows - 1.
bool SourceCompiler::Position(const Fields& f, size_t first, int& column, int& row) {
    if (!seenWidth_) return Fail(f[0] + " needs the width first");
    return Int(f[first], 0, map_.width - 1, "column", column) && Int(f[first + 1], 0, kMapRows - 1, "row", row);
}

bool SourceCompiler::Enemy(const Fields& f) {
    if (!Arity(f, 3, 3)) return false;
    // The record at the current count is filled in place; the count rises only after all its
    // values pass.
    if (map_.placementCount >= kMaxPlacements) return Fail("a map holds at most 256 enemies");
    MapPlacement& p = map_.placements[map_.placementCount];
    if (!Position(f, 1, p.column, p.row) || !Int(f[3], 0, kMaxCatalogueSlot, "catalogue slot", p.slot)) return false;
    ++map_.placementCount;
    return true;
}

bool SourceCompiler::Spawn(const Fields& f) {
    if (seenSpawn_) return Fail("spawn is given twice");
    seenSpawn_ = true;
    // The flag count follows the version read so far, which is why version must come before spawn:
    // version kOldMapVersion takes kOldSpawnFlagCount flags.
    size_t count = map_.version == kOldMapVersion ? kOldSpawnFlagCount : kSpawnKindCount;
    if (!Arity(f, count, count)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!Int(f[i + 1], 0, 1, "spawn flag", map_.spawnFlags[i])) return false;
    }
    return true;
}

bool SourceCompiler::Box(const Fields& f) {
    if (!Arity(f, 3, 3)) return false;
    if (map_.boxCount >= kMaxItemBoxes) return Fail("a map holds at most 10 item boxes");
    MapTriple& b = map_.boxes[map_.boxCount];
    if (!Position(f, 1, b.column, b.row) || !Int(f[3], 0, kMaxItemId, "item id", b.value)) return false;
    ++map_.boxCount;
    return true;
}

bool SourceCompiler::Switch(const Fields& f) {
    if (!Arity(f, 3, 4)) return false;
    int slot = 0;
    if (!Int(f[1], 0, kSwitchSlots - 1, "switch slot", slot)) return false;
    if (seenSwitch_[slot]) return Fail("switch slot " + f[1] + " is given twice");
    seenSwitch_[slot] = true;
    MapSwitchRecord& s = map_.switches[slot];
    if (!Position(f, 2, s.column, s.row)) return false;
    s.present = kDefaultSwitchPresent;
    // A fourth value replaces the default of 1; it is any integer.
    if (f.size() == 5 && !ParseInt(f[4], s.present)) return Fail("present '" + f[4] + "' is not a number");
    return true;
}

bool SourceCompiler::LiftLine(const Fields& f) {
    if (!Arity(f, 3, 3)) return false;
    if (map_.liftCount >= kMaxLifts) return Fail("a map holds at most 64 lifts");
    MapTriple& l = map_.lifts[map_.liftCount];
    if (!Position(f, 1, l.column, l.row) || !Int(f[3], 0, kMaxLiftKind, "lift kind", l.value)) return false;
    ++map_.liftCount;
    return true;
}

bool SourceCompiler::GridRow(const std::string& text, int r) {
    // Trailing blanks and carriage returns are cut, so padding and CRLF line ends do not change
    // the row length.
    size_t end = text.find_last_not_of(" \t\r");
    std::string row = end == std::string::npos ? std::string() : text.substr(0, end + 1);
    // Width 80 with 2-character symbols expects 160 characters; column c is then the 2 characters
    // starting at 2c.
    size_t expected = static_cast<size_t>(map_.width) * symbolLength_;
    if (row.size() != expected) {
        return Fail("grid row " + std::to_string(r) + " has " + std::to_string(row.size()) + " characters, " +
                    std::to_string(expected) + " expected (" + std::to_string(map_.width) + " symbols)");
    }
    for (int c = 0; c < map_.width; ++c) {
        std::string symbol = row.substr(static_cast<size_t>(c) * symbolLength_, symbolLength_);
        auto found = legend_.find(symbol);
        if (found == legend_.end()) {
            return Fail("grid row " + std::to_string(r) + ", column " + std::to_string(c) + ": unknown symbol '" + symbol + "'");
        }
        map_.tiles[r * map_.width + c] = found->second;
    }
    return true;
}

bool SourceCompiler::Grid(std::ifstream& in) {
    if (seenGrid_) return Fail("grid is given twice");
    seenGrid_ = true;
    if (!seenWidth_) return Fail("the grid needs the width first");
    if (legend_.empty()) return Fail("the grid needs tile symbols first");
    std::string text;
    // The rows are the raw next lines of the stream, with no field splitting or comment dropping;
    // line_ rises with each so later errors name the right line.
    for (int r = 0; r < kMapRows; ++r) {
        ++line_;
        if (!std::getline(in, text)) return Fail("the grid has " + std::to_string(r) + " rows, 15 expected");
        if (!GridRow(text, r)) return false;
    }
    return true;
}

bool SourceCompiler::Directive(const Fields& f, std::ifstream& in) {
    const std::string& d = f[0];
    if (d == "chips") return Name(f, map_.chipSheet, seenNames_[0]);
    if (d == "backdrop") return Name(f, map_.backdrop, seenNames_[1]);
    if (d == "music") return Name(f, map_.music, seenNames_[2]);
    if (d == "itembox") return Name(f, map_.itemBoxSheet, seenNames_[3]);
    if (d == "width") {
        if (seenWidth_) return Fail("width is given twice");
        seenWidth_ = true;
        return Arity(f, 1, 1) && Int(f[1], kMinMapColumns, kMaxMapColumns, "width", map_.width);
    }
    if (d == "version") {
        // Refused after spawn, since Spawn has already sized its flags by the version then in
        // effect.
        if (seenVersion_ || seenSpawn_) return Fail("version comes once, before spawn");
        seenVersion_ = true;
        // Any 32-bit value is taken; here only kOldMapVersion changes the spawn flag count.
        return Arity(f, 1, 1) && Int(f[1], INT32_MIN, INT32_MAX, "version", map_.version);
    }
    if (d == "tile") return Legend(f);
    if (d == "class") return ClassOverride(f);
    if (d == "enemy") return Enemy(f);
    if (d == "spawn") return Spawn(f);
    if (d == "box") return Box(f);
    if (d == "switch") return Switch(f);
    if (d == "lift") return LiftLine(f);
    if (d == "grid") return Arity(f, 0, 0) && Grid(in);
    // What a map promises to the route check; the game never reads it.
    if (d == "route") return true;
    return Fail("unknown directive '" + d + "'");
}

// Width and grid are the only directives a map must have; names, spawn, class and object lines may
// be left out.
bool SourceCompiler::Finish() {
    if (!seenWidth_) return Fail("the map has no width");
    if (!seenGrid_) return Fail("the map has no grid");
    return true;
}

bool SourceCompiler::Run(std::string& error) {
    std::ifstream in(path_);
    if (!in) {
        error = path_ + ": cannot be read";
        return false;
    }
    // Reset before reading, so a reused map keeps nothing from an earlier compile.
    map_ = MapFile{};
    map_.version = kCurrentMapVersion;
    for (int n = 0; n < kTileCount; ++n) map_.classes[n] = tiles_.classes[n];
    std::string text;
    bool ok = true;
    while (ok && std::getline(in, text)) {
        ++line_;
        Fields f = SplitFields(text);
        // A legend's symbol may itself be '#': comments on a tile line start after the symbol.
        DropComment(f, !f.empty() && f[0] == "tile" ? kLegendCommentField : 1);
        if (!f.empty()) ok = Directive(f, in);
    }
    if (ok) ok = Finish();
    // Set even when compiling failed, from the last version read, so the flag count always matches
    // the map's version.
    map_.spawnFlagCount = map_.version == kOldMapVersion ? kOldSpawnFlagCount : kSpawnKindCount;
    // On success this clears the caller's error, since only Fail sets error_.
    error = error_;
    return ok;
}

}  // namespace

// A fresh compiler per call, so no seen flags or legend carry over between maps.
bool CompileMapSource(const std::string& path, const TileTable& tiles, MapFile& map, std::string& error) {
    SourceCompiler compiler(path, tiles, map);
    return compiler.Run(error);
}
