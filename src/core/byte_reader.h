// Little-endian binary data, read with bounds: the game's map and save files.
//
// A reader walks a byte buffer from the front. Every read checks that the bytes are there; a read
// that would run past the end fails, consumes nothing, and leaves the reader failed for good, so
// a caller can read a whole record and test Failed() once. Sizes are 64-bit so that a count read
// from a file cannot overflow before it is checked.
#pragma once

#include <cstdint>

// Where a reader's bytes come from when they are not all in memory yet (a file being read).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Stores exactly `count` bytes at `out`; false when the source ends first.
    virtual bool Pull(unsigned char* out, int64_t count) = 0;
};

class ByteReader {
public:
    // Reads `size` bytes already in memory.
    ByteReader(const unsigned char* data, int64_t size);
    // Reads from `source` into `buffer` (room for `capacity` bytes) as the reads ask for bytes.
    ByteReader(unsigned char* buffer, int64_t capacity, ByteSource& source);

    // Makes sure `count` more bytes can be read; with a source, fetches them in one pull.
    bool Require(int64_t count);
    bool ReadInt32(int32_t& out);
    bool ReadBytes(void* out, int64_t count);

    bool Failed() const { return failed_; }
    // Bytes read so far.
    int64_t Position() const { return position_; }

private:
    const unsigned char* data_;
    unsigned char* buffer_ = nullptr;   // the pull buffer, when reading from a source
    int64_t size_;                      // bytes available in data_
    int64_t capacity_;
    int64_t position_ = 0;
    ByteSource* source_ = nullptr;
    bool failed_ = false;
};

// Appends little-endian values to a caller's buffer: the writing side of the same formats.
class ByteWriter {
public:
    ByteWriter(unsigned char* buffer, int64_t capacity) : buffer_(buffer), capacity_(capacity) {}

    bool WriteInt32(int32_t value);
    bool WriteBytes(const void* data, int64_t count);

    bool Failed() const { return failed_; }
    int64_t Size() const { return size_; }

private:
    unsigned char* buffer_;
    int64_t capacity_;
    int64_t size_ = 0;
    bool failed_ = false;
};
