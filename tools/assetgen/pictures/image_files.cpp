/*
 * Encodes an RgbImage (0xRRGGBB, top row first) as PNG, BMP or JPEG bytes on disk. Each writer
 * reads width × height pixels in row order, so pixels must hold at least that many entries. PNG is
 * built by hand: each row gets a filter byte, the whole buffer is deflated with zlib's compress2,
 * and PutChunk frames the IHDR, IDAT and IEND chunks. BMP is written directly with a fixed 54-byte
 * header. JPEG goes through an SDL surface saved by SDL_image.
 */
#include "image_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include "common/byte_order.h"
#include "common/files.h"

namespace {

constexpr int kJpegQuality = 92;
constexpr int kPngCompression = 9;
constexpr int kBmpHeaderBytes = 54;
constexpr size_t kChunkTypeBytes = 4;

// The length field counts only the data. The CRC-32 covers the type tag and the data but not the
// length, which is why typeAt records where the tag starts. kChunkTypeBytes assumes PutTag writes
// exactly four bytes.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    PutTag(out, type);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(kChunkTypeBytes + data.size()));
    PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

int WritePng(const std::string& path, const RgbImage& image) {
    // Filter type 0 on every row keeps the encoder trivial; flat pixel art deflates well anyway.
    std::vector<uint8_t> raw;
    // Each row takes one filter byte plus three bytes per pixel. For example, width 32 gives 97
    // bytes per row.
    raw.reserve(static_cast<size_t>(image.height) * (1 + 3 * image.width));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    // compressBound gives the worst-case size. compress2 then overwrites packedSize with the real
    // length, and the resize below trims the buffer to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    // compress2 emits a full zlib stream with its header and checksum, which is the form IDAT data
    // takes.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), kPngCompression) != Z_OK) {
        return -1;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, static_cast<uint32_t>(image.width));
    PutBe32(header, static_cast<uint32_t>(image.height));
    // The five bytes are bit depth 8, colour type 2 (RGB), compression 0 and filter 0, followed by
    // the interlace byte.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit truecolour, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    // IEND carries no data, so its CRC covers only the four tag bytes.
    PutChunk(out, "IEND", {});
    return WriteFileBytes(path, out) ? 0 : -1;
}

int WriteBmp(const std::string& path, const RgbImage& image) {
    // BMP rows are padded to a multiple of 4 bytes. For example, width 5 needs 15 bytes and rounds
    // up to 16.
    const int rowBytes = (3 * image.width + 3) & ~3;
    const uint32_t dataBytes = static_cast<uint32_t>(rowBytes) * image.height;
    std::vector<uint8_t> out = {'B', 'M'};
    // These are the total file size, a reserved zero, and the offset at which pixel data starts.
    PutLe32(out, kBmpHeaderBytes + dataBytes);
    PutLe32(out, 0);
    PutLe32(out, kBmpHeaderBytes);
    // This is the 40-byte info header. A positive height marks the rows as stored bottom-up,
    // followed by 1 plane, 24 bits per pixel and compression 0.
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(image.width));
    PutLe32(out, static_cast<uint32_t>(image.height));
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0);
    PutLe32(out, dataBytes);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {  // bottom-up rows
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            // BMP stores each pixel as blue, green, red, the reverse of the PNG order.
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p >> 16));
        }
        for (int pad = 3 * image.width; pad < rowBytes; ++pad) out.push_back(0);
    }
    return WriteFileBytes(path, out) ? 0 : -1;
}

int WriteJpg(const std::string& path, const RgbImage& image) {
    // The surface's pitch may exceed 3 × width, so each row is addressed through pitch rather than
    // packed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            row[3 * x] = static_cast<uint8_t>(p >> 16);
            row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(p);
        }
    }
    SDL_UnlockSurface(surface);
    // IMG_SaveJPG returns 0 on success. The surface is freed afterwards whatever the outcome.
    int result = IMG_SaveJPG(surface, path.c_str(), kJpegQuality);
    SDL_FreeSurface(surface);
    return result == 0 ? 0 : -1;
}
