/*
 * Converts a name's bytes to and from map-source text, where each byte outside printable ASCII,
 * and each '#' and '\', becomes \x and two hex digits. Escaping and then unescaping gives the same
 * bytes back.
 */
#include "escaped_names.h"

#include <charconv>

namespace {

constexpr int kHexBase = 16;
constexpr size_t kEscapeLength = 4;      // \xNN
constexpr size_t kEscapePrefix = 2;      // \x
constexpr size_t kEscapeDigits = 2;
constexpr unsigned char kFirstPrintable = 0x21;
constexpr unsigned char kLastPrintable = 0x7E;

}  // namespace

bool UnescapeName(const std::string& field, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < field.size();) {
        if (field[i] != '\\') {
            bytes.push_back(field[i++]);
            continue;
        }
        // An escape needs the backslash, 'x' and two hex digits; a lone or trailing backslash is
        // malformed.
        if (i + kEscapeLength > field.size() || field[i + 1] != 'x') return false;
        unsigned value = 0;
        const char* first = field.data() + i + kEscapePrefix;
        auto result = std::from_chars(first, first + kEscapeDigits, value, kHexBase);
        if (result.ec != std::errc() || result.ptr != first + kEscapeDigits) return false;
        bytes.push_back(static_cast<char>(value));
        i += kEscapeLength;
    }
    return true;
}

std::string EscapeName(const std::string& bytes) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out;
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= kFirstPrintable && c <= kLastPrintable && c != '#' && c != '\\') {
            out.push_back(ch);
            continue;
        }
        out += "\\x";
        // Byte 0x23 ('#'): 0x23 / 16 = 2 and 0x23 % 16 = 3, so it is written \x23.
        out.push_back(kDigits[c / kHexBase]);
        out.push_back(kDigits[c % kHexBase]);
    }
    return out;
}
