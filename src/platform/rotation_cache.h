// Small pictures turned by a whole number of angle steps, kept ready to blend. A bullet keeps
// its angle for its whole flight and a spread shares a few angles, so most turned draws of the
// game find their picture here and blend whole runs instead of mapping every pixel again.
//
// Storage is fixed at build time: finding or claiming a cell never allocates.
#pragma once

#include <cstdint>

constexpr int kCellMaxImageSide = 32;     // larger pictures are turned pixel by pixel each draw
constexpr int kCellMaxSide = 48;          // the turning box of such a picture, as DrawImageRotated makes it
// The box of a side-S picture is 2 * (ceil(S * sqrt(2) / 2) + 1) wide.
static_assert(2 * kCellMaxImageSide * kCellMaxImageSide <= (kCellMaxSide - 2) * (kCellMaxSide - 2));

// Steps of a whole turn. At this many the turned corner of a kCellMaxImageSide picture lands
// within 0.02 pixel of where the exact angle puts it.
constexpr int kAngleSteps = 4096;

struct CellKey {
    int index;          // the image's slot and generation: a reused slot is another picture
    int generation;
    int step;           // 0 .. kAngleSteps - 1
    bool mirrored;
    bool opaque;        // drawn with transparency off: the key colour shows
    bool operator==(const CellKey&) const = default;
};

// Where a row of a cell has pixels: [first, last) mapped from the picture, of which
// [paintFirst, paintLast) are not fully clear.
struct CellRow {
    uint8_t first;
    uint8_t last;
    uint8_t paintFirst;
    uint8_t paintLast;
};

struct TurnedCell {
    int side;            // the cell is side x side pixels, rows packed
    uint32_t* pixels;
    CellRow* rows;
};

// The cell kept for key, or nullptr.
TurnedCell* FindTurnedCell(const CellKey& key);
// A cell for key in place of one not used lately; the caller fills all of it before use.
TurnedCell* ClaimTurnedCell(const CellKey& key, int side);
// Drops the cells of one image slot (deleted, or drawn on) or of all.
void ForgetTurnedCells(int index);
void ForgetAllTurnedCells();
