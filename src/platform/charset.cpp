#include "charset.h"

#include "cp932_table.h"
#include "platform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kBackslash = 0x5C;
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// UTF-8's forms by length: the bits of the first byte that mark the length, the lowest code
// point of the length (a smaller one is an overlong form) and the highest.
struct Utf8Form {
    unsigned char mask;
    unsigned char pattern;
    int length;
    uint32_t lowest;
    uint32_t highest;
};
constexpr Utf8Form kUtf8Forms[] = {
    {0x80, 0x00, 1, 0x0000, 0x007F},
    {0xE0, 0xC0, 2, 0x0080, 0x07FF},
    {0xF0, 0xE0, 3, 0x0800, 0xFFFF},
    {0xF8, 0xF0, 4, 0x10000, 0x10FFFF},
};
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationPattern = 0x80;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr int kBitsPerContinuation = 6;
constexpr uint32_t kSurrogateFirst = 0xD800;
constexpr uint32_t kSurrogateLast = 0xDFFF;
constexpr uint32_t kSingleByteEnd = 0x100;
constexpr size_t kPairBytes = 2;
constexpr int kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFF;

// The character at `p`, which is moved past it. False for anything that is not well-formed
// UTF-8 (overlong forms, surrogates and code points past U+10FFFF included).
bool NextUtf8(const unsigned char*& p, uint32_t& codePoint) {
    for (const Utf8Form& form : kUtf8Forms) {
        if ((p[0] & form.mask) != form.pattern) continue;
        codePoint = p[0] & static_cast<unsigned char>(~form.mask);
        for (int i = 1; i < form.length; ++i) {
            if ((p[i] & kContinuationMask) != kContinuationPattern) return false;   // the zero included
            codePoint = codePoint << kBitsPerContinuation | (p[i] & kContinuationBits);
        }
        p += form.length;
        if (codePoint < form.lowest || codePoint > form.highest) return false;
        return codePoint < kSurrogateFirst || codePoint > kSurrogateLast;
    }
    return false;
}

// Appends the character as UTF-8 if it fits in `limit` bytes.
bool AppendUtf8(uint32_t codePoint, char* out, size_t& written, size_t limit) {
    for (const Utf8Form& form : kUtf8Forms) {
        if (codePoint > form.highest) continue;
        const size_t length = static_cast<size_t>(form.length);
        if (limit - written < length) return false;
        for (size_t i = length - 1; i > 0; --i) {
            out[written + i] = static_cast<char>(kContinuationPattern | (codePoint & kContinuationBits));
            codePoint >>= kBitsPerContinuation;
        }
        out[written] = static_cast<char>(form.pattern | codePoint);
        written += length;
        return true;
    }
    return false;
}

// The character of the bytes at `text` (at most `left` of them) and how many bytes it takes:
// a lead byte takes the byte after it whatever that is, so that a broken character is one
// fault, not two; 0 for no character.
uint32_t NextCp932(const unsigned char* text, size_t left, size_t& length) {
    const int lead = Cp932LeadIndex(text[0]);
    if (lead < 0) {
        length = 1;
        return cp932SingleBytes[text[0]];
    }
    if (left < kPairBytes) {
        length = 1;
        return 0;
    }
    length = kPairBytes;
    const unsigned char trail = text[1];
    if (trail < kCp932TrailFirst || trail > kCp932TrailLast) return 0;
    return cp932Pairs[lead][trail - kCp932TrailFirst];
}

// The bytes code page 932 writes the character as; false when it has none.
bool Cp932BytesOf(uint32_t codePoint, uint16_t& bytes) {
    const Cp932Code* end = cp932Codes + cp932CodeCount;
    const Cp932Code* found = std::lower_bound(cp932Codes, end, codePoint,
                                              [](const Cp932Code& c, uint32_t wanted) { return c.codePoint < wanted; });
    if (found == end || found->codePoint != codePoint) return false;
    bytes = found->bytes;
    return true;
}

}  // namespace

bool IsShiftJisLeadByte(unsigned char byte) { return Cp932LeadIndex(byte) >= 0; }

int Cp932ToUtf8(const char* text, int bytes, char* out, size_t outSize) {
    if (outSize == 0) return -1;
    size_t inLeft = bytes < 0 ? std::strlen(text) : static_cast<size_t>(bytes);
    if (bytes >= 0) {
        const void* zero = std::memchr(text, 0, inLeft);
        if (zero) inLeft = static_cast<size_t>(static_cast<const char*>(zero) - text);
    }
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    const size_t limit = outSize - 1;
    size_t written = 0;
    while (inLeft > 0) {
        size_t length = 0;
        uint32_t codePoint = NextCp932(in, inLeft, length);
        // A broken character shows as one mark, and everything around it still shows.
        if (codePoint == 0) codePoint = kReplacementCharacter;
        if (!AppendUtf8(codePoint, out, written, limit)) return -1;
        in += length;
        inLeft -= length;
    }
    out[written] = '\0';
    return static_cast<int>(written);
}

int Utf8ToCp932(const char* text, char* out, size_t outSize) {
    if (outSize == 0) return -1;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    const size_t limit = outSize - 1;
    size_t written = 0;
    while (*in != '\0') {
        uint32_t codePoint = 0;
        uint16_t bytes = 0;
        if (!NextUtf8(in, codePoint) || !Cp932BytesOf(codePoint, bytes)) return -1;
        const size_t length = bytes < kSingleByteEnd ? 1 : kPairBytes;
        if (limit - written < length) return -1;
        if (length == kPairBytes) out[written++] = static_cast<char>(bytes >> kBitsPerByte);
        out[written++] = static_cast<char>(bytes & kByteMask);
    }
    out[written] = '\0';
    return static_cast<int>(written);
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
