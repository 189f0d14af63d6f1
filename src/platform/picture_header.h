// What a picture file says of itself before it is decoded: its format and its size. A picture
// that claims more pixels than the game could ever draw is refused on that claim, before the
// decoder makes room for it (a few hundred kilobytes of PNG can claim gigabytes of pixels).
#pragma once

#include <cstddef>
#include <cstdint>

enum class PictureFormat { Unknown, Png, Bmp, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int64_t width = 0;
    int64_t height = 0;
};

// Far above the largest picture the game draws (640 x 480 screens, sheets of a few cells).
constexpr int64_t kMaxPictureSide = 4096;

// Reads `count` bytes at `offset` of the file into `out`; false when they are not all there.
using PictureBytesAt = bool (*)(void* source, int64_t offset, uint8_t* out, size_t count);

// The format and size the file's header gives, for the formats the game loads (PNG, BMP, JPEG).
// False when the header is none of these or is cut short.
bool ReadPictureHeader(PictureBytesAt read, void* source, PictureHeader& header);
