// The archive's key, its key names and its code pages: see archive_format.h.
#include "archive_format.h"

#include <cstring>

namespace {

// ---- The key: our own choice, shared with the packer through this file ----------------------

constexpr uint8_t kKeyFill = 0x6A;          // every key byte when no key string is set
constexpr uint8_t kSecondKeyByte = 0x00;    // the second key: an archive written with no key at all

// What each key position goes through, in this order: inverted, nibbles swapped, rotated left,
// XOR-ed with a mask.
struct Scramble {
    bool invert;
    bool swapNibbles;
    int rotateLeft;
    uint8_t mask;
};
// One row per key position, indexed from 0 to kKeyBytes - 1, so the table must keep exactly
// kKeyBytes rows. MakeArchiveKey scrambles the byte at position i with row i.
constexpr Scramble kScramble[kKeyBytes] = {
    {true, false, 0, 0x00},  {false, true, 0, 0x00},  {false, false, 3, 0x00}, {false, false, 0, 0x6C},
    {true, false, 1, 0x00},  {false, true, 0, 0x3B},  {false, false, 5, 0x00}, {true, false, 0, 0x91},
    {false, true, 2, 0x00},  {false, false, 0, 0xE4}, {true, true, 0, 0x00},   {false, false, 7, 0x27},
};
constexpr int kByteBits = 8;
constexpr int kNibbleBits = 4;

// Applies the steps of one row in a fixed order: invert, then swap nibbles, then rotate, then XOR.
// Reordering them would give a different key, and the packer would no longer match. A rotateLeft
// of 0 skips the rotation, so the right shift is never a full kByteBits.
uint8_t Scrambled(uint8_t value, const Scramble& s) {
    if (s.invert) value = static_cast<uint8_t>(~value);
    if (s.swapNibbles) value = static_cast<uint8_t>(value << kNibbleBits | value >> kNibbleBits);
    if (s.rotateLeft) value = static_cast<uint8_t>(value << s.rotateLeft | value >> (kByteBits - s.rotateLeft));
    return static_cast<uint8_t>(value ^ s.mask);
}

// ---- Code pages: which byte pairs are one character ------------------------------------------

struct ByteRange {
    uint8_t first;
    uint8_t last;
};
constexpr int kMaxRanges = 3;
struct CodePageBytes {
    int number;
    ByteRange leads[kMaxRanges];
    ByteRange trails[kMaxRanges];
};
// Its first byte is above its last, so InRanges matches no byte with it. It fills the range slots
// a code page does not use.
constexpr ByteRange kNone = {1, 0};
constexpr CodePageBytes kCodePages[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}, kNone}, {{0x40, 0x7E}, {0x80, 0xFC}, kNone}},        // Shift-JIS
    {936, {{0x81, 0xFE}, kNone, kNone}, {{0x40, 0x7E}, {0x80, 0xFE}, kNone}},               // GBK
    {949, {{0x81, 0xFE}, kNone, kNone}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},        // Unified Hangul
    {950, {{0x81, 0xFE}, kNone, kNone}, {{0x40, 0x7E}, {0xA1, 0xFE}, kNone}},               // Big5
};

// An unknown number falls back to the first row, so a lookup here never fails.
const CodePageBytes& BytesOf(int codePage) {
    for (const CodePageBytes& page : kCodePages) {
        if (page.number == codePage) return page;
    }
    return kCodePages[0];
}

bool InRanges(const ByteRange (&ranges)[kMaxRanges], uint8_t byte) {
    for (const ByteRange& r : ranges) {
        if (byte >= r.first && byte <= r.last) return true;
    }
    return false;
}

constexpr uint8_t kLowerA = 'a';
constexpr uint8_t kLowerZ = 'z';
constexpr uint8_t kCaseBit = 'a' - 'A';

}  // namespace

// Only numbers listed in kCodePages pass through unchanged. Any other header value, 0 included,
// gives kCodePageDefault.
int ArchiveCodePage(uint32_t value) {
    for (const CodePageBytes& page : kCodePages) {
        if (static_cast<uint32_t>(page.number) == value) return page.number;
    }
    return kCodePageDefault;
}

// Both bytes must be in range. A lead byte followed by a byte outside the trail ranges counts as a
// single byte, which MakeKeyName then folds on its own.
bool IsTwoByteCharacter(int codePage, uint8_t lead, uint8_t trail) {
    const CodePageBytes& page = BytesOf(codePage);
    return InRanges(page.leads, lead) && InRanges(page.trails, trail);
}

bool MakeKeyName(const char* name, size_t length, int codePage, KeyName& key) {
    if (length > kMaxArchiveNameBytes) return false;
    const auto* in = reinterpret_cast<const uint8_t*>(name);
    // At least one zero byte of padding. Length 5 gives 2 units (8 bytes, 3 zeros); length 8 gives
    // 3 units (12 bytes, 4 zeros).
    const size_t units = (length + kNameUnitBytes) / kNameUnitBytes;
    std::memset(key.bytes, 0, units * kNameUnitBytes);
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t c = in[i];
        // The pair is tested on the unfolded bytes. Both bytes are then copied and summed
        // unchanged and the trail byte is skipped, so a trail byte in a..z is not made capital.
        if (i + 1 < length && IsTwoByteCharacter(codePage, c, in[i + 1])) {
            key.bytes[i] = c;
            key.bytes[i + 1] = in[i + 1];
            sum += c + in[i + 1];
            ++i;
            continue;
        }
        if (c >= kLowerA && c <= kLowerZ) c = static_cast<uint8_t>(c - kCaseBit);
        key.bytes[i] = c;
        sum += c;
    }
    key.units = static_cast<uint16_t>(units);
    // The sum is kept modulo 65536 to fit the u16 field of the name record.
    key.sum = static_cast<uint16_t>(sum);
    return true;
}

ArchiveKey MakeArchiveKey(const char* keyString) {
    ArchiveKey key;
    // A null string is treated like an empty one: every position then scrambles kKeyFill.
    const size_t length = keyString ? std::strlen(keyString) : 0;
    for (size_t i = 0; i < kKeyBytes; ++i) {
        // The string repeats: with a 5-byte string, positions 0..11 take its bytes
        // 0,1,2,3,4,0,1,2,3,4,0,1.
        const uint8_t base = length ? static_cast<uint8_t>(keyString[i % length]) : kKeyFill;
        key[i] = Scrambled(base, kScramble[i]);
    }
    return key;
}

ArchiveKey SecondArchiveKey() {
    ArchiveKey key;
    key.fill(kSecondKeyByte);
    return key;
}

void ApplyArchiveKey(uint8_t* bytes, size_t count, uint64_t fileOffset, const ArchiveKey& key) {
    // The key position follows the file offset, so a read can start anywhere. For example, offset
    // 30 starts at key byte 6, and the position wraps back to 0 after byte 11.
    size_t k = static_cast<size_t>(fileOffset % kKeyBytes);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] ^= key[k];
        if (++k == kKeyBytes) k = 0;
    }
}
