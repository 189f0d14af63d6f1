/*
 * Finds which tile class lies under a map pixel by reading the column-major tile grid, turns file
 * tile positions into pixels clamped to the int range, and appends lifts to the shared lift table.
 */
#include "world/map.h"

#include <climits>

#include "platform/platform.h"

namespace {

constexpr int kMapHeightPixels = kMapRows * kTileSize;

}  // namespace

int TilesToPixels(int tiles) {
    long long pixels = static_cast<long long>(tiles) * kTileSize;
    if (pixels > INT_MAX) return INT_MAX;
    if (pixels < INT_MIN) return INT_MIN;
    return static_cast<int>(pixels);
}

int TileClassAt(int x, int y) {
    // One column past the map's width still reads the grid: the field probes that far.
    if (x < 0 || y < 0 || y >= kMapHeightPixels) return kClassFree;
    if (x > kTileSize * (mapWidth + 1)) return kClassFree;
    int column = x / kTileSize;
    // The grid holds kMapRows cells per column; a column at or past kMaxMapColumns reads as tile 0
    // instead of indexing the grid.
    int tile = column < kMaxMapColumns ? tileGrid[column * kMapRows + y / kTileSize] : 0;
    if (tile < 0 || tile >= kTileCount) return kClassFree;
    return tileClass[tile];
}

void AddLift(int kind, int column, int row) {
    if (liftCount < 0 || liftCount >= kMaxLifts) return;
    lifts[liftCount] = Lift{TilesToPixels(column), TilesToPixels(row), kind, 1};
    ++liftCount;
}
