// Full-screen pictures: the splash, the title's layers and logo, the opening, the home, the
// shops with their keepers, the seven pictures of the ending and the game-over caption.
#include <cmath>
#include <string>
#include <vector>

#include "areas.h"
#include "common/pi.h"
#include "icons.h"
#include "palette.h"
#include "player.h"
#include "sheet.h"

namespace {

// The wrap helpers below use this width as their period, so a title layer's right edge joins its
// left edge.
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// The order is shared. Stones puts entry 0 at the top and goes clockwise (top, right, bottom,
// left), and Opening gives streak k the colour at index k.
constexpr Colour kStoneColours[] = {0xE83030, 0x3070F0, 0x30C860, 0xE8E8F0};  // ruby, sapphire, emerald, diamond

// ---- the logo's kana, as strokes on a 16 x 16 grid ----
using Stroke = std::vector<double>;  // x0, y0, x1, y1, ...
// A glyph is a set of polylines plus separate round dots, all in grid units that StrokeKana
// scales.
struct Kana {
    std::vector<Stroke> strokes;
    std::vector<std::pair<double, double>> dots;
};

// The table is built once, on the first call, and then reused by every pass of TitleLogo. Each
// stroke lists its points as flat x, y pairs. A few coordinates run slightly past 16, so a glyph
// can reach beyond its nominal cell.
const std::vector<Kana>& LogoKana() {
    static const std::vector<Kana> kKana = {
        {{{2.5, 2, 2, 8, 2.5, 14}, {6, 3.5, 13.5, 3.5}, {6, 7.5, 13.5, 7.5}, {10, 3.5, 10, 12},
          {10, 12, 8, 13.8, 6.3, 12.8, 7.5, 11.2, 10.5, 11.8, 13.5, 14}}, {}},
        {{{5, 2, 5, 10, 5.8, 13, 8.5, 14, 11.5, 12.5, 13.5, 9.5}}, {}},
        {{{2, 5.5, 8.5, 4.5}, {5.5, 2, 2.8, 11}, {10, 4.5, 13.5, 6.5},
          {11, 7.5, 11, 12, 9, 14, 7, 13.2, 8, 11.5, 11, 12, 14, 14}}, {}},
        {{{3, 4.5, 11.5, 3.5}, {3, 8, 12.5, 7}, {6.5, 1.2, 10.5, 10.5}, {5, 11, 6.5, 13.5, 11.5, 14}, {13, 1, 14, 3.5}, {15.2, 0.5, 16.2, 3}},
         {}},
        {{{8, 1, 8, 10}}, {{8, 13.6}}},
    };
    return kKana;
}

// Each glyph point (gx, gy) lands at (x + gx * s, y + gy * s). Consecutive points are joined with
// lines of the given width, and each dot is a filled circle of radius 0.7 * width.
void StrokeKana(Canvas& c, const Kana& k, double x, double y, double s, double width, Colour col) {
    for (const Stroke& st : k.strokes) {
        // The test stops once no complete next point is left. A six-value stroke gives segments
        // from points 0 to 1 and 1 to 2. A stroke with a single point draws nothing, and an odd
        // trailing value is ignored.
        for (size_t i = 0; i + 3 < st.size(); i += 2) {
            Line(c, x + st[i] * s, y + st[i + 1] * s, x + st[i + 2] * s, y + st[i + 3] * s, width, col);
        }
    }
    for (auto [dx, dy] : k.dots) FillCircle(c, x + dx * s, y + dy * s, width * 0.7, col);
}

// At scale 5.5 a 16-unit glyph covers 88 pixels, and glyphs are spaced 94 apart, leaving a 6-pixel
// gap. The fifth glyph starts at 14 + 4 * 94 = 390 and ends near 478, inside the 496-pixel canvas.
Canvas TitleLogo() {
    constexpr int kW = 496, kH = 200;
    constexpr double kScale = 5.5;
    Canvas c(kW, kH, kKey);
    const auto& kana = LogoKana();
    double x0 = 14;
    // dark rim, then a pink-to-white body, then a thin highlight: three passes of the same strokes
    for (size_t i = 0; i < kana.size(); ++i) StrokeKana(c, kana[i], x0 + i * 94, 24 + (i % 2) * 8, kScale, 17, 0x281838);
    // The body strokes go onto a separate canvas used only as a mask. Only the pixels the narrower
    // 10-pixel strokes cover get recoloured, so about 3.5 pixels of the 17-pixel dark rim stay
    // visible on each side.
    Canvas body(kW, kH, kKey);
    for (size_t i = 0; i < kana.size(); ++i) StrokeKana(body, kana[i], x0 + i * 94, 24 + (i % 2) * 8, kScale, 10, kWhite);
    for (int y = 0; y < kH; ++y) {
        // The blend factor is 0 at or above row 30 and 1 from row 120 down. Row 75 gets (75 - 30)
        // / 90 = 0.5, halfway between the pale and pink ends.
        Colour row = Mix(0xFFF0F8, 0xF070B0, std::clamp((y - 30) / 90.0, 0.0, 1.0));
        for (int x = 0; x < kW; ++x) {
            // Mask pixels become a dithered blend of the row colour and a shaded copy of it. The
            // dark rim on c is kept wherever the mask has no body stroke.
            if (body.Get(x, y) == kWhite) c.Set(x, y, Dither(row, Shade(row, 0.2), 0.3, x, y));
        }
    }
    FillStar(c, 470, 26, 20, 8, 0.1, 0xF8E060);
    FillStar(c, 470, 26, 10, 4, 0.1, kWhite);
    FillStar(c, 30, 150, 9, 4, 0.3, 0xF8E060);
    const char* sub = "HOSHINAGI";
    int tw = TextWidth(sub, 3);
    // The subtitle is drawn twice: first a dark copy 2 pixels right and down as a shadow, then the
    // light text on top.
    DrawText(c, (kW - tw) / 2 + 2, 166, sub, 3, 0x281838);
    DrawText(c, (kW - tw) / 2, 164, sub, 3, 0xF8E8A0);
    // Outlining runs last, so the rim also surrounds the stars and the subtitle, not just the
    // kana.
    OutlineSprite(c, 0x281838);
    return c;
}

// ---- title layers: both wrap seamlessly at 640 ----
void WrapCloud(Canvas& c, double x, double y, double s, Colour col) {
    // Three copies are drawn, at x - 640, x and x + 640. Any part of a cloud that crosses either
    // screen edge reappears at the opposite edge.
    for (int k = -1; k <= 1; ++k) {
        double cx = x + k * kScreenW;
        FillEllipse(c, cx, y, 36 * s, 11 * s, col);
        FillEllipse(c, cx - 16 * s, y - 5 * s, 16 * s, 11 * s, col);
        FillEllipse(c, cx + 12 * s, y - 9 * s, 18 * s, 14 * s, col);
    }
}

// The gradient covers the whole canvas, so the sky layer is opaque, unlike the keyed front layer.
Canvas TitleSky() {
    Canvas c(kScreenW, kScreenH, kBlack);
    VerticalGradient(c, 0, 0, kScreenW, kScreenH, 0x3060C8, 0xF8C8D8);
    Rng rng(3);
    // The 80 star pixels are limited to rows 0 to 120, where the gradient is still deep blue.
    for (int k = 0; k < 80; ++k) c.Set(rng.Range(0, kScreenW - 1), rng.Range(0, 120), 0xC8D8F8);
    // The seven clouds sit 96 pixels apart starting at x 30. Their scales cycle through 0.8, 1.1
    // and 1.4, and their tints cycle through 0, 1/3 and 2/3 of the way to pink.
    for (int k = 0; k < 7; ++k) WrapCloud(c, k * 96 + 30, 90 + (k * 53) % 160, 0.8 + (k % 3) * 0.3, Mix(0xFFFFFF, 0xF8D8E8, (k % 3) / 3.0));
    return c;
}

// t makes exactly one full turn across 640 pixels. Both sines run a whole number of periods per
// turn, so x and x + 640 give the same height. The weights 0.6 and 0.4 sum to 1, which keeps the
// ridge within base plus or minus amp; base 380 with amp 24 stays between 356 and 404.
double WrapRidge(int x, double base, double amp, int seed) {
    double t = x * 2 * kPi / kScreenW;
    return base + amp * (0.6 * std::sin(t * 2 + seed) + 0.4 * std::sin(t * 3 + seed * 1.7));
}

Canvas TitleFront() {
    // The canvas starts as the key colour, so everything above the ridges stays transparent and
    // the sky layer shows through.
    Canvas c(kScreenW, kScreenH, kKey);
    for (int x = 0; x < kScreenW; ++x) {
        int far = static_cast<int>(WrapRidge(x, 380, 24, 1));
        for (int y = far; y < kScreenH; ++y) c.Set(x, y, 0x5C9C60);
        int near = static_cast<int>(WrapRidge(x, 430, 14, 4));
        // The near ridge is drawn after the far one, so it covers the far ridge's lower part with
        // a dithered darker green.
        for (int y = near; y < kScreenH; ++y) c.Set(x, y, Dither(0x3C7C44, 0x4C8C4C, 0.4, x, y));
    }
    // Trees are spaced 71 apart from x 30 and stand on the far ridge's height at that x. Like the
    // clouds, each is drawn at three offsets so a tree near an edge wraps.
    for (int k = 0; k < 9; ++k) {
        int x = 30 + k * 71;
        double y = WrapRidge(x, 380, 24, 1);
        for (int w = -1; w <= 1; ++w) {
            int tx = x + w * kScreenW;
            FillRect(c, tx - 3, static_cast<int>(y) - 18, 6, 22, 0x5C4030);
            FillCircle(c, tx, y - 30, 15, 0x2C7038);
            FillCircle(c, tx - 4, y - 34, 7, 0x48904C);
        }
    }
    // the heroine's house on the hill
    double hy = WrapRidge(470, 380, 24, 1);
    FillRect(c, 450, static_cast<int>(hy) - 40, 44, 44, 0xF0E0C0);
    FillTriangle(c, 442, hy - 40, 502, hy - 40, 472, hy - 66, 0xC84838);
    FillRect(c, 458, static_cast<int>(hy) - 30, 10, 10, 0xF8D880);
    FillRect(c, 476, static_cast<int>(hy) - 24, 10, 26, 0x8C5A34);
    return c;
}

// ---- story scenery ----
void Heroine(Canvas& c, int cell, int x, int y, int scale, bool facingLeft = false) {
    // The pose comes already outlined and keyed from HeroineCell, and is mirrored when she should
    // face left.
    Canvas h = HeroineCell(cell);
    BlitScaled(c, facingLeft ? FlipX(h) : h, x, y, scale);
}

void Caption(Canvas& c, const char* text, int y) {
    // The box is centred and extends 10 pixels past the text on each side and 8 above it; its
    // fixed height of 30 fits scale-2 text.
    int w = TextWidth(text, 2);
    FillRect(c, (kScreenW - w) / 2 - 10, y - 8, w + 20, 30, 0x101830);
    FrameRect(c, (kScreenW - w) / 2 - 10, y - 8, w + 20, 30, hue::kFrameMid);
    DrawText(c, (kScreenW - w) / 2, y, text, 2, kWhite);
}

// Each gem is drawn on its own canvas of size * 2 pixels square, so OutlineSprite rims only that
// gem before the keyed blit. With size 26 the gem sits at the centre of a 52 x 52 canvas, which is
// blitted 26 pixels up and left of its place on the ring.
void Stones(Canvas& c, double cx, double cy, double radius, double size, bool glow) {
    for (int k = 0; k < 4; ++k) {
        double a = -kPi / 2 + k * kPi / 2;
        double x = cx + std::cos(a) * radius, y = cy + std::sin(a) * radius;
        // The glow goes on before the gem is blitted, so it lies underneath the stone.
        if (glow) AddGlow(c, x, y, size * 1.6, kStoneColours[k], 0.8);
        Canvas gem(static_cast<int>(size * 2), static_cast<int>(size * 2), kKey);
        DrawGem(gem, size, size, size * 1.6, kStoneColours[k]);
        OutlineSprite(gem, kOutline);
        BlitKeyed(c, gem, static_cast<int>(x - size), static_cast<int>(y - size));
    }
}

void House(Canvas& c, int x, int groundY, int scale, bool lit) {
    // Integer division halves the scale: scale 2 gives a 60 x 44 house, scale 1 gives 30 x 22, and
    // scale 3 gives 90 x 66.
    int w = 60 * scale / 2, h = 44 * scale / 2;
    FillRect(c, x, groundY - h, w, h, 0xF0E0C0);
    // The roof overhangs the walls by 8 pixels on each side and rises 15 pixels per unit of scale.
    FillTriangle(c, x - 8, groundY - h, x + w + 8, groundY - h, x + w / 2.0, groundY - h - 30.0 * scale / 2, 0xC84838);
    FillRect(c, x + w / 6, groundY - h * 2 / 3, w / 5, h / 3, lit ? 0xF8D880 : 0x485070);
    FillRect(c, x + w * 3 / 5, groundY - h / 2, w / 5, h / 2, 0x8C5A34);
}

Canvas SkyCanvas(Colour top, Colour bottom) {
    Canvas c(kScreenW, kScreenH, kBlack);
    VerticalGradient(c, 0, 0, kScreenW, kScreenH, top, bottom);
    return c;
}

// The ridge parameters here are the ones Countryside uses, so its trees and flowers line up with
// these hills. Call Hills first.
void Hills(Canvas& c, Colour far, Colour near) {
    for (int x = 0; x < kScreenW; ++x) {
        for (int y = static_cast<int>(WrapRidge(x, 330, 26, 2)); y < kScreenH; ++y) c.Set(x, y, far);
        for (int y = static_cast<int>(WrapRidge(x, 400, 12, 5)); y < kScreenH; ++y) c.Set(x, y, near);
    }
}

// Daylight dressing for the meadow scenes: clouds, trees on the far hill, flowers in the grass.
void Countryside(Canvas& c, int seed) {
    Rng rng(static_cast<uint32_t>(seed));
    // All placement comes from one generator, so the seed fixes the whole layout of clouds, trees
    // and flowers together.
    for (int k = 0; k < 4; ++k) WrapCloud(c, 80 + k * 160 + rng.Range(0, 40), 60 + rng.Range(0, 80), 0.7 + rng.Unit() * 0.4, 0xF8FAFF);
    for (int k = 0; k < 7; ++k) {
        int x = 40 + k * 90 + rng.Range(0, 30);
        // Trees are set 4 pixels below the far ridge line so their trunks sink into the hill
        // rather than float on it.
        double y = WrapRidge(x, 330, 26, 2) + 4;
        FillRect(c, x - 2, static_cast<int>(y) - 14, 5, 16, 0x5C4030);
        FillCircle(c, x, y - 22, 11, 0x3C7C44);
        FillCircle(c, x - 3, y - 25, 5, 0x58984C);
    }
    for (int k = 0; k < 120; ++k) {
        int x = rng.Range(0, kScreenW - 1);
        // The lowest start point, about 416, is well above the upper bound of 478, so the range is
        // never empty.
        int y = rng.Range(static_cast<int>(WrapRidge(x, 400, 12, 5)) + 4, kScreenH - 2);
        // The flower colours cycle yellow, pink and white by k.
        c.Set(x, y, (k % 3 == 0) ? 0xF8E060 : (k % 3 == 1 ? 0xF8A0C0 : 0xFFFFFF));
    }
}

void BigCaption(Canvas& c, const char* text, int y) {
    constexpr int kScale = 5;
    int x = (kScreenW - TextWidth(text, kScale)) / 2;
    // The dark copy is offset 3 pixels down and right and drawn first, giving the light text a
    // drop shadow.
    DrawText(c, x + 3, y + 3, text, kScale, 0x283050);
    DrawText(c, x, y, text, kScale, 0xFFF8E0);
}

void NightStars(Canvas& c, int count, int seed) {
    Rng rng(static_cast<uint32_t>(seed));
    for (int k = 0; k < count; ++k) {
        int x = rng.Range(0, kScreenW - 1), y = rng.Range(0, 300);
        c.Set(x, y, Mix(0xA0B0E0, kWhite, rng.Unit()));
        // Every twelfth point also gets a star shape; with 220 points that is k = 0, 12, up to
        // 216, which is 19 stars.
        if (k % 12 == 0) FillStar(c, x, y, 4, 1.5, 0, 0xF8F0C0);
    }
}

Canvas Opening() {
    Canvas c = SkyCanvas(0x0C1030, 0x303868);
    NightStars(c, 220, 71);
    // four streaks of coloured light leaving the sky: the stones carried away underground
    for (int k = 0; k < 4; ++k) {
        // The streak tops are spread from 160 to 490 and the bottoms gathered between 296 and 344,
        // so the four streaks converge on the pit at 320.
        double x0 = 160 + k * 110, x1 = 296 + k * 16;
        constexpr int kSteps = 120;
        for (int s = 0; s < kSteps; ++s) {
            double t = static_cast<double>(s) / kSteps;
            // Along each streak, 120 glow dabs grow from radius 2 to 5 and from strength 0.25 to
            // 0.55, so the light swells as it falls.
            AddGlow(c, x0 + (x1 - x0) * t, 40 + 340 * t, 2 + 3 * t, kStoneColours[k], 0.25 + 0.3 * t);
        }
        AddGlow(c, x1, 380, 9, kStoneColours[k], 1.2);
    }
    // The hills are painted after the streaks, so they cover the lower ends of the streaks.
    Hills(c, 0x1C2C40, 0x142030);
    FillEllipse(c, 320, 400, 54, 36, 0x2C3850);
    // The black inner ellipse sits 2 pixels lower than the rim ellipse, which leaves a lit lip
    // along the top edge of the pit.
    FillEllipse(c, 320, 402, 50, 32, 0x05060A);
    House(c, 70, 410, 2, true);
    Heroine(c, 0, 420, 290, 2, true);
    Caption(c, "THE FOUR STARSTONES HAVE FALLEN INTO THE DEEP.", 440);
    return c;
}

Canvas Ending(int page) {
    // Pages 0 to 5 have their own cases. Page 6, and any other value, falls through to the final
    // picture.
    switch (page) {
        case 0: {  // the four stones together again
            Canvas c = SkyCanvas(0x080818, 0x202048);
            NightStars(c, 150, 5);
            AddGlow(c, 320, 160, 160, 0x8080C0, 0.5);
            Stones(c, 320, 160, 80, 26, true);
            Heroine(c, 0, 256, 290, 2);
            Caption(c, "THE FOUR STARSTONES SHINE AGAIN.", 440);
            return c;
        }
        case 1: {  // out of the dungeon at dawn
            Canvas c = SkyCanvas(0x6070C0, 0xF8B880);
            FillCircle(c, 500, 330, 40, 0xFFE8A0);
            Hills(c, 0x5C7860, 0x405C48);
            FillEllipse(c, 200, 420, 80, 56, 0x1C1810);
            FillEllipse(c, 200, 425, 60, 44, 0x050404);
            // Cell 11 is the jumping pose from PoseOf, with the front foot raised.
            Heroine(c, 11, 270, 300, 2);
            return c;
        }
        case 2: {  // walking home across the meadow
            Canvas c = SkyCanvas(0x58A0F0, 0xD0EEF8);
            Hills(c, 0x6CA860, 0x4C8C40);
            Countryside(c, 3);
            FillPolygon(c, {300, 400, 340, 400, 640, 480, 420, 480}, 0xC8A878);
            House(c, 60, 350, 1, false);
            // Cell 5 is one of the walking frames (cells 3 to 8). She faces left, toward the house
            // at x 60.
            Heroine(c, 5, 380, 300, 2, true);
            return c;
        }
        case 3: {  // the village at sunset
            Canvas c = SkyCanvas(0x704890, 0xF89858);
            FillCircle(c, 320, 330, 60, 0xF8C860);
            Hills(c, 0x584060, 0x3C2C48);
            House(c, 120, 410, 3, true);
            House(c, 420, 400, 2, true);
            Heroine(c, 0, 330, 314, 2, true);
            return c;
        }
        case 4: {  // the stones back on the village shrine
            Canvas c = SkyCanvas(0x202850, 0x485888);
            NightStars(c, 120, 9);
            FillRect(c, 200, 300, 240, 180, 0x686878);
            FillRect(c, 220, 280, 200, 24, 0x8C8C9C);
            FillRect(c, 180, 260, 280, 20, 0xA8A8B8);
            Stones(c, 320, 190, 60, 20, true);
            Heroine(c, 0, 450, 350, 2, true);
            return c;
        }
        case 5: {  // a calm night full of stars
            Canvas c = SkyCanvas(0x060A24, 0x283060);
            NightStars(c, 400, 13);
            for (int k = 0; k < 4; ++k) AddGlow(c, 120 + k * 130, 80 + (k % 2) * 40, 10, kStoneColours[k], 0.9);
            Hills(c, 0x141C38, 0x0C1028);
            House(c, 280, 420, 2, true);
            return c;
        }
        default: {  // home, and the end
            Canvas c = SkyCanvas(0x3868C8, 0xF8D8E0);
            Hills(c, 0x6CA860, 0x4C8C40);
            Countryside(c, 7);
            House(c, 90, 420, 3, true);
            Heroine(c, 1, 400, 290, 2, true);
            Stones(c, 320, 100, 50, 14, true);
            BigCaption(c, "THE END", 196);
            return c;
        }
    }
}

// The home: the room the heroine rests and saves in.
Canvas HomeRoom() {
    Canvas c(kScreenW, kScreenH, kBlack);
    for (int x = 0; x < kScreenW; x += 40) {
        // Wall planks are 40 pixels wide. x % 80 alternates them between two browns, and each
        // plank gets a dark 2-pixel seam on its left.
        FillRect(c, x, 0, 40, 360, x % 80 ? 0xB08050 : 0xA07444);
        FillRect(c, x, 0, 2, 360, 0x805428);
    }
    for (int y = 360; y < kScreenH; y += 20) {
        // Floor boards are 20 pixels high below the wall, alternating shade by row index with a
        // 1-pixel dark line on top.
        FillRect(c, 0, y, kScreenW, 20, (y / 20) % 2 ? 0x8C5C34 : 0x7C5030);
        FillRect(c, 0, y, kScreenW, 1, 0x5C3820);
    }
    // window with the sky, bed, table and a lamp
    FillRect(c, 420, 80, 160, 130, 0x6C4428);
    VerticalGradient(c, 428, 88, 144, 114, 0x58A0F0, 0xC8E8F8);
    // These two bars split the window glass into four panes.
    FillRect(c, 497, 88, 6, 114, 0x6C4428);
    FillRect(c, 428, 142, 144, 6, 0x6C4428);
    // the bed under the window, with a striped quilt and a pillow
    FillRect(c, 400, 300, 220, 80, 0xF0F0F8);
    for (int x = 400; x < 590; x += 24) FillRect(c, x, 306, 12, 74, 0xF8D8E0);
    FillRect(c, 400, 290, 220, 20, 0xE07080);
    FillEllipse(c, 560, 292, 24, 10, 0xFFFFFF);
    FillRect(c, 590, 250, 30, 130, 0x6C4428);
    // a bookshelf by the left wall
    FillRect(c, 16, 96, 88, 272, 0x5C3820);
    Rng books(17);
    for (int shelf = 0; shelf < 4; ++shelf) {
        int y = 104 + shelf * 64;
        FillRect(c, 22, y + 52, 76, 6, 0x8C5C34);
        // Books are packed from x 24 with random widths of 6 to 11 pixels until a new book would
        // start at 94 or beyond. The last book can therefore end a few pixels past 94.
        for (int x = 24; x < 94;) {
            int w = books.Range(6, 11);
            static constexpr Colour kSpines[] = {0xC04848, 0x4868C0, 0x48A060, 0xD8B048, 0x8858B0};
            FillRect(c, x, y + 52 - books.Range(34, 46), w - 1, 60, kSpines[books.Range(0, 4)]);
            x += w;
        }
        FillRect(c, 22, y + 58, 76, 6, 0x5C3820);
    }
    // This is the lamp on top of the bookcase: a candle body, then a glow, then the flame drawn
    // over the glow.
    FillRect(c, 56, 76, 8, 20, 0xF0E8D0);
    AddGlow(c, 60, 70, 40, 0xF8C060, 0.6);
    FillCircle(c, 60, 72, 3, 0xF8E060);
    // a round rug in the middle of the floor
    FillEllipse(c, 300, 430, 150, 34, 0xB04848);
    FillEllipse(c, 300, 430, 130, 26, 0xD87060);
    FillEllipse(c, 300, 430, 60, 12, 0xF0C070);
    return c;
}

// Shop backgrounds keep the alcove behind the keeper dark, because the keeper is added onto
// it; the counter the keeper leans on runs along the bottom from y 400.
constexpr int kCounterTop = 400;
// Used both for the alcove here and for the keeper's width; Shopkeeper's 200-pixel canvas centres
// on 100.
constexpr int kKeeperCentre = 200;  // the game stands the keeper on the bottom edge, centred here

struct ShopLook {
    Colour wall;
    Colour shelf;
    Colour goods;
    bool magic;  // crystal ball and stars instead of potion rows
    // The seed for the Rng that picks the goods' colours and kinds, so each shop gets its own
    // fixed arrangement.
    int seed;
};

// Items go every 30 pixels from x0 + 4, as long as the 24-pixel item ends before x1. From 0 to 96
// that gives x = 4, 34 and 64. Each item is drawn on its own keyed canvas and blitted with its
// bottom on the shelf top. Magic shops draw one extra number per item, so the same seed gives
// different colours in the two kinds of shop.
void ShelfOfGoods(Canvas& c, int x0, int x1, int y, const ShopLook& look, Rng& rng) {
    FillRect(c, x0, y, x1 - x0, 8, look.shelf);
    FillRect(c, x0, y, x1 - x0, 2, Shade(look.shelf, 0.3));
    for (int x = x0 + 4; x + 24 < x1; x += 30) {
        // The goods colour is pulled by up to 60% toward red or blue, chosen at random, so
        // neighbouring items differ.
        Colour g = Mix(look.goods, rng.Unit() < 0.5 ? 0xF05060 : 0x60A0F0, rng.Unit() * 0.6);
        Canvas item(24, 32, kKey);
        if (look.magic && rng.Unit() < 0.5) DrawGem(item, 12, 20, 18, g);
        else DrawPotion(item, 12, 18, g);
        BlitKeyed(c, item, x, y - 32);
    }
}

Canvas ShopBackground(const ShopLook& look) {
    Canvas c(kScreenW, kScreenH, kBlack);
    VerticalGradient(c, 0, 0, kScreenW, kScreenH, look.wall, Shade(look.wall, -0.5));
    for (int x = 0; x < kScreenW; x += 48) FillRect(c, x, 0, 2, kCounterTop, Shade(look.wall, -0.2));
    Rng rng(static_cast<uint32_t>(look.seed));
    // Left and right shelves draw from one generator in turn, so the two sides never repeat each
    // other.
    for (int row = 0; row < 4; ++row) {
        ShelfOfGoods(c, 0, 96, 150 + row * 62, look, rng);
        ShelfOfGoods(c, 310, kScreenW, 130 + row * 70, look, rng);
    }
    // the alcove behind the keeper
    Ring(c, kKeeperCentre, 170, 106, 100, look.shelf);  // the alcove below hides its lower half
    FillRect(c, kKeeperCentre - 100, 170, 200, kCounterTop - 170, 0x080608);
    FillEllipse(c, kKeeperCentre, 170, 100, 50, 0x080608);
    for (int x : {60, 340}) {
        Line(c, x, 0, x, 24, 1, look.shelf);
        FillCircle(c, x, 30, 7, 0xF8D880);
        AddGlow(c, x, 30, 36, 0xF8C060, 0.5);
    }
    FillRect(c, 0, kCounterTop, kScreenW, kScreenH - kCounterTop, Shade(look.shelf, -0.2));
    FillRect(c, 0, kCounterTop, kScreenW, 8, Shade(look.shelf, 0.25));
    // The counter front gets framed panels every 96 pixels, starting 20 pixels below its top edge.
    for (int x = 24; x < kScreenW; x += 96) FrameRect(c, x, kCounterTop + 20, 72, 44, Shade(look.shelf, -0.45));
    if (look.magic) {
        FillCircle(c, 330, kCounterTop - 20, 20, 0x9080E0);
        FillCircle(c, 324, kCounterTop - 26, 7, 0xE0D8FF);
        AddGlow(c, 330, kCounterTop - 20, 44, 0xA070F0, 0.4);
        FillRect(c, 314, kCounterTop - 4, 32, 6, 0xC0A050);
        for (int k = 0; k < 12; ++k) FillStar(c, 20 + k * 53, 70 + (k % 3) * 16, 4, 1.6, 0, 0xF8E8A0);
    }
    return c;
}

// A keeper on black, drawn in the colours the additive blend lays over the dark alcove; the
// lower body stops at the counter, where the hands rest.
Canvas Shopkeeper(Colour robe, Colour hair, bool hat) {
    constexpr int kW = 200, kH = 300;
    // 300 - (480 - 400) = 220. When the picture stands on the bottom screen edge, row 220 falls on
    // screen row 400, the counter top, where the robe ends and the hands rest.
    constexpr int kCounter = kH - (kScreenH - kCounterTop);  // the counter's top in this picture
    Canvas c(kW, kH, kBlack);
    Ramp r = MakeRamp(robe);
    FillPolygon(c, {62, 136, 138, 136, 160, kCounter, 40, kCounter}, r.mid);
    // A dark strip down the left side of the robe shades it.
    FillPolygon(c, {62, 136, 82, 136, 64, kCounter, 40, kCounter}, r.dark);
    FillPolygon(c, {84, 150, 116, 150, 124, kCounter, 76, kCounter}, Shade(robe, 0.45));  // apron
    // The two arms are mirror images: side -1 draws the left arm and side 1 the right, each
    // bending out to the elbow and back in to a hand near the counter.
    for (int side : {-1, 1}) {
        Line(c, 100 + side * 36, 146, 100 + side * 46, kCounter - 26, 14, r.mid);
        Line(c, 100 + side * 46, kCounter - 26, 100 + side * 24, kCounter - 6, 12, r.light);
        FillCircle(c, 100 + side * 20, kCounter - 6, 8, hue::kSkin);
    }
    FillRect(c, 90, 118, 20, 20, Shade(hue::kSkin, -0.1));
    FillCircle(c, 100, 92, 38, hue::kSkin);
    FillPolygon(c, {58, 96, 60, 60, 100, 46, 140, 60, 142, 96, 132, 74, 100, 66, 68, 74}, hair);
    FillEllipse(c, 86, 96, 5, 6, hue::kDarkEye);
    FillEllipse(c, 114, 96, 5, 6, hue::kDarkEye);
    FillCircle(c, 84, 93, 2, kWhite);
    FillCircle(c, 112, 93, 2, kWhite);
    FillEllipse(c, 76, 108, 6, 3, 0xE8A0A0);
    FillEllipse(c, 124, 108, 6, 3, 0xE8A0A0);
    Line(c, 92, 114, 100, 118, 2, 0xC06060);
    Line(c, 100, 118, 108, 114, 2, 0xC06060);
    // The hat is drawn last, so its brim covers the top of the hair.
    if (hat) {
        FillEllipse(c, 100, 58, 62, 11, r.dark);
        FillTriangle(c, 64, 58, 136, 58, 118, 0, r.dark);
        FillStar(c, 106, 34, 7, 3, 0, 0xF8E070);
    }
    return c;
}

Canvas GameOverCaption() {
    const char* text = "GAME OVER";
    constexpr int kScale = 6;
    int w = TextWidth(text, kScale);
    // The text is drawn with a 6-pixel margin on every side, which leaves room for the rim added
    // by the two outline passes.
    Canvas c(w + 12, 7 * kScale + 12, kKey);
    DrawText(c, 6, 6, text, kScale, kWhite);
    // Only the white text pixels are recoloured, with a gradient from pale gold at the top to red
    // at the bottom. The key-coloured background is left alone.
    for (int y = 0; y < c.h; ++y) {
        Colour row = Mix(0xF8E0A0, 0xE03838, y / static_cast<double>(c.h));
        for (int x = 0; x < c.w; ++x) {
            if (c.Get(x, y) == kWhite) c.Set(x, y, row);
        }
    }
    OutlineSprite(c, 0x200810);
    // The outline runs a second time so the new pass rings the first rim too, making the border
    // thicker.
    OutlineSprite(c, 0x200810);
    return c;
}

Canvas Splash() {
    Canvas c(kScreenW, kScreenH, 0x080A18);
    Ring(c, 320, 200, 90, 82, 0xE8EEFF);
    // The dark disc, radius 78, fits inside the ring's inner edge at 82, so a thin gap of
    // background shows between them.
    FillCircle(c, 320, 200, 78, 0x182858);
    FillStar(c, 320, 204, 60, 24, 0, 0xF8D848);
    FillStar(c, 320, 204, 30, 12, 0, 0xFFF8D0);
    const char* name = "HOSHINAGI WORKS";
    DrawText(c, (kScreenW - TextWidth(name, 3)) / 2, 330, name, 3, 0xE8EEFF);
    return c;
}

}  // namespace

int GenerateScreenPictures(const std::string& dataDir) {
    // Every picture is attempted even after a failure. The result is 0 only when all of them were
    // written, and 1 otherwise.
    int failures = 0;
    failures += SavePicture(dataDir, "circle_logo.png", Splash()) != 0;
    failures += SavePicture(dataDir, "bg_sky.png", TitleSky()) != 0;
    failures += SavePicture(dataDir, "bg_title01.png", TitleFront()) != 0;
    failures += SavePicture(dataDir, "bg_title02.png", TitleLogo()) != 0;
    failures += SavePicture(dataDir, "bg_opening.png", Opening()) != 0;
    for (int page = 0; page < 7; ++page) {
        // The leading "0" is fixed in the name, which gives bg_ending_01 to bg_ending_07 for pages
        // 0 to 6.
        std::string file = "bg_ending_0" + std::to_string(page + 1) + ".png";
        failures += SavePicture(dataDir, file, Ending(page)) != 0;
    }
    // The extension picks the format, so this opaque room is the one picture written as JPEG.
    failures += SavePicture(dataDir, "ev_shop02.jpg", HomeRoom()) != 0;
    failures += SavePicture(dataDir, "bg_shop01.png", ShopBackground({0x8C6440, 0x5C3820, 0xF0A040, false, 1})) != 0;
    failures += SavePicture(dataDir, "bg_shop02.png", ShopBackground({0x503878, 0x302048, 0xA070F0, true, 2})) != 0;
    failures += SavePicture(dataDir, "ev_shopkeeper01.png", Shopkeeper(0x4C7848, 0x6C4428, false)) != 0;
    failures += SavePicture(dataDir, "ev_shopkeeper02.png", Shopkeeper(0x503878, 0xB8B8C8, true)) != 0;
    failures += SavePicture(dataDir, "st_gameover.png", GameOverCaption()) != 0;
    return failures == 0 ? 0 : 1;
}
