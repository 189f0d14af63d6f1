#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#ifdef __GLIBC__
#include <iconv.h>
#endif

#include "platform/charset.h"
#include "platform/platform.h"

namespace {

constexpr size_t kOutBytes = 64;

// Code page 932 bytes (at most `bytes` of them) as UTF-8, or "<failed>".
std::string ToUtf8(const std::string& cp932) {
    char out[kOutBytes];
    const int n = Cp932ToUtf8(cp932.data(), static_cast<int>(cp932.size()), out, sizeof out);
    return n < 0 ? "<failed>" : std::string(out, static_cast<size_t>(n));
}

std::string ToCp932(const std::string& utf8) {
    char out[kOutBytes];
    const int n = Utf8ToCp932(utf8.c_str(), out, sizeof out);
    return n < 0 ? "<failed>" : std::string(out, static_cast<size_t>(n));
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The characters in which code page 932 differs from plain Shift_JIS (JIS X 0208), and the
// broken texts a file may hold. Invalid sequences become U+FFFD, a lead byte with whatever
// follows it counting as one character.
TEST(Charset, Cp932BytesBecomeUnicode) {
    struct Case {
        const char* what;
        std::string cp932;
        std::string utf8;
    };
    const Case kCases[] = {
        {"wave dash as the full-width tilde", "\x81\x60", Utf8(u8"\uFF5E")},
        {"full-width minus", "\x81\x7C", Utf8(u8"\uFF0D")},
        {"parallel", "\x81\x61", Utf8(u8"\u2225")},
        {"full-width not sign", "\x81\xCA", Utf8(u8"\uFFE2")},
        {"full-width cent and pound", "\x81\x91\x81\x92", Utf8(u8"\uFFE0\uFFE1")},
        {"NEC row 13", "\x87\x40\x87\x9A", Utf8(u8"①∵")},
        {"IBM extension", "\xFA\x5C\xFA\x40", Utf8(u8"纊ⅰ")},
        {"NEC-selected IBM extension", "\xED\x40", Utf8(u8"纊")},
        {"user-defined area", "\xF0\x40", Utf8(u8"\uE000")},
        {"half-width katakana", "\xB1\xDF\xA1", Utf8(u8"ｱﾟ｡")},
        {"backslash and tilde stay ASCII", "\x5C\x7E", "\\~"},
        {"a trail byte of 0x5C", "\x83\x5C\x95\x5C", Utf8(u8"ソ表")},
        {"a lone lead byte at the end", "A\x82", Utf8(u8"A\uFFFD")},
        {"an invalid trail byte takes the next byte with it", "\x81\x20" "AB", Utf8(u8"\uFFFDAB")},
        {"an unassigned pair", "\x85\x40Z", Utf8(u8"\uFFFDZ")},
        {"bytes that start nothing", "\x80\xA0\xFD\xFF", Utf8(u8"\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"text ends at its zero", std::string("ab\0cd", 5), "ab"},
    };
    for (const Case& c : kCases) EXPECT_EQ(ToUtf8(c.cp932), c.utf8) << c.what;
}

// Where code page 932 has a character twice, the form written back is the one Windows and iconv
// write; the JIS forms other systems use for the same characters are taken too.
TEST(Charset, UnicodeBecomesCp932Bytes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp932;
    };
    const Case kCases[] = {
        {"full-width tilde", Utf8(u8"\uFF5E"), "\x81\x60"},
        {"wave dash", Utf8(u8"\u301C"), "\x81\x60"},
        {"minus sign and full-width minus", Utf8(u8"\u2212\uFF0D"), "\x81\x7C\x81\x7C"},
        {"NEC row 13 over the IBM extension", Utf8(u8"①Ⅰ№"), "\x87\x40\x87\x54\x87\x82"},
        {"JIS X 0208 over NEC row 13", Utf8(u8"∵≒"), "\x81\xE6\x81\xE0"},
        {"IBM extension over NEC's selection of it", Utf8(u8"纊ⅰ"), "\xFA\x5C\xFA\x40"},
        {"not sign", Utf8(u8"¬￢"), "\x81\xCA\x81\xCA"},
        {"yen sign as the backslash", Utf8(u8"¥"), "\x5C"},
        {"half-width katakana", Utf8(u8"ｱﾟ"), "\xB1\xDF"},
        {"a path", Utf8(u8"/home/ソ表/x"), "/home/\x83\x5C\x95\x5C/x"},
        {"a character code page 932 lacks", Utf8(u8"Café"), "<failed>"},
        {"a character outside the BMP", Utf8(u8"\U0001F600"), "<failed>"},
        {"broken UTF-8", "a\xC3", "<failed>"},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", "<failed>"},
        {"an overlong form", "\xC0\xAF", "<failed>"},
    };
    for (const Case& c : kCases) EXPECT_EQ(ToCp932(c.utf8), c.cp932) << c.what;
}

TEST(Charset, OutputThatDoesNotFitFails) {
    char out[4];
    EXPECT_EQ(Cp932ToUtf8("\x82\xA0", -1, out, sizeof out), 3);   // three bytes and the zero
    EXPECT_EQ(Cp932ToUtf8("\x82\xA0" "a", -1, out, sizeof out), -1);
    EXPECT_EQ(Cp932ToUtf8("abc\x80", -1, out, sizeof out), -1);   // no room for U+FFFD
    EXPECT_EQ(Utf8ToCp932(reinterpret_cast<const char*>(u8"あa"), out, sizeof out), 3);
    EXPECT_EQ(Utf8ToCp932(reinterpret_cast<const char*>(u8"あいう"), out, sizeof out), -1);
    EXPECT_EQ(Utf8ToCp932("", out, 0), -1);
}

#ifdef __GLIBC__

// The whole mapping against the C library's converter, which the game used on Linux before it
// carried its own table: every single byte and byte pair reads as iconv reads it, and every
// character of the Basic Multilingual Plane is written as iconv writes it.
class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (Opened()) iconv_close(cd_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole of `in` converted, or "<failed>".
    std::string Convert(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string source = in;
        char out[kOutBytes];
        char* from = source.data();
        size_t fromLeft = source.size();
        char* to = out;
        size_t toLeft = sizeof out;
        if (iconv(cd_, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1) || fromLeft != 0) return "<failed>";
        return std::string(out, sizeof out - toLeft);
    }

private:
    iconv_t cd_;
};

std::string Hex(const std::string& bytes) {
    std::string s;
    for (char b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(b));
        s += digits;
    }
    return s;
}

std::string Utf8Of(uint32_t codePoint) {
    constexpr uint32_t kOneByteEnd = 0x80, kTwoByteEnd = 0x800;
    std::string s;
    if (codePoint < kOneByteEnd) {
        s += static_cast<char>(codePoint);
    } else if (codePoint < kTwoByteEnd) {
        s += static_cast<char>(0xC0 | (codePoint >> 6));
        s += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (codePoint >> 12));
        s += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return s;
}

TEST(Charset, EveryByteAndPairReadsAndRoundTripsAsIconvDoes) {
    IconvConverter toUtf8("UTF-8", "CP932");
    IconvConverter toCp932("CP932", "UTF-8");
    ASSERT_TRUE(toUtf8.Opened() && toCp932.Opened());
    const std::string replacement = Utf8(u8"\uFFFD");
    int mapped = 0;
    auto check = [&](const std::string& bytes) {
        std::string expected = toUtf8.Convert(bytes);
        if (expected == "<failed>") expected = replacement;
        const std::string got = ToUtf8(bytes);
        EXPECT_EQ(got, expected) << "bytes " << Hex(bytes);
        if (got == replacement) return;
        ++mapped;
        EXPECT_EQ(ToCp932(got), toCp932.Convert(got)) << "from bytes " << Hex(bytes);
    };
    constexpr int kByteValues = 256;
    for (int first = 1; first < kByteValues; ++first) {
        const char lead = static_cast<char>(first);
        if (!IsShiftJisLeadByte(static_cast<unsigned char>(first))) {
            check(std::string(1, lead));
            continue;
        }
        for (int second = 1; second < kByteValues; ++second) check(std::string{lead, static_cast<char>(second)});
    }
    // JIS X 0208 with NEC's and IBM's additions, the half-width katakana, ASCII and the
    // user-defined area: this many byte forms have a character.
    constexpr int kMappedForms = 9795 - 1;   // less the zero byte
    EXPECT_EQ(mapped, kMappedForms);
}

TEST(Charset, EveryBmpCharacterIsWrittenAsIconvWritesIt) {
    IconvConverter toCp932("CP932", "UTF-8");
    ASSERT_TRUE(toCp932.Opened());
    constexpr uint32_t kSurrogateFirst = 0xD800, kSurrogateEnd = 0xE000, kBmpEnd = 0x10000;
    for (uint32_t c = 1; c < kBmpEnd; ++c) {
        if (c >= kSurrogateFirst && c < kSurrogateEnd) continue;
        const std::string utf8 = Utf8Of(c);
        ASSERT_EQ(ToCp932(utf8), toCp932.Convert(utf8)) << "U+" << std::hex << c;
    }
}

#else

TEST(Charset, EveryByteAndPairReadsAndRoundTripsAsIconvDoes) { GTEST_SKIP() << "no glibc iconv to compare with"; }

#endif

}  // namespace
