// The archive format's pieces on their own: key names (letter folding that leaves two-byte
// characters alone), the key, and the unpacker with its back-references, good and hostile.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/archive_format.h"
#include "platform/archive_unpack.h"

namespace {

// One folding case: the input bytes, the code page that decides which bytes lead a two-byte
// character, and the whole expected key with its padding.
struct KeyCase {
    const char* name;
    std::string in;
    int codePage;
    std::string key;      // with its zero padding
};

// Every key ends in at least one zero byte and fills whole units, so "abc" takes one zero while
// "abcd" takes a full extra unit of zeros.
TEST(ArchiveKeyNames, CapitalsOnlyForSingleByteLettersPaddedToWholeUnits) {
    using namespace std::string_literals;
    // A byte after a lead byte is a trail and keeps its case, so 0x61 after 0x83 stays lower in
    // Shift-JIS. A byte that cannot be a trail, such as the space in "\x83 a", ends the character,
    // and the next letter folds. Leads differ per code page: 0xA1 leads in GBK, but in Shift-JIS
    // it is a one-byte katakana, so the 'a' after it becomes 'A'.
    const KeyCase cases[] = {
        {"empty", "", 932, "\0\0\0\0"s},
        {"three letters", "abc", 932, "ABC\0"s},
        {"four letters take a unit of zeros", "abcd", 932, "ABCD\0\0\0\0"s},
        {"file name", "pat_player.png", 932, "PAT_PLAYER.PNG\0\0"s},
        {"capitals and digits stay", "Se_01.WAV", 932, "SE_01.WAV\0\0\0"s},
        {"trail byte 'a' of a character", "\x83\x61z", 932, "\x83\x61Z\0"s},
        {"trail byte 0x5C of a character", "\x83\x5Cx", 932, "\x83\x5CX\0"s},
        {"lead byte before a non-trail", "\x83 a", 932, "\x83 A\0"s},
        {"lead byte at the end", "a\x83", 932, "A\x83\0\0"s},
        {"Hangul trail 'a'", "\x81\x61", 949, "\x81\x61\0\0"s},
        {"A1 leads in GBK", "\xA1\x61", 936, "\xA1\x61\0\0"s},
        {"A1 is a katakana in Shift-JIS", "\xA1\x61", 932, "\xA1\x41\0\0"s},
    };
    for (const KeyCase& c : cases) {
        KeyName key;
        // The name is passed with its length, so the zero padding in the expected key is not taken
        // from the input.
        ASSERT_TRUE(MakeKeyName(c.in.data(), c.in.size(), c.codePage, key)) << c.name;
        EXPECT_EQ(key.units * kNameUnitBytes, c.key.size()) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(key.bytes), key.units * kNameUnitBytes), c.key) << c.name;
        // The checksum is the plain sum of the padded key's bytes, kept to its low 16 bits.
        unsigned sum = 0;
        for (unsigned char b : c.key) sum += b;
        EXPECT_EQ(key.sum, sum & 0xFFFF) << c.name;
    }
    KeyName key;
    // One byte over the limit must be refused rather than cut.
    const std::string tooLong(kMaxArchiveNameBytes + 1, 'a');
    EXPECT_FALSE(MakeKeyName(tooLong.data(), tooLong.size(), 932, key));
}

TEST(ArchiveKeyNames, CodePagesOtherThanTheFourAreTheDefault) {
    // Only 932, 936, 949 and 950 pass through unchanged. Any other page, including 0 and UTF-8,
    // falls back to Shift-JIS.
    for (uint32_t page : {932u, 936u, 949u, 950u}) EXPECT_EQ(ArchiveCodePage(page), static_cast<int>(page));
    for (uint32_t page : {0u, 437u, 65001u}) EXPECT_EQ(ArchiveCodePage(page), kCodePageShiftJis);
}

TEST(ArchiveKey, AKeyStringIsRepeatedOrCutToTwelveBytes) {
    // A null key string and an empty one give the same key.
    EXPECT_EQ(MakeArchiveKey(nullptr), MakeArchiveKey(""));
    // A short key string is repeated to twelve bytes, and a longer one is cut at twelve.
    EXPECT_EQ(MakeArchiveKey("abc"), MakeArchiveKey("abcabcabcabc"));
    EXPECT_EQ(MakeArchiveKey("abcdefghijkl"), MakeArchiveKey("abcdefghijklXYZ"));
    EXPECT_NE(MakeArchiveKey("abc"), MakeArchiveKey(nullptr));
    // The default key and the second key differ, so an archive under one does not read under the
    // other.
    EXPECT_NE(MakeArchiveKey(nullptr), SecondArchiveKey());
    // Applying the key twice at the same offsets gives the bytes back, from any offset on.
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<uint8_t> original = bytes;
    // Offset 7 starts the key part-way through its cycle.
    ApplyArchiveKey(bytes.data(), bytes.size(), 7, MakeArchiveKey(nullptr));
    EXPECT_NE(bytes, original);
    // Undoing in two pieces, 5 bytes from offset 7 and then the rest from offset 12 (7 + 5), shows
    // that the key position follows the offset passed in, not the buffer start.
    ApplyArchiveKey(bytes.data(), 5, 7, MakeArchiveKey(nullptr));
    ApplyArchiveKey(bytes.data() + 5, bytes.size() - 5, 12, MakeArchiveKey(nullptr));
    EXPECT_EQ(bytes, original);
}

// ---- The unpacker ----------------------------------------------------------------------------

std::vector<uint8_t> Packed(uint8_t marker, uint32_t unpacked, const std::vector<uint8_t>& stream) {
    // The head holds the unpacked and packed sizes little-endian, and the packed size counts the
    // head as well as the stream.
    std::vector<uint8_t> p(kPackedHeadBytes);
    const uint32_t packed = static_cast<uint32_t>(kPackedHeadBytes + stream.size());
    for (int b = 0; b < 4; ++b) {
        p[kPackedHeadUnpacked + b] = static_cast<uint8_t>(unpacked >> (8 * b));
        p[kPackedHeadPacked + b] = static_cast<uint8_t>(packed >> (8 * b));
    }
    p[kPackedHeadMarker] = marker;
    p.insert(p.end(), stream.begin(), stream.end());
    return p;
}

std::vector<uint8_t> Literals(size_t count) {
    std::vector<uint8_t> v(count);
    // Taking the index modulo 251 keeps every byte below 0xFF, so no literal run ever contains the
    // marker used in these cases.
    for (size_t i = 0; i < count; ++i) v[i] = static_cast<uint8_t>(i % 251);
    return v;
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

struct UnpackCase {
    const char* name;
    uint8_t marker;
    uint32_t size;
    std::vector<uint8_t> stream;
    std::optional<std::vector<uint8_t>> expected;   // nothing: the unpacking must fail
};

TEST(ArchiveUnpack, ReferencesAndTheirFaults) {
    constexpr uint8_t M = 0xFF;
    // 70000 bytes back is past 65535, so the copy of the first ten bytes needs a three-byte
    // distance.
    const std::vector<uint8_t> far = Literals(70000);
    std::vector<uint8_t> farCopy = far;
    farCopy.insert(farCopy.end(), far.begin(), far.begin() + 10);
    // A copy 300 bytes back of the first four bytes needs a two-byte distance.
    std::vector<uint8_t> nearCopy = Literals(300);
    nearCopy.insert(nearCopy.end(), nearCopy.begin(), nearCopy.begin() + 4);
    const UnpackCase cases[] = {
        {"literals", M, 3, Text("abc"), Text("abc")},
        {"the marker twice is one marker", 'A', 3, Text("xAAy"), Text("xAy")},
        // Length 6 (code 2 << 3), one-byte distance 1: the last byte, over its own output.
        {"distance 1 repeats the last byte", M, 7, {'z', M, 0x10, 0x00}, Text("zzzzzzz")},
        // Code 0x10 is the marker: the packer writes it one up, the unpacker takes the one off.
        {"codes above the marker move down one", 0x10, 8, {'a', 'b', 0x10, 0x11, 0x01}, Text("abababab")},
        // Length 4 + (3 | 1 << 5) = 39 from the code's five bits and the length byte.
        {"a length byte", M, 40, {'q', M, 0x1C, 0x01, 0x00}, std::vector<uint8_t>(40, 'q')},
        {"two-byte distance", M, 304, Join(Literals(300), {M, 0x01, 0x2B, 0x01}), nearCopy},
        // Length 10 (6 << 3), three-byte distance 70000 (field 69999).
        {"three-byte distance", M, 70010, Join(far, {M, 0x32, 0x6F, 0x11, 0x01}), farCopy},
        {"nothing at all", M, 0, {}, std::vector<uint8_t>()},
        {"distance before the start", M, 5, {'a', M, 0x00, 0x01}, std::nullopt},
        {"length past the end", M, 5, {'a', M, 0x10, 0x00}, std::nullopt},
        {"more literals than the size", M, 2, Text("abc"), std::nullopt},
        {"stream ends before the size", M, 10, Text("abc"), std::nullopt},
        {"cut after the marker", M, 2, {'a', M}, std::nullopt},
        {"cut in the length byte", M, 40, {'a', M, 0x04}, std::nullopt},
        {"cut in the distance", M, 8, {'a', M, 0x01, 0x00}, std::nullopt},
        {"a four-byte distance field", M, 8, {'a', M, 0x03, 0, 0, 0, 0}, std::nullopt},
    };
    for (const UnpackCase& c : cases) {
        const std::vector<uint8_t> packed = Packed(c.marker, c.size, c.stream);
        // Filling with 0xEE makes any byte the unpacker fails to write stand out against the
        // expected output.
        std::vector<uint8_t> out(c.size, 0xEE);
        const bool ok = UnpackArchiveData(packed.data(), packed.size(), out.data(), out.size());
        // The unpacker reports success exactly when the case has an expected output. Failing cases
        // check nothing about the buffer's contents.
        EXPECT_EQ(ok, c.expected.has_value()) << c.name;
        if (ok && c.expected) {
            EXPECT_TRUE(out == *c.expected) << c.name;
        }
    }
}

TEST(ArchiveUnpack, TheHeadMustAgreeWithBothSizes) {
    const std::vector<uint8_t> packed = Packed(0xFF, 3, Text("abc"));
    std::vector<uint8_t> out(4);
    // The output size given must equal the head's unpacked size exactly, even when the buffer has
    // room for more, and the packed length must equal the head's packed size.
    EXPECT_TRUE(UnpackArchiveData(packed.data(), packed.size(), out.data(), 3));
    EXPECT_FALSE(UnpackArchiveData(packed.data(), packed.size(), out.data(), 4));       // unpacked size
    EXPECT_FALSE(UnpackArchiveData(packed.data(), packed.size() - 1, out.data(), 3));   // packed size
    // Input shorter than a head is refused before any field is read.
    EXPECT_FALSE(UnpackArchiveData(packed.data(), kPackedHeadBytes - 1, out.data(), 3));
    // No stream gives more than the longest reference for every four bytes.
    EXPECT_GE(MaxUnpackedSize(kPackedHeadBytes + 4), static_cast<uint64_t>(kMaxBackReference));
    EXPECT_LT(MaxUnpackedSize(kPackedHeadBytes + 4), 0xFFFFFFFFull);
}

}  // namespace
