/*
 * Splits map source lines into blank-separated fields, cuts a '#' comment off them, reads a whole
 * field as a decimal int, and converts file names between raw bytes and their written form.
 * EscapeName writes any byte outside 0x21..0x7E, and any '#' or '\', as \xNN in upper-case hex.
 * Its output then holds no blank or '#', so it passes SplitFields and DropComment as one field,
 * and UnescapeName (either hex case) gives back the same bytes.
 */
#include "text.h"

#include <charconv>

namespace {

constexpr int kHexBase = 16;
constexpr size_t kEscapeLength = 4;      // \xNN
constexpr size_t kEscapePrefix = 2;      // \x
constexpr size_t kEscapeDigits = 2;
constexpr unsigned char kFirstPrintable = 0x21;
constexpr unsigned char kLastPrintable = 0x7E;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

void DropComment(std::vector<std::string>& fields, size_t from) {
    // A leading comment overrides `from`: the whole line is dropped, leaving no fields.
    if (!fields.empty() && fields[0][0] == '#') from = 0;
    for (size_t i = from; i < fields.size(); ++i) {
        if (fields[i][0] != '#') continue;
        fields.resize(i);
        return;
    }
}

bool ParseInt(const std::string& field, int& value) {
    const char* first = field.data();
    const char* last = first + field.size();
    auto result = std::from_chars(first, last, value);
    // The end check rejects trailing text, so "12a" fails; "+5" and " 5" fail too, and a value
    // past int's range fails with result_out_of_range.
    return result.ec == std::errc() && result.ptr == last && !field.empty();
}

bool UnescapeName(const std::string& field, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < field.size();) {
        if (field[i] != '\\') {
            bytes.push_back(field[i++]);
            continue;
        }
        if (i + kEscapeLength > field.size() || field[i + 1] != 'x') return false;
        unsigned value = 0;
        const char* first = field.data() + i + kEscapePrefix;
        auto result = std::from_chars(first, first + kEscapeDigits, value, kHexBase);
        // Both digits must be hex: "\x4g" stops after one digit and fails, while "a\x23b" gives
        // the bytes a, '#', b.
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
        // High nibble first: byte 200 is written \xC8, a tab \x09.
        out.push_back(kDigits[c / kHexBase]);
        out.push_back(kDigits[c % kHexBase]);
    }
    return out;
}
