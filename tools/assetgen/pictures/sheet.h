// Sheets of equal cells, cut by the game row by row, and the groups of pictures that fill the
// data directory. Each group returns 0 when every file of it was written.
#pragma once

#include <functional>
#include <string>

#include "canvas.h"

struct SheetShape {
    int columns;
    int rows;
    int count;
    int cellWidth;
    int cellHeight;
};

// Paints cell i of a sheet on its own canvas (filled with bg) so that no routine can spill into a
// neighbouring cell; outlined sprites get their dark rim per cell.
using CellPainter = std::function<void(Canvas& cell, int index)>;
Canvas PaintSheet(const SheetShape& shape, Colour bg, bool outline, const CellPainter& paint);

// Writes the canvas as PNG, BMP or JPEG by the file name's extension; file is UTF-8.
int SavePicture(const std::string& dataDir, const std::string& file, const Canvas& picture);

int GenerateEnemyPictures(const std::string& dataDir);
int GeneratePlayerPictures(const std::string& dataDir);
int GenerateTilePictures(const std::string& dataDir);
int GenerateScreenPictures(const std::string& dataDir);
int GenerateEffectPictures(const std::string& dataDir);
int GenerateInterfacePictures(const std::string& dataDir);
int GenerateItemPictures(const std::string& dataDir);
