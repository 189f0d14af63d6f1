/*
 * Implements the drawing kit: colour arithmetic on packed 0xRRGGBB values, ordered dithering,
 * seeded noise, shape rasterisers, keyed compositing and a 5 x 7 bitmap font. Most routines write
 * through Canvas::Set, which drops out-of-bounds pixels, so shapes may hang off any edge.
 * Composite shapes reduce to simpler ones: triangles and stars go through FillPolygon, circles and
 * thick lines through FillEllipse. Gradients and shaded balls choose between two colours per pixel
 * with Dither. Mix passes every result through AvoidKey, so Shade, MakeRamp and VerticalGradient
 * never produce exactly the colour key.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/pi.h"

namespace {

// Extracts one 8-bit channel: shift 16 gives red, 8 green, 0 blue.
int Channel(Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Adds b scaled by s to a, channel by channel, capping each at 255. The scaled part is truncated
// towards zero, so a faint s can add nothing. Unlike Mix, the result does not go through AvoidKey.
Colour AddColour(Colour a, Colour b, double s) {
    auto add = [&](int shift) {
        return std::min(255, Channel(a, shift) + static_cast<int>(Channel(b, shift) * s));
    };
    return Rgb(add(16), add(8), add(0));
}

// One font entry: seven strings of five characters each, read top to bottom.
struct Glyph {
    char ch;
    const char* rows[7];
};

// Five columns, seven rows; '#' is ink.
constexpr Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
};

// Linear search over the font. Characters it does not hold, such as a space or most lowercase
// letters, return nullptr.
const Glyph* FindGlyph(char ch) {
    for (const Glyph& g : kFont) {
        if (g.ch == ch) return &g;
    }
    return nullptr;
}

}  // namespace

RgbImage ToRgb(const Canvas& c) { return RgbImage{c.w, c.h, c.px}; }

// Each channel is clamped to 0..255 before packing, so out-of-range inputs saturate: Rgb(300, -5,
// 128) gives 0xFF0080.
Colour Rgb(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// Linear interpolation per channel, rounded to the nearest integer. For example, Mix(black, white,
// 0.5) rounds 127.5 up to 128 and gives 0x808080. A t outside 0..1 extrapolates, and Rgb clamps
// the result.
Colour Mix(Colour a, Colour b, double t) {
    auto mix = [&](int shift) {
        return static_cast<int>(std::lround(Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t));
    };
    return AvoidKey(Rgb(mix(16), mix(8), mix(0)));
}

// The sign picks the target colour and the magnitude is the Mix fraction, so Shade(c, -0.45) keeps
// 55% of each channel.
Colour Shade(Colour c, double amount) { return amount < 0 ? Mix(c, kBlack, -amount) : Mix(c, kWhite, amount); }

// Only the exact key value is replaced, by a green one step off in every channel. All other
// colours pass through unchanged.
Colour AvoidKey(Colour c) { return c == kKey ? 0x02FE02 : c; }

// Dark is 45% of the way to black, mid is the base itself, light is 30% towards white and shine is
// 65% towards white.
Ramp MakeRamp(Colour base) { return Ramp{Shade(base, -0.45), base, Shade(base, 0.3), Shade(base, 0.65)}; }

// Masking with 3 tiles the matrix every four pixels and keeps negative coordinates in 0..3.
int Bayer(int x, int y) {
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kMatrix[y & 3][x & 3];
}

// The threshold (value + 0.5) / 16 runs from 1/32 to 31/32. At t = 0.5 the eight values 0..7 fall
// below it, so half the pixels show b. A t of 0 or less gives all a, and 1 or more gives all b.
Colour Dither(Colour a, Colour b, double t, int x, int y) { return (Bayer(x, y) + 0.5) / 16.0 < t ? b : a; }

// A xorshift step that updates state in place, so one Rng yields a fixed sequence for a given
// seed.
uint32_t Rng::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Requires hi >= lo. Range(3, 5) adds Next() % 3 to 3, giving 3, 4 or 5.
int Rng::Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

// Uses the low 24 bits over 2^24, so the result lies in [0, 1) and never reaches 1.
double Rng::Unit() { return (Next() & 0xFFFFFF) / static_cast<double>(0x1000000); }

// Stateless, unlike Rng: the same (x, y, seed) always gives the same value. Unsigned
// multiplication wraps mod 2^32. The low 16 bits over 65535 make both 0 and 1 reachable.
double Hash2(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0;
}

// Loop bounds are clamped to the canvas, so an off-canvas rectangle, or one with zero or negative
// size, writes nothing. Pixels are written into px directly, not through Set.
void FillRect(Canvas& c, int x, int y, int w, int h, Colour col) {
    for (int j = std::max(0, y); j < std::min(c.h, y + h); ++j) {
        for (int i = std::max(0, x); i < std::min(c.w, x + w); ++i) c.px[static_cast<size_t>(j) * c.w + i] = col;
    }
}

// Four one-pixel strips; each corner is painted twice.
void FrameRect(Canvas& c, int x, int y, int w, int h, Colour col) {
    FillRect(c, x, y, w, 1, col);
    FillRect(c, x, y + h - 1, w, 1, col);
    FillRect(c, x, y, 1, h, col);
    FillRect(c, x + w - 1, y, 1, h, col);
}

// Tests each pixel centre against the normalised ellipse equation. For a circle at (8, 8) with
// radius 2, row 8 (centre 8.5) fills x 6..9: x 10 has its centre at 10.5, which is 2.5 away.
void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Colour col) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) c.Set(x, y, col);
        }
    }
}

void FillCircle(Canvas& c, double cx, double cy, double r, Colour col) { FillEllipse(c, cx, cy, r, r, col); }

// Scans a square around floor(cx), floor(cy), padded by one pixel. It keeps pixels whose centre
// distance lies in [rInner, rOuter], so an rInner of 0 gives a filled disc.
void Ring(Canvas& c, double cx, double cy, double rOuter, double rInner, Colour col) {
    int lo = static_cast<int>(std::floor(-rOuter)) - 1, hi = static_cast<int>(std::ceil(rOuter)) + 1;
    for (int j = lo; j <= hi; ++j) {
        for (int i = lo; i <= hi; ++i) {
            double x = std::floor(cx) + i, y = std::floor(cy) + j;
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= rOuter && d >= rInner) c.Set(static_cast<int>(x), static_cast<int>(y), col);
        }
    }
}

// Samples two points per unit of length, with at least one step, so both endpoints are always
// drawn; a length of 5 gives 11 samples. A thickness up to 1 plots the pixel under each sample;
// thicker lines stamp a circle of that diameter at each sample.
void Line(Canvas& c, double x0, double y0, double x1, double y1, double thickness, Colour col) {
    double len = std::hypot(x1 - x0, y1 - y0);
    int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    double r = thickness / 2.0;
    for (int s = 0; s <= steps; ++s) {
        double t = static_cast<double>(s) / steps;
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        if (thickness <= 1.0) {
            c.Set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), col);
        } else {
            FillCircle(c, x, y, r, col);
        }
    }
}

// xy holds flat x, y pairs; a trailing odd value is ignored and fewer than three vertices draw
// nothing. Each row is filled by the even-odd rule at its pixel centre, y + 0.5.
void FillPolygon(Canvas& c, const std::vector<double>& xy, Colour col) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    double minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i) {
            double ax = xy[2 * i], ay = xy[2 * i + 1];
            double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // The half-open test counts a vertex lying on the scanline only once. It also never
            // accepts a horizontal edge, so by - ay is never zero in the division.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Fills pixels whose centre lies inside the span. A span from 2.0 to 5.0 fills x 2, 3
            // and 4.
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x <= static_cast<int>(std::floor(xs[k + 1] - 0.5)); ++x) {
                c.Set(x, y, col);
            }
        }
    }
}

void FillTriangle(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2, Colour col) {
    FillPolygon(c, {x0, y0, x1, y1, x2, y2}, col);
}

void ShadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& r, bool dithered) {
    // Without dithering, the nearer colour wins at t = 0.5.
    auto pick = [&](Colour a, Colour b, double t, int x, int y) { return dithered ? Dither(a, b, t, x, y) : (t < 0.5 ? a : b); };
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            // Distance from a light spot up and to the left of the centre.
            double lx = dx + 0.35, ly = dy + 0.4;
            double light = std::sqrt(lx * lx + ly * ly);
            Colour col = r.mid;
            // The bands are: below 0.35 light towards shine, 0.35..0.8 mid towards light,
            // 0.8..1.15 plain mid, above 1.15 mid towards dark. The centre pixel sits at about
            // 0.53, giving t ≈ 0.6 between mid and light. A t above 1 saturates to the second
            // colour.
            if (light < 0.35) col = pick(r.light, r.shine, (0.35 - light) / 0.2, x, y);
            else if (light < 0.8) col = pick(r.mid, r.light, (0.8 - light) / 0.45, x, y);
            else if (light > 1.15) col = pick(r.mid, r.dark, (light - 1.15) / 0.25, x, y);
            c.Set(x, y, col);
        }
    }
}

void VerticalGradient(Canvas& c, int x, int y, int w, int h, Colour top, Colour bottom) {
    for (int j = 0; j < h; ++j) {
        // A single-row gradient uses t = 0 and shows only the top colour.
        double t = h > 1 ? static_cast<double>(j) / (h - 1) : 0.0;
        // Eight bands dithered into each other read as pixel art rather than a smooth ramp.
        constexpr int kBands = 8;
        double band = t * kBands;
        int b = static_cast<int>(band);
        double frac = band - b;
        // With h = 17, row 3 has t = 3/16, so band = 1.5. It dithers 50% between the 1/8 and 2/8
        // mixes. The last row has b = 8, and both colours clamp to bottom.
        Colour a = Mix(top, bottom, static_cast<double>(b) / kBands);
        Colour n = Mix(top, bottom, std::min(1.0, static_cast<double>(b + 1) / kBands));
        // Dithering on absolute canvas coordinates keeps the pattern aligned across adjacent
        // fills.
        for (int i = 0; i < w; ++i) c.Set(x + i, y + j, Dither(a, n, frac, x + i, y + j));
    }
}

// Ten vertices, 36° apart, alternate between the outer and inner radius. They start at -π/2 plus
// turn, which points straight up because y grows downwards.
void FillStar(Canvas& c, double cx, double cy, double rOuter, double rInner, double turn, Colour col) {
    std::vector<double> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + turn + i * kPi / 5;
        double r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    FillPolygon(c, pts, col);
}

void OutlineSprite(Canvas& c, Colour outline) {
    // Neighbours are read from this copy, so outline pixels added during the pass do not count as
    // sprite. Without it, the outline would spread across the whole key area in scan order.
    Canvas src = c;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (src.Get(x, y) != kKey) continue;
            bool edge = (src.Inside(x - 1, y) && src.Get(x - 1, y) != kKey) || (src.Inside(x + 1, y) && src.Get(x + 1, y) != kKey) ||
                        (src.Inside(x, y - 1) && src.Get(x, y - 1) != kKey) || (src.Inside(x, y + 1) && src.Get(x, y + 1) != kKey);
            // Only key pixels with a non-key 4-neighbour inside the canvas become outline, so a
            // sprite touching the edge gets no outline there.
            if (edge) c.Set(x, y, outline);
        }
    }
}

// Adds col with quadratic falloff, strength × (1 − d)². At half the radius with strength 1, a
// quarter of col is added. Brightness saturates at 255 per channel.
void AddGlow(Canvas& c, double cx, double cy, double r, Colour col, double strength) {
    if (r <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
            if (!c.Inside(x, y)) continue;
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d >= 1.0) continue;
            double s = strength * (1.0 - d) * (1.0 - d);
            c.Set(x, y, AddColour(c.Get(x, y), col, s));
        }
    }
}

// Copies key pixels too; Set clips anything that falls outside dst.
void Blit(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) dst.Set(x + i, y + j, src.px[static_cast<size_t>(j) * src.w + i]);
    }
}

void BlitKeyed(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) {
            Colour p = src.px[static_cast<size_t>(j) * src.w + i];
            if (p != kKey) dst.Set(x + i, y + j, p);
        }
    }
}

// Each destination pixel samples src at (i / k, j / k), so k = 3 turns every source pixel into a 3
// × 3 block. k must be positive.
void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int k) {
    for (int j = 0; j < src.h * k; ++j) {
        for (int i = 0; i < src.w * k; ++i) {
            Colour p = src.px[static_cast<size_t>(j / k) * src.w + i / k];
            if (p != kKey) dst.Set(x + i, y + j, p);
        }
    }
}

// Keeps the same size and writes column i to column w − 1 − i.
Canvas FlipX(const Canvas& src) {
    Canvas out(src.w, src.h, kKey);
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) out.Set(src.w - 1 - i, j, src.Get(i, j));
    }
    return out;
}

// Characters advance 6k pixels: five ink columns plus a gap. A character missing from the font
// still takes its cell but draws nothing. Each ink cell becomes a k × k square.
void DrawText(Canvas& c, int x, int y, const char* text, int k, Colour col) {
    for (size_t n = 0; n < std::strlen(text); ++n) {
        const Glyph* g = FindGlyph(text[n]);
        int gx = x + static_cast<int>(n) * 6 * k;
        if (!g) continue;
        for (int r = 0; r < 7; ++r) {
            for (int q = 0; q < 5; ++q) {
                if (g->rows[r][q] == '#') FillRect(c, gx + q * k, y + r * k, k, k, col);
            }
        }
    }
}

// Matches DrawText's pitch but drops the trailing gap. "ABC" at k = 2 is (18 − 1) × 2 = 34; an
// empty string is 0.
int TextWidth(const char* text, int k) {
    int n = static_cast<int>(std::strlen(text));
    return n > 0 ? (n * 6 - 1) * k : 0;
}
