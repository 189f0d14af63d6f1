/*
 * Reads little-endian 32-bit integers and raw bytes either from a fixed span or from a buffer that
 * a ByteSource fills on demand, and writes them little-endian into a bounded buffer. Every read
 * goes through Require, which pulls only the missing bytes. Reader and writer both latch failure,
 * so one bad call makes every later call fail.
 */
#include "core/byte_reader.h"

#include <cstring>

namespace {

constexpr int kInt32Bytes = 4;
constexpr int kBitsPerByte = 8;

}  // namespace

// A negative size reads as empty; with no source, Require can never grow past it.
ByteReader::ByteReader(const unsigned char* data, int64_t size)
    : data_(data), size_(size < 0 ? 0 : size), capacity_(size_) {}

ByteReader::ByteReader(unsigned char* buffer, int64_t capacity, ByteSource& source)
    : data_(buffer), buffer_(buffer), size_(0), capacity_(capacity < 0 ? 0 : capacity), source_(&source) {}

bool ByteReader::Require(int64_t count) {
    if (failed_ || count < 0) {
        failed_ = true;
        return false;
    }
    // Only the unread shortfall is pulled: with size 10, position 8 and count 4, missing is 2,
    // appended after size_.
    int64_t missing = count - (size_ - position_);
    if (missing <= 0) return true;
    // Checked as "missing > room" rather than "size + missing > capacity" so nothing overflows.
    if (!source_ || missing > capacity_ - size_ || !source_->Pull(buffer_ + size_, missing)) {
        failed_ = true;
        return false;
    }
    size_ += missing;
    return true;
}

bool ByteReader::ReadInt32(int32_t& out) {
    if (!Require(kInt32Bytes)) return false;
    uint32_t value = 0;
    // Builds from the last byte down, so bytes 01 00 00 00 give 1.
    for (int i = kInt32Bytes - 1; i >= 0; --i) value = (value << kBitsPerByte) | data_[position_ + i];
    out = static_cast<int32_t>(value);
    position_ += kInt32Bytes;
    return true;
}

bool ByteReader::ReadBytes(void* out, int64_t count) {
    if (!Require(count)) return false;
    if (count > 0) std::memcpy(out, data_ + position_, static_cast<size_t>(count));
    position_ += count;
    return true;
}

bool ByteWriter::WriteInt32(int32_t value) {
    unsigned char bytes[kInt32Bytes];
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < kInt32Bytes; ++i) bytes[i] = static_cast<unsigned char>(bits >> (kBitsPerByte * i));
    return WriteBytes(bytes, kInt32Bytes);
}

bool ByteWriter::WriteBytes(const void* data, int64_t count) {
    // Room is checked as count against capacity minus size, so the sum never overflows.
    if (failed_ || count < 0 || count > capacity_ - size_) {
        failed_ = true;
        return false;
    }
    if (count > 0) std::memcpy(buffer_ + size_, data, static_cast<size_t>(count));
    size_ += count;
    return true;
}
