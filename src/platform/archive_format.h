// The archive file (a game directory packed into DIR.hng): its layout, its key and the key names
// of its entries. The one place both the game's reader and the packer (tools/hngpack) take them
// from, so that what one writes the other reads.
//
// Every byte of an archive is stored XOR-ed with a 12-byte key, the byte at file offset p with
// key byte p mod 12. All integers are little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// ---- Header (at file offset 0) -------------------------------------------------------------

constexpr uint16_t kArchiveMagic = 0x5844;                // "DX"
constexpr int kArchiveNewestVersion = 4;
constexpr int kArchiveFirstPackingVersion = 2;           // entries carry a packed size from here
constexpr int kArchiveCodePageVersion = 4;               // the header carries a code page from here
constexpr size_t kArchiveHeaderBytes = 24;
constexpr size_t kArchiveHeaderBytesWithCodePage = 28;

constexpr size_t kHeaderMagic = 0;                 // u16
constexpr size_t kHeaderVersion = 2;               // u16
constexpr size_t kHeaderTableSize = 4;             // u32: bytes of the table block
constexpr size_t kHeaderDataStart = 8;             // u32: file offset of the data area
constexpr size_t kHeaderTableOffset = 12;          // u32: file offset of the table block
constexpr size_t kHeaderEntryTable = 16;           // u32: entry table, inside the block
constexpr size_t kHeaderDirectoryTable = 20;       // u32: directory table, inside the block
constexpr size_t kHeaderCodePage = 24;             // u32, version 4 only

// ---- Entry record (one per file or directory, in the entry table) ---------------------------

constexpr size_t kEntryBytesShort = 40;            // versions 0 and 1
constexpr size_t kEntryBytesLong = 44;             // from version 2: with the packed size

constexpr size_t kEntryNameOffset = 0;             // u32: name record, inside the name table
constexpr size_t kEntryAttributes = 4;             // u32: kinds (kAttributeDirectory, kAttributeArchive)
constexpr size_t kEntryCreated = 8;                // u64 each: three times, never read (hngpack writes one fixed time)
constexpr size_t kEntryAccessed = 16;
constexpr size_t kEntryWritten = 24;
constexpr size_t kEntryDataOffset = 32;            // u32: file data (from the data start) or directory record
constexpr size_t kEntrySize = 36;                  // u32: bytes once unpacked
constexpr size_t kEntryPackedSize = 40;            // u32: packed bytes, or kNotPacked

constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeArchive = 0x20;       // what hngpack gives a plain file
constexpr uint32_t kNotPacked = 0xFFFFFFFF;

// ---- Directory record (16 bytes, in the directory table; the root is at offset 0) -----------

constexpr size_t kDirectoryBytes = 16;
constexpr size_t kDirectoryOwnEntry = 0;           // u32: the directory's own entry record
constexpr size_t kDirectoryParent = 4;             // u32: parent's record, kNoParent for the root
constexpr size_t kDirectoryCount = 8;              // u32: entries in the directory
constexpr size_t kDirectoryFirst = 12;             // u32: entry table offset of the first of them
constexpr uint32_t kNoParent = 0xFFFFFFFF;

// ---- Name record (4-byte aligned, in the name table) -----------------------------------------

constexpr size_t kNameUnits = 0;                   // u16: key name length in 4-byte units
constexpr size_t kNameSum = 2;                     // u16: 16-bit sum of the key name's bytes
constexpr size_t kNameKey = 4;                     // the key name, then the stored name and its zero
constexpr size_t kNameUnitBytes = 4;
// The longest file name an archive holds here; a longer one is neither packed nor found.
constexpr size_t kMaxArchiveNameBytes = 1020;
constexpr size_t kMaxKeyNameBytes = kMaxArchiveNameBytes + kNameUnitBytes;

// ---- Packed data (versions 2 and later) -----------------------------------------------------

// Head: u32 unpacked size, u32 packed size counting the head, u8 marker byte; the stream follows.
constexpr size_t kPackedHeadBytes = 9;
constexpr size_t kPackedHeadUnpacked = 0;
constexpr size_t kPackedHeadPacked = 4;
constexpr size_t kPackedHeadMarker = 8;
constexpr int kMinBackReference = 4;               // length added to every code's own
constexpr int kCodeLengthShift = 3;                // code: length in bits 3..7,
constexpr uint8_t kCodeLongLength = 0x04;          // a length byte follows,
constexpr uint8_t kCodeDistanceBytesMask = 0x03;   // distance field of 1, 2 or 3 bytes
constexpr int kLengthByteShift = 5;                // the length byte's place above the code's bits
constexpr int kMaxDistanceBytes = 3;
constexpr int kShortLengthLimit = 32;              // lengths below this (after the 4) need no length byte
constexpr int kMaxBackReference = (0xFF << kLengthByteShift | (kShortLengthLimit - 1)) + kMinBackReference;
constexpr uint32_t kMaxDistance = 1u << (8 * kMaxDistanceBytes);

// ---- Code pages of key names ----------------------------------------------------------------

constexpr int kCodePageShiftJis = 932;
constexpr int kCodePageDefault = kCodePageShiftJis;   // versions below 4 and unknown values
// The code page a header's value stands for: the value when it is one of 932, 936, 949 and 950,
// the default otherwise.
int ArchiveCodePage(uint32_t value);
// Whether the two bytes form one two-byte character of the code page: a lead byte followed by
// one of its trail bytes. Such a pair is never changed by the letter folding of key names.
bool IsTwoByteCharacter(int codePage, uint8_t lead, uint8_t trail);

// ---- Key names ------------------------------------------------------------------------------

// A name as the name table matches it: ASCII a..z made capital, two-byte characters unchanged,
// zero-padded with 1 to 4 bytes to whole units.
struct KeyName {
    uint16_t units = 0;
    uint16_t sum = 0;
    uint8_t bytes[kMaxKeyNameBytes] = {};
};

// Builds the key name of `length` bytes of `name`. False when the name is longer than
// kMaxArchiveNameBytes.
bool MakeKeyName(const char* name, size_t length, int codePage, KeyName& key);

// ---- The key --------------------------------------------------------------------------------

constexpr size_t kKeyBytes = 12;
using ArchiveKey = std::array<uint8_t, kKeyBytes>;

// The key of a key string: the string repeated or cut to 12 bytes, or 12 fill bytes when there
// is none (the game sets none), each byte then scrambled by its position.
ArchiveKey MakeArchiveKey(const char* keyString);
// The fixed key tried when the first does not decode the magic.
ArchiveKey SecondArchiveKey();
// XORs `count` bytes that lie at `fileOffset` in the archive: encodes and decodes alike.
void ApplyArchiveKey(uint8_t* bytes, size_t count, uint64_t fileOffset, const ArchiveKey& key);

// ---- Little-endian fields -------------------------------------------------------------------

inline uint16_t Le16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t Le32At(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t Le64At(const uint8_t* p) { return Le32At(p) | static_cast<uint64_t>(Le32At(p + 4)) << 32; }
