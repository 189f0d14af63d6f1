// Pictures that claim more pixels than the game could ever draw are refused on their header's
// word, before any decoder makes room for them: a few hundred bytes must not cost gigabytes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMostBytesAPictureMayAskFor = size_t{64} << 20;   // a 4096 x 4096 picture

// SDL's allocations, watched for the largest single one while a test runs.
struct AllocationWatch {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    size_t largest = 0;
};
AllocationWatch watch;

void* WatchedMalloc(size_t size) {
    if (size > watch.largest) watch.largest = size;
    return watch.malloc(size);
}
void* WatchedCalloc(size_t count, size_t size) {
    if (size != 0 && count * size / size == count && count * size > watch.largest) watch.largest = count * size;
    return watch.calloc(count, size);
}
void* WatchedRealloc(void* memory, size_t size) {
    if (size > watch.largest) watch.largest = size;
    return watch.realloc(memory, size);
}
void WatchedFree(void* memory) { watch.free(memory); }

void Put32(std::string& out, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
}

void PutChunk(std::string& png, const std::string& chunk) {
    Put32(png, static_cast<uint32_t>(chunk.size() - 4), true);
    png += chunk;
    Put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))), true);
}

// A PNG true to its checksums that claims a size, with the start of its pixels and no end: a
// decoder that believes the header makes room for every pixel before it finds the data short.
std::string PngClaiming(uint32_t width, uint32_t height) {
    std::string header = "IHDR";
    Put32(header, width, true);
    Put32(header, height, true);
    header += std::string("\x08\x06\x00\x00\x00", 5);   // 8-bit RGBA, no interlace
    const std::string row(64, '\0');
    Bytef packed[128];
    uLongf packedSize = sizeof packed;
    compress(packed, &packedSize, reinterpret_cast<const Bytef*>(row.data()), static_cast<uLong>(row.size()));
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, header);
    PutChunk(png, "IDAT" + std::string(reinterpret_cast<const char*>(packed), packedSize));
    return png;
}

std::string BmpClaiming(int32_t width, int32_t height) {
    constexpr uint32_t kHeadersBytes = 54;
    constexpr uint32_t kInfoBytes = 40;
    std::string bmp = "BM";
    Put32(bmp, kHeadersBytes, false);
    Put32(bmp, 0, false);
    Put32(bmp, kHeadersBytes, false);
    Put32(bmp, kInfoBytes, false);
    Put32(bmp, static_cast<uint32_t>(width), false);
    Put32(bmp, static_cast<uint32_t>(height), false);
    bmp += std::string("\x01\x00\x20\x00", 4);   // one plane, 32 bits a pixel
    return bmp + std::string(kHeadersBytes - bmp.size() + 64, '\0');
}

// A baseline JPEG's markers up to the start of its scan (one grey component, the decoder's own
// Huffman tables), and then nothing.
std::string JpegClaiming(uint16_t width, uint16_t height) {
    std::string jpeg = "\xFF\xD8";
    jpeg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    jpeg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    jpeg += std::string("\xFF\xC0\x00\x0B\x08", 5);
    jpeg += static_cast<char>(height >> 8);
    jpeg += static_cast<char>(height);
    jpeg += static_cast<char>(width >> 8);
    jpeg += static_cast<char>(width);
    jpeg += std::string("\x01\x01\x11\x00", 4);
    jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    return jpeg + std::string(64, '\0');
}

TEST(PictureLimits, APictureClaimingMorePixelsThanTheGameDrawsIsRefusedBeforeItsPixelsAreMade) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bomb.png", PngClaiming(20000, 20000)},
        {"wide.png", PngClaiming(4097, 1)},
        {"bomb.bmp", BmpClaiming(20000, -20000)},
        {"bomb.jpg", JpegClaiming(20000, 20000)},
    };
    TempDir dir;
    SDL_GetOriginalMemoryFunctions(&watch.malloc, &watch.calloc, &watch.realloc, &watch.free);
    ASSERT_EQ(SDL_SetMemoryFunctions(WatchedMalloc, WatchedCalloc, WatchedRealloc, WatchedFree), 0);
    for (const auto& c : cases) {
        dir.Write(c.name, c.bytes);
        const std::string path = dir.Path() + "\\" + c.name;
        watch.largest = 0;
        EXPECT_EQ(LoadImage(path.c_str(), 0), kNoHandle) << c.name;
        int cells[4];
        EXPECT_EQ(LoadImageSheet(path.c_str(), 4, 2, 2, 32, 32, cells, 0), -1) << c.name;
        EXPECT_LT(watch.largest, kMostBytesAPictureMayAskFor) << c.name;
    }
    SDL_SetMemoryFunctions(watch.malloc, watch.calloc, watch.realloc, watch.free);
}

}  // namespace

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
