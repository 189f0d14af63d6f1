#include "core/helpers.h"

#include <cstdio>
#include <cstring>

#include "core/refusals.h"
#include "platform/platform.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Index 4 is one step darker in blue than index 1 on purpose: they are different colours.
constexpr Rgb kShadowColours[] = {
    {255, 255, 255}, {0, 0, 255},   {255, 0, 0},   {255, 0, 255},   {0, 0, 254},
    {0, 255, 255},   {255, 255, 0}, {128, 128, 128}, {255, 160, 64}, {80, 224, 255},
};
constexpr int kShadowColourCount = sizeof kShadowColours / sizeof kShadowColours[0];
constexpr int kShadowOffset = 1;
constexpr int kReportBytes = 1024;

// A backslash or slash as a character of its own; the second byte of a two-byte character may be
// 0x5C and is part of that character.
bool HasSeparator(const char* name) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (IsShiftJisLeadByte(*p) && p[1] != 0) {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/') return true;
    }
    return false;
}

}  // namespace

int FileExists(const GameString& path) {
    int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return 0;
    FileClose(handle);
    return 1;
}

int SafeDataName(const char* name, const char* source) {
    if (!name) return 0;
    const bool dots = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
    if (!dots && !HasSeparator(name)) return 1;
    char shown[kReportBytes];
    if (TextToUtf8(name, shown, sizeof shown) < 0) std::snprintf(shown, sizeof shown, "(unreadable name)");
    ReportRefusal("%s names a file outside its directory, refused: %s", source ? source : "a file", shown);
    return 0;
}

unsigned ShadowTextColour(int colourIndex) {
    Rgb c = (colourIndex >= 0 && colourIndex < kShadowColourCount) ? kShadowColours[colourIndex] : kShadowColours[0];
    return ColorOf(c.r, c.g, c.b);
}

void DrawShadowText(int x, int y, const char* text, int colourIndex) {
    const uint32_t black = ColorOf(0, 0, 0);
    DrawText(x + kShadowOffset, y + kShadowOffset, text, black, black);
    DrawText(x, y, text, ShadowTextColour(colourIndex), black);
}

void DrawShadowText(int x, int y, const GameString& text, int colourIndex) {
    DrawShadowText(x, y, text.Text(), colourIndex);
}
