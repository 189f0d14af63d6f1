// Unpacking an archive's packed file data: a literal stream with a marker byte that starts
// back-references into what has been unpacked so far.
#pragma once

#include <cstddef>
#include <cstdint>

struct PackedHead {
    uint32_t unpacked = 0;
    uint32_t packed = 0;       // counting the head
    uint8_t marker = 0;
};

// Reads the 9-byte head; false when fewer bytes are there.
bool ReadPackedHead(const uint8_t* data, size_t size, PackedHead& head);

// The most bytes `packedSize` bytes of head and stream can unpack to: a larger size in an entry is
// a lie, refused before anything that size is made.
uint64_t MaxUnpackedSize(uint64_t packedSize);

// Unpacks `packedSize` bytes (head and stream) into exactly `outSize` bytes of `out`. False, with
// nothing read or written out of bounds, when the head disagrees with either size, a code or a
// distance is cut off, a back-reference reaches before the start or past the end of the output,
// or the stream ends before the output is full.
bool UnpackArchiveData(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t outSize);
