// Packing one file's bytes for an archive: the marker byte and back-references the game's
// unpacker (src/platform/archive_unpack.h) reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The packed data of `size` bytes: the 9-byte head and the stream. The same bytes always pack
// the same way. Whether it pays (is smaller than the bytes themselves) is the caller's to judge.
std::vector<uint8_t> PackData(const uint8_t* data, size_t size);
