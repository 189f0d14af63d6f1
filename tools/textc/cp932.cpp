#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// Each UTF-8 character of one to four bytes becomes one or two bytes.
constexpr size_t kMaxGrowth = 2;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr size_t kConversionFailed = static_cast<size_t>(-1);

// A UTF-8 lead byte: the mask of its length bits, the bits it must show, and the length.
struct Utf8Lead {
    uint8_t mask;
    uint8_t pattern;
    size_t length;
};
constexpr Utf8Lead kUtf8Leads[] = {{0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}};
constexpr uint8_t kContinuationBits = 0x3F;
constexpr int kContinuationShift = 6;
constexpr uint8_t kAsciiEnd = 0x80;
constexpr int kLeadPayloadBits = 7;

size_t Utf8Length(uint8_t lead) {
    for (const Utf8Lead& l : kUtf8Leads) {
        if ((lead & l.mask) == l.pattern) return l.length;
    }
    return 1;
}

// The character at the front of `rest`, with its code point, or its first byte when the bytes
// there are no UTF-8 character.
std::string Describe(const char* rest, size_t left) {
    const uint8_t lead = static_cast<uint8_t>(rest[0]);
    const size_t length = Utf8Length(lead);
    char text[32];
    if (lead < kAsciiEnd || length == 1 || length > left) {
        std::snprintf(text, sizeof text, "byte 0x%02X", lead);
        return text;
    }
    // The lead byte keeps the bits below its length marker: 5, 4 or 3 of them.
    uint32_t code = lead & ((1u << (kLeadPayloadBits - length)) - 1);
    for (size_t i = 1; i < length; ++i) code = (code << kContinuationShift) | (static_cast<uint8_t>(rest[i]) & kContinuationBits);
    std::snprintf(text, sizeof text, " (U+%04X)", static_cast<unsigned int>(code));
    return "'" + std::string(rest, length) + "'" + text;
}

}  // namespace

bool Utf8ToCp932(const std::string& utf8, std::string& cp932, std::string& bad) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == kNoConverter) {
        bad = "nothing: this system has no converter to code page 932";
        return false;
    }
    std::string in = utf8;
    cp932.assign(in.size() * kMaxGrowth + 1, '\0');
    char* from = in.data();
    size_t fromLeft = in.size();
    char* to = cp932.data();
    size_t toLeft = cp932.size();
    errno = 0;
    const size_t result = iconv(converter, &from, &fromLeft, &to, &toLeft);
    const int reason = errno;
    iconv_close(converter);
    cp932.resize(cp932.size() - toLeft);
    if (result == 0) return true;
    // A count above zero means characters were replaced by look-alikes: the text would change.
    if (result != kConversionFailed) {
        bad = "a character it has no exact code for";
        return false;
    }
    bad = reason == EINVAL || fromLeft == 0 ? "an unfinished UTF-8 character at the end" : Describe(from, fromLeft);
    return false;
}
