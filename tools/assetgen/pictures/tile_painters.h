// One painter for each role of the shared tile layout, drawing that tile into a 32 x 32 cell in
// the palette of an area. A role without a painter is an error, never an empty cell.
#pragma once

#include <string>
#include <vector>

#include "areas.h"
#include "common/tile_layout.h"

constexpr int kTileSize = 32;  // pixels on a side of every cell a painter draws into

// What every painter draws with: the area's palette, the ramps most tiles shade with, and the
// tile's own noise seed, which differs from area to area.
struct TileInk {
    TileInk(const AreaStyle& style, int noiseSeed);

    const AreaStyle& area;
    Ramp wall;
    Ramp wood;
    Ramp accent;
    Ramp glow;
    int seed;
};

using TilePainter = void (*)(Canvas& cell, const TileInk& ink);

// The painter of every tile of the layout, in its order. False at the first role without one,
// with "path:line: ..." naming it in error.
bool FindTilePainters(const TileLayout& layout, std::vector<TilePainter>& painters, std::string& error);
