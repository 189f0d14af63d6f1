// Chip sheets: every area draws the same tile layout (content/tiles.txt, shared with the map
// compiler) in its own palette, so one map source works with any area's sheet.
#include <cstdio>
#include <string>
#include <vector>

#include "areas.h"
#include "common/tile_layout.h"
#include "sheet.h"
#include "tile_painters.h"

#ifndef HOSHINAGI_SOURCE_DIR
#define HOSHINAGI_SOURCE_DIR "."
#endif

namespace {

constexpr int kSheetTiles = 16;
// Tile seeds step past every area (there are fewer than this), so no two cells share their noise.
constexpr int kSeedStride = 31;
constexpr int kBackdropWidth = 640;
constexpr int kBackdropHeight = 480;

}  // namespace

int GenerateTilePictures(const std::string& dataDir) {
    TileLayout layout;
    std::vector<TilePainter> painters;
    std::string error;
    if (!ReadTileLayout(std::string(HOSHINAGI_SOURCE_DIR) + "/content/tiles.txt", layout, error) ||
        !FindTilePainters(layout, painters, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < AreaCount(); ++i) {
        const AreaStyle& a = Areas()[i];
        Canvas sheet(kSheetTiles * kTileSize, kSheetTiles * kTileSize, kKey);
        for (size_t t = 0; t < layout.tiles.size(); ++t) {
            const int number = layout.tiles[t].number;
            Canvas cell(kTileSize, kTileSize, kKey);
            painters[t](cell, TileInk(a, number * kSeedStride + i));
            Blit(sheet, cell, (number % kSheetTiles) * kTileSize, (number / kSheetTiles) * kTileSize);
        }
        failures += SavePicture(dataDir, std::string("chip_") + a.name + ".png", sheet) != 0;
        Canvas backdrop(kBackdropWidth, kBackdropHeight, kBlack);
        DrawBackdrop(backdrop, a);
        failures += SavePicture(dataDir, std::string("bg_") + a.name + ".png", backdrop) != 0;
    }
    return failures == 0 ? 0 : 1;
}
