// Writers for the picture formats the game loads. Pixels are 0xRRGGBB, row by row from the top.
// Every writer is byte-for-byte deterministic: no time stamps, no variable metadata.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Each returns 0 on success and -1 when the file cannot be written.
int WritePng(const std::string& path, const RgbImage& image);
int WriteBmp(const std::string& path, const RgbImage& image);
int WriteJpg(const std::string& path, const RgbImage& image);
