// Code page 932's mapping as tables, generated at build time (tools/cp932gen) so that every
// target converts the same way, whether or not its C library knows the code page.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kCp932ByteValues = 256;
constexpr unsigned char kCp932LeadLowFirst = 0x81;
constexpr unsigned char kCp932LeadLowLast = 0x9F;
constexpr unsigned char kCp932LeadHighFirst = 0xE0;
constexpr unsigned char kCp932LeadHighLast = 0xFC;
constexpr int kCp932LeadCount = (kCp932LeadLowLast - kCp932LeadLowFirst + 1) + (kCp932LeadHighLast - kCp932LeadHighFirst + 1);
constexpr unsigned char kCp932TrailFirst = 0x40;
constexpr unsigned char kCp932TrailLast = 0xFC;
constexpr int kCp932TrailCount = kCp932TrailLast - kCp932TrailFirst + 1;

// A byte's character (ASCII and half-width katakana), 0 for none: a lead byte, or a byte that
// starts nothing.
extern const uint16_t cp932SingleBytes[kCp932ByteValues];
// A pair's character by lead index (Cp932LeadIndex) and trail byte less kCp932TrailFirst; 0
// for none.
extern const uint16_t cp932Pairs[kCp932LeadCount][kCp932TrailCount];

// The bytes each character is written as (a single byte below 0x100, else lead << 8 | trail),
// sorted by code point. Where a character has several forms this holds the one Windows writes.
struct Cp932Code {
    uint16_t codePoint;
    uint16_t bytes;
};
extern const Cp932Code cp932Codes[];
extern const size_t cp932CodeCount;

// The row of cp932Pairs for a lead byte, or -1 when the byte leads no pair.
constexpr int Cp932LeadIndex(unsigned char byte) {
    if (byte >= kCp932LeadLowFirst && byte <= kCp932LeadLowLast) return byte - kCp932LeadLowFirst;
    if (byte >= kCp932LeadHighFirst && byte <= kCp932LeadHighLast) {
        return (kCp932LeadLowLast - kCp932LeadLowFirst + 1) + (byte - kCp932LeadHighFirst);
    }
    return -1;
}
