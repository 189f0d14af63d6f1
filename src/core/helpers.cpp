#include "core/helpers.h"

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

}  // namespace

int FileExists(const GameString& path) {
    int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return 0;
    FileClose(handle);
    return 1;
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
