/*
 * Ties the picture generators together. PaintSheet lays callback-painted cells out in a grid,
 * SavePicture chooses a writer from the file's extension, and GeneratePictures creates the data
 * directory and then runs every generator. A failing generator does not stop the rest, and
 * failures are reduced to 0 or 1.
 */
#include "../assetgen.h"

#include <cstdio>

#include "common/files.h"
#include "sheet.h"

Canvas PaintSheet(const SheetShape& shape, Colour bg, bool outline, const CellPainter& paint) {
    Canvas sheet(shape.columns * shape.cellWidth, shape.rows * shape.cellHeight, bg);
    for (int i = 0; i < shape.count; ++i) {
        // Each cell is painted on a fresh canvas, so overdraws and outlines cannot spill into
        // neighbouring cells. Cell 13 of a 6-column sheet lands at column 1, row 2.
        Canvas cell(shape.cellWidth, shape.cellHeight, bg);
        paint(cell, i);
        if (outline) OutlineSprite(cell, kOutline);
        Blit(sheet, cell, (i % shape.columns) * shape.cellWidth, (i / shape.columns) * shape.cellHeight);
    }
    return sheet;
}

int SavePicture(const std::string& dataDir, const std::string& file, const Canvas& picture) {
    std::string path = dataDir + "/" + file;
    auto endsWith = [&](const char* ext) {
        std::string e(ext);
        // The suffix test is case-sensitive, so a file ending in ".PNG" matches no writer.
        return file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    // An unknown extension leaves the result at -1, so it is reported like a failed write.
    int result = -1;
    if (endsWith(".png")) result = WritePng(path, ToRgb(picture));
    else if (endsWith(".bmp")) result = WriteBmp(path, ToRgb(picture));
    else if (endsWith(".jpg")) result = WriteJpg(path, ToRgb(picture));
    if (result != 0) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return result;
}

int GeneratePictures(const std::string& outDir) {
    const std::string dataDir = outDir + "/data";
    if (!MakeDirectories(dataDir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", dataDir.c_str());
        return 1;
    }
    int failures = 0;
    // Each generator counts as one failure, however many of its files failed.
    failures += GenerateInterfacePictures(dataDir) != 0;
    failures += GenerateItemPictures(dataDir) != 0;
    failures += GenerateEffectPictures(dataDir) != 0;
    failures += GeneratePlayerPictures(dataDir) != 0;
    failures += GenerateEnemyPictures(dataDir) != 0;
    failures += GenerateTilePictures(dataDir) != 0;
    failures += GenerateScreenPictures(dataDir) != 0;
    return failures == 0 ? 0 : 1;
}
