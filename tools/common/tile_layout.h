// The tile layout every chip sheet and every map shares (content/tiles.txt): which role each tile
// number plays and the class a map gives it unless the map says otherwise. The asset generator
// draws by it and the map compiler names tiles by it, so both read it through this one parser.
#pragma once

#include <string>
#include <vector>

constexpr int kLayoutTileCount = 256;  // a chip sheet of 16 x 16 tiles
constexpr int kMaxLayoutTile = kLayoutTileCount - 1;
constexpr int kMaxTileClass = 255;     // a class is one byte of the map file

struct LayoutTile {
    int number = 0;
    std::string role;
    int tileClass = 0;
    int line = 0;  // where the file lists it, so later complaints about the role can point there
};

struct TileLayout {
    std::string path;
    std::vector<LayoutTile> tiles;  // in the file's order
};

// Reads the layout. False at the first bad line, with "path:line: what is wrong" in error and
// the layout left as it was.
bool ReadTileLayout(const std::string& path, TileLayout& layout, std::string& error);
// The same for text already at hand; `path` only names it in messages.
bool ParseTileLayout(const std::string& path, const std::string& text, TileLayout& layout, std::string& error);
