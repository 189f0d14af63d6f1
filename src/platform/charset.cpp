#include "charset.h"

#include "platform.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned char kBackslash = 0x5C;
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";
constexpr unsigned char kLeadLowFirst = 0x81;
constexpr unsigned char kLeadLowLast = 0x9F;
constexpr unsigned char kLeadHighFirst = 0xE0;
constexpr unsigned char kLeadHighLast = 0xFC;

// One converter per direction, opened on first use and kept: iconv_open allocates, and text is
// converted every frame.
iconv_t ToUtf8() {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    return cd;
}

iconv_t ToCp932() {
    static iconv_t cd = iconv_open("CP932", "UTF-8");
    return cd;
}

bool AppendBytes(const char* bytes, size_t count, char*& out, size_t& left) {
    if (count > left) return false;
    std::memcpy(out, bytes, count);
    out += count;
    left -= count;
    return true;
}

}  // namespace

bool IsShiftJisLeadByte(unsigned char byte) {
    return (byte >= kLeadLowFirst && byte <= kLeadLowLast) || (byte >= kLeadHighFirst && byte <= kLeadHighLast);
}

int Cp932ToUtf8(const char* text, int bytes, char* out, size_t outSize) {
    if (outSize == 0) return -1;
    size_t inLeft = bytes < 0 ? std::strlen(text) : static_cast<size_t>(bytes);
    if (bytes >= 0) {
        const void* zero = std::memchr(text, 0, inLeft);
        if (zero) inLeft = static_cast<size_t>(static_cast<const char*>(zero) - text);
    }
    iconv_t cd = ToUtf8();
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    char* dst = out;
    size_t dstLeft = outSize - 1;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) return -1;
        // EILSEQ or EINVAL: skip one whole character (two bytes after a lead byte) so that a
        // broken text still shows everything around the fault.
        size_t skip = IsShiftJisLeadByte(static_cast<unsigned char>(*in)) && inLeft >= 2 ? 2 : 1;
        if (!AppendBytes(kReplacementUtf8, sizeof kReplacementUtf8 - 1, dst, dstLeft)) return -1;
        in += skip;
        inLeft -= skip;
    }
    *dst = '\0';
    return static_cast<int>(dst - out);
}

int Utf8ToCp932(const char* text, char* out, size_t outSize) {
    if (outSize == 0) return -1;
    iconv_t cd = ToCp932();
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    char* dst = out;
    size_t dstLeft = outSize - 1;
    if (iconv(cd, &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return -1;
    *dst = '\0';
    return static_cast<int>(dst - out);
}

int GamePathToUtf8(const char* path, char* out, size_t outSize) {
    char slashed[kMaxPathBytes];
    size_t n = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        if (n + 2 >= sizeof slashed) return -1;
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsShiftJisLeadByte(c) && path[i + 1] != '\0') {
            slashed[n++] = path[i];
            slashed[n++] = path[++i];
            continue;
        }
        slashed[n++] = c == kBackslash ? '/' : path[i];
    }
    slashed[n] = '\0';
    return Cp932ToUtf8(slashed, static_cast<int>(n), out, outSize);
}

// ---- The platform operations built on the above ----------------------------------------------

#include "platform.h"

int TextToUtf8(const char* text, char* out, int outSize) {
    if (!text || !out || outSize <= 0) return -1;
    return Cp932ToUtf8(text, -1, out, static_cast<size_t>(outSize));
}

int TextFromUtf8(const char* text, char* out, int outSize) {
    if (!text || !out || outSize <= 0) return -1;
    return Utf8ToCp932(text, out, static_cast<size_t>(outSize));
}

int GamePathToSystem(const char* path, char* out, int outSize) {
    if (!path || !out || outSize <= 0) return -1;
    return GamePathToUtf8(path, out, static_cast<size_t>(outSize));
}
