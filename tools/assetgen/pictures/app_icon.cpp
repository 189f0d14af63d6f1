// The desktop's icon of the installed game: the heroine standing under a night sky with a star,
// drawn once at 64 x 64 from her first pose cell and scaled to each size a desktop asks for.
#include "../assetgen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "canvas.h"
#include "common/files.h"
#include "player.h"

namespace {

constexpr int kBaseSize = 64;                       // the heroine's own cell size
constexpr int kIconSizes[] = {32, 48, 64, 128, 256};
constexpr Colour kSkyTop = 0x101838;
constexpr Colour kSkyBottom = 0x3A4C98;
constexpr Colour kStarGold = 0xF8D848;
constexpr Colour kDust = 0xC8D0F8;
constexpr int kStandingCell = 0;

Canvas BaseIcon() {
    Canvas icon(kBaseSize, kBaseSize, kSkyTop);
    VerticalGradient(icon, 0, 0, kBaseSize, kBaseSize, kSkyTop, kSkyBottom);
    FillStar(icon, 50, 13, 9, 4, 0, kStarGold);
    constexpr int kDustPoints[][2] = {{8, 8}, {22, 4}, {58, 30}, {5, 36}, {36, 6}};
    for (const auto& p : kDustPoints) icon.Set(p[0], p[1], kDust);
    BlitKeyed(icon, HeroineCell(kStandingCell), 0, 0);
    return icon;
}

// Averages the base pixels that fall into each pixel of the result: whole copies when growing,
// a box filter when shrinking.
Canvas Scaled(const Canvas& base, int size) {
    Canvas out(size, size, kBlack);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int x0 = x * base.w / size, x1 = std::max(x0 + 1, (x + 1) * base.w / size);
            const int y0 = y * base.h / size, y1 = std::max(y0 + 1, (y + 1) * base.h / size);
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Colour c = base.Get(sx, sy);
                    r += static_cast<int>(c >> 16 & 0xFF);
                    g += static_cast<int>(c >> 8 & 0xFF);
                    b += static_cast<int>(c & 0xFF);
                    ++n;
                }
            }
            out.Set(x, y, Rgb(r / n, g / n, b / n));
        }
    }
    return out;
}

}  // namespace

int GenerateAppIcons(const std::string& iconDir) {
    const Canvas base = BaseIcon();
    int failures = 0;
    for (int size : kIconSizes) {
        const std::string dir = iconDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!MakeDirectories(dir) || WritePng(dir + "/hoshinagi.png", ToRgb(Scaled(base, size))) != 0) {
            std::fprintf(stderr, "assetgen: cannot write the %d pixel icon under %s\n", size, iconDir.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
