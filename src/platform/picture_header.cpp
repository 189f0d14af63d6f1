#include "picture_header.h"

#include <cstring>

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kIhdr[] = {'I', 'H', 'D', 'R'};
constexpr int64_t kPngIhdrType = 12;       // after the signature and the chunk's length
constexpr int64_t kPngWidth = 16;          // big-endian u32, then the height

constexpr uint8_t kBmpSignature[] = {'B', 'M'};
constexpr int64_t kBmpInfoSize = 14;       // u32: 12 for the old core header, more for the others
constexpr int64_t kBmpWidth = 18;
constexpr uint32_t kBmpCoreHeaderSize = 12;   // u16 width and height; otherwise i32 each

constexpr uint8_t kJpegStart[] = {0xFF, 0xD8};
constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kTem = 0x01;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
constexpr int64_t kFrameHeight = 3;        // in a frame header after its length: precision, height, width
constexpr int64_t kFrameHeaderBytes = 7;
constexpr int kMostJpegSegments = 4096;    // a real file reaches its frame header in a handful

uint32_t BigEndian32(const uint8_t* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}
uint32_t BigEndian16(const uint8_t* b) { return (uint32_t{b[0]} << 8) | b[1]; }
uint32_t LittleEndian32(const uint8_t* b) {
    return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}
uint32_t LittleEndian16(const uint8_t* b) { return uint32_t{b[0]} | (uint32_t{b[1]} << 8); }

bool Starts(PictureBytesAt read, void* source, const uint8_t* signature, size_t size) {
    uint8_t bytes[sizeof kPngSignature];
    return size <= sizeof bytes && read(source, 0, bytes, size) && std::memcmp(bytes, signature, size) == 0;
}

bool ReadPng(PictureBytesAt read, void* source, PictureHeader& header) {
    uint8_t type[sizeof kIhdr];
    uint8_t size[8];
    if (!read(source, kPngIhdrType, type, sizeof type) || std::memcmp(type, kIhdr, sizeof kIhdr) != 0) return false;
    if (!read(source, kPngWidth, size, sizeof size)) return false;
    header = {PictureFormat::Png, BigEndian32(size), BigEndian32(size + 4)};
    return true;
}

bool ReadBmp(PictureBytesAt read, void* source, PictureHeader& header) {
    uint8_t info[4];
    uint8_t size[8];
    if (!read(source, kBmpInfoSize, info, sizeof info) || !read(source, kBmpWidth, size, sizeof size)) return false;
    if (LittleEndian32(info) == kBmpCoreHeaderSize) {
        header = {PictureFormat::Bmp, LittleEndian16(size), LittleEndian16(size + 2)};
        return true;
    }
    // A negative height stores the rows from the top down; the picture is as tall either way.
    const int64_t height = static_cast<int32_t>(LittleEndian32(size + 4));
    header = {PictureFormat::Bmp, static_cast<int32_t>(LittleEndian32(size)), height < 0 ? -height : height};
    return true;
}

// Markers that start a frame header: the SOF markers, not DHT (C4), JPG (C8) or DAC (CC).
bool StartsFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the frame header, which holds the size.
bool ReadJpeg(PictureBytesAt read, void* source, PictureHeader& header) {
    int64_t at = sizeof kJpegStart;
    for (int segment = 0; segment < kMostJpegSegments; ++segment) {
        uint8_t marker[2];
        if (!read(source, at, marker, sizeof marker) || marker[0] != kMarkerPrefix) return false;
        if (marker[1] == kMarkerPrefix) {   // fill byte before a marker
            ++at;
            continue;
        }
        if (marker[1] == kTem || (marker[1] >= kFirstRestart && marker[1] <= kLastRestart)) {
            at += sizeof marker;
            continue;
        }
        if (marker[1] == kStartOfScan || marker[1] == kEndOfImage) return false;
        uint8_t body[kFrameHeaderBytes];
        if (!read(source, at + sizeof marker, body, StartsFrame(marker[1]) ? sizeof body : 2)) return false;
        if (StartsFrame(marker[1])) {
            header = {PictureFormat::Jpeg, BigEndian16(body + kFrameHeight + 2), BigEndian16(body + kFrameHeight)};
            return true;
        }
        const uint32_t length = BigEndian16(body);
        if (length < 2) return false;
        at += static_cast<int64_t>(sizeof marker) + length;
    }
    return false;
}

}  // namespace

bool ReadPictureHeader(PictureBytesAt read, void* source, PictureHeader& header) {
    header = PictureHeader();
    if (!read || !source) return false;
    if (Starts(read, source, kPngSignature, sizeof kPngSignature)) return ReadPng(read, source, header);
    if (Starts(read, source, kBmpSignature, sizeof kBmpSignature)) return ReadBmp(read, source, header);
    if (Starts(read, source, kJpegStart, sizeof kJpegStart)) return ReadJpeg(read, source, header);
    return false;
}
