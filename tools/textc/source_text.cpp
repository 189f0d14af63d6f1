/*
 * Splits a source's bytes at each LF, refusing a leading UTF-8 byte-order mark and any CR.
 */
#include "source_text.h"

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool SplitSourceLines(const std::string& bytes, std::vector<std::string>& lines, int& badLine, std::string& error) {
    lines.clear();
    if (bytes.compare(0, std::string(kByteOrderMark).size(), kByteOrderMark) == 0) {
        badLine = 1;
        error = "a byte-order mark: write the file as UTF-8 without one";
        return false;
    }
    size_t start = 0;
    // A final LF ends the last line without opening another: 'a\nb\n' and 'a\nb' both give two
    // lines, and 'a\n\nb' gives three.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (line.find('\r') != std::string::npos) {
            // The earlier lines are already pushed, so this is the number of the line being read.
            badLine = static_cast<int>(lines.size()) + 1;
            error = "a CR: write LF line ends, the build turns them into CR LF";
            return false;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}
