/*
 * Reads a tile layout in which each line gives a number, a role, a class and a free description,
 * and blank or comment lines are skipped. ParseTileLayout feeds the lines in order to a
 * LayoutParser, which checks each one and appends it to a scratch TileLayout. The caller's layout
 * is replaced only when every line passes and Finish finds at least one tile, so a failed parse
 * leaves it untouched. The first error stops parsing and reads "path:line: message".
 */
#include "tile_layout.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "fields.h"
#include "files.h"

namespace {

constexpr size_t kLeadingFields = 3;  // number, role and class; the description is free text
constexpr size_t kCommentFrom = 1;    // any field after the number that starts with '#' ends the line

class LayoutParser {
public:
    LayoutParser(TileLayout& layout, std::string& error) : layout_(layout), error_(error) {}

    bool Line(const std::string& text) {
        // Counting comes before any early return, so blank and comment lines keep the numbers
        // matched to the file.
        ++line_;
        std::vector<std::string> fields = SplitFields(text);
        DropComment(fields, kCommentFrom);
        if (fields.empty()) return true;
        // Fields beyond the third form the description and are never read.
        if (fields.size() < kLeadingFields) return Fail("expected: number role class description");
        LayoutTile tile;
        tile.line = line_;
        tile.role = fields[1];
        if (!Int(fields[0], kMaxLayoutTile, "tile number", tile.number)) return false;
        if (!Int(fields[2], kMaxTileClass, "class", tile.tileClass)) return false;
        // Roles are non-empty fields, so the first character exists.
        if (!std::isalpha(static_cast<unsigned char>(tile.role[0]))) {
            return Fail("role '" + tile.role + "' must start with a letter, or maps could not tell it from a tile number");
        }
        if (!Unique(tile)) return false;
        layout_.tiles.push_back(tile);
        return true;
    }

    bool Finish() {
        if (!layout_.tiles.empty()) return true;
        error_ = layout_.path + ": lists no tiles";
        return false;
    }

private:
    bool Fail(const std::string& what) {
        error_ = layout_.path + ":" + std::to_string(line_) + ": " + what;
        return false;
    }

    bool Int(const std::string& field, int high, const char* what, int& out) {
        if (!ParseInt(field, out)) return Fail(std::string(what) + " '" + field + "' is not a number");
        // Both bounds are inclusive: 0 and high are accepted.
        if (out < 0 || out > high) return Fail(std::string(what) + " " + field + " is outside 0.." + std::to_string(high));
        return true;
    }

    // Every new tile is checked against all earlier ones, by number and then by role, and the
    // message names the line of the first occurrence.
    bool Unique(const LayoutTile& tile) {
        for (const LayoutTile& earlier : layout_.tiles) {
            const std::string first = " (first on line " + std::to_string(earlier.line) + ")";
            if (earlier.number == tile.number) return Fail("tile " + std::to_string(tile.number) + " is listed twice" + first);
            if (earlier.role == tile.role) return Fail("role " + tile.role + " is listed twice" + first);
        }
        return true;
    }

    TileLayout& layout_;
    std::string& error_;
    int line_ = 0;
};

}  // namespace

bool ReadTileLayout(const std::string& path, TileLayout& layout, std::string& error) {
    std::string text;
    if (!ReadFileBytes(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    return ParseTileLayout(path, text, layout, error);
}

bool ParseTileLayout(const std::string& path, const std::string& text, TileLayout& layout, std::string& error) {
    TileLayout parsed;
    parsed.path = path;
    LayoutParser parser(parsed, error);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!parser.Line(line)) return false;
    }
    if (!parser.Finish()) return false;
    // Reached only after every check has passed.
    layout = std::move(parsed);
    return true;
}
