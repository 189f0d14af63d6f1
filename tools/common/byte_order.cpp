/*
 * Appends unsigned integers to a byte vector one byte at a time, lowest first for the
 * little-endian writers and highest first for PutBe32, and copies four-character tags byte for
 * byte.
 */
#include "byte_order.h"

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kTagBytes = 4;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // The uint8_t cast keeps the low eight bits of each shift, so 0x1234 over two bytes appends
    // 0x34 then 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (kBitsPerByte * i)));
}

}  // namespace

void PutLe16(std::vector<uint8_t>& out, uint32_t value) { PutLittleEndian(out, value, sizeof(uint16_t)); }

void PutLe32(std::vector<uint8_t>& out, uint32_t value) { PutLittleEndian(out, value, sizeof(uint32_t)); }

void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = sizeof(uint32_t) - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (kBitsPerByte * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + kTagBytes); }
