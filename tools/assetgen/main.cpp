/*
 * Command-line entry point. OUTDIR generates pictures and then sounds, skipping sounds if pictures
 * fail. --contact-sheet DIR generates pictures into DIR/assets and writes the sheets into DIR.
 * --icons DIR writes the icons. It exits 0 on success, 1 on a failed step and 2 on bad arguments.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "assetgen.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        std::string tmp = std::string(argv[2]) + "/assets";
        if (GeneratePictures(tmp) != 0) return 1;
        return WriteContactSheets(tmp, argv[2]) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return GenerateAppIcons(argv[2]) == 0 ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR | assetgen --contact-sheet DIR | assetgen --icons DIR\n");
        return 2;
    }
    if (GeneratePictures(argv[1]) != 0) return 1;
    return GenerateSounds(argv[1]) == 0 ? 0 : 1;
}
