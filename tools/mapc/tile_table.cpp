/*
 * Copies the shared tile layout into role and class arrays indexed by tile number, and finds a
 * number by role with a linear scan.
 */
#include "tile_table.h"

int TileTable::NumberOf(const std::string& role) const {
    for (int n = 0; n < kTileCount; ++n) {
        // Numbers without a role are skipped, so an empty role gives -1.
        if (!roles[n].empty() && roles[n] == role) return n;
    }
    return -1;
}

bool ReadTileTable(const std::string& path, TileTable& table, std::string& error) {
    TileLayout layout;
    if (!ReadTileLayout(path, layout, error)) return false;
    for (const LayoutTile& tile : layout.tiles) {
        table.roles[tile.number] = tile.role;
        table.classes[tile.number] = tile.tileClass;
    }
    return true;
}
