#include "tile_layout.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "fields.h"

namespace {

constexpr size_t kLeadingFields = 3;  // number, role and class; the description is free text
constexpr size_t kCommentFrom = 1;    // a role or class starting with '#' would read as a comment

class LayoutParser {
public:
    LayoutParser(const std::string& path, TileLayout& layout, std::string& error)
        : path_(path), layout_(layout), error_(error) {}

    bool Line(const std::string& text) {
        ++line_;
        std::vector<std::string> fields = SplitFields(text);
        DropComment(fields, kCommentFrom);
        if (fields.empty()) return true;
        if (fields.size() < kLeadingFields) return Fail("expected: number role class description");
        LayoutTile tile;
        tile.line = line_;
        tile.role = fields[1];
        if (!Int(fields[0], kMaxLayoutTile, "tile number", tile.number)) return false;
        if (!Int(fields[2], kMaxTileClass, "class", tile.tileClass)) return false;
        if (!std::isalpha(static_cast<unsigned char>(tile.role[0]))) {
            return Fail("role '" + tile.role + "' must start with a letter, or maps could not tell it from a tile number");
        }
        if (!Unique(tile)) return false;
        layout_.tiles.push_back(tile);
        return true;
    }

    bool Finish() {
        if (!layout_.tiles.empty()) return true;
        error_ = path_ + ": lists no tiles";
        return false;
    }

private:
    bool Fail(const std::string& what) {
        error_ = path_ + ":" + std::to_string(line_) + ": " + what;
        return false;
    }

    bool Int(const std::string& field, int high, const char* what, int& out) {
        if (!ParseInt(field, out)) return Fail(std::string(what) + " '" + field + "' is not a number");
        if (out < 0 || out > high) return Fail(std::string(what) + " " + field + " is outside 0.." + std::to_string(high));
        return true;
    }

    bool Unique(const LayoutTile& tile) {
        for (const LayoutTile& earlier : layout_.tiles) {
            const std::string first = " (first on line " + std::to_string(earlier.line) + ")";
            if (earlier.number == tile.number) return Fail("tile " + std::to_string(tile.number) + " is listed twice" + first);
            if (earlier.role == tile.role) return Fail("role " + tile.role + " is listed twice" + first);
        }
        return true;
    }

    const std::string& path_;
    TileLayout& layout_;
    std::string& error_;
    int line_ = 0;
};

bool Parse(const std::string& path, std::istream& in, TileLayout& layout, std::string& error) {
    layout = TileLayout{};
    layout.path = path;
    LayoutParser parser(path, layout, error);
    std::string text;
    while (std::getline(in, text)) {
        if (!parser.Line(text)) return false;
    }
    return parser.Finish();
}

}  // namespace

bool ReadTileLayout(const std::string& path, TileLayout& layout, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(path, in, layout, error);
}

bool ParseTileLayout(const std::string& path, const std::string& text, TileLayout& layout, std::string& error) {
    std::istringstream in(text);
    return Parse(path, in, layout, error);
}
