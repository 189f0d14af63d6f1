/*
 * Splits lines into blank-separated fields, cuts off '#' comments and reads whole fields as ints;
 * callers split first, drop comments, then parse.
 */
#include "fields.h"

#include <charconv>

namespace {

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
    // SplitFields never yields an empty field, so each has a first character to test.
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
    // Comparing ptr with last rejects trailing text such as "12x"; a leading '+' or an
    // out-of-range value also fails.
    return result.ec == std::errc() && result.ptr == last && !field.empty();
}
