/*
 * Paints each area's scrolling backdrop from a fixed style table: each AreaStyle row holds an area
 * name, its colours and one Scenery painter. DrawBackdrop is the entry point. It has PaintScenery
 * dispatch to the row's painter on a canvas wider than the result, then fades the overflow into
 * the left edge so the picture tiles sideways. The painters share Ridge for wavy horizon heights,
 * FillBelow to fill under them, and Stars and Cloud. Their random placements come from Rng streams
 * seeded with constants.
 */
#include "areas.h"

#include <algorithm>
#include <cmath>

#include "common/pi.h"

namespace {

// One row per area, returned in this order by Areas(): a name, the colours that the painters read
// by field, and the Scenery that PaintScenery switches on.
constexpr AreaStyle kAreas[] = {
    {"surface", 0x8A8C94, 0x8C5A34, 0x58B040, 0x9098A8, 0xA06C3C, 0x5A6878, 0xF8D070, 0x58A0F0, 0xC8E8F8, Scenery::Meadow},
    {"practice", 0xA07850, 0x6C4C34, 0x98A050, 0xC0A070, 0x8C5C30, 0x3C2C24, 0xF8B040, 0x281C18, 0x4C3828, Scenery::TrainingHall},
    {"slime", 0x4C8C78, 0x3C5448, 0x70C860, 0x88B0A0, 0x7C6440, 0x1C3830, 0x90F0A0, 0x0C2018, 0x24483C, Scenery::Cave},
    {"main", 0x6878A0, 0x40485C, 0x7CA0C8, 0xA8B0C8, 0x8C6440, 0x232A40, 0xF8C060, 0x101424, 0x2C3450, Scenery::Dungeon},
    {"stone", 0xA8A498, 0x6C685C, 0xC8C4B0, 0xD0C8B0, 0x8C7050, 0x3C3A36, 0xF0E0B0, 0x24221E, 0x5A564C, Scenery::Colonnade},
    {"fantasy", 0x9070C8, 0x503878, 0xE080D0, 0xC0B0F0, 0x7860A8, 0x2C1C48, 0xA0F0F8, 0x180C38, 0x6C3C8C, Scenery::Dreamland},
    {"temple", 0xD0A060, 0x8C5C30, 0xE8C878, 0xE0C050, 0x8C4C28, 0x4C2C18, 0xF8E060, 0x401808, 0x905028, Scenery::Temple},
    {"earth", 0x8C4C40, 0x502820, 0xD86830, 0xA08070, 0x5C3C30, 0x2C1410, 0xF89030, 0x100404, 0x601808, Scenery::Abyss},
    {"demo", 0x5C6C9C, 0x343C60, 0x60C8D8, 0x98A8D0, 0x6C5C7C, 0x1C2038, 0x80E8F8, 0x080C20, 0x283868, Scenery::Night},
};

// A horizon line of hills or rocks as a height per column; period makes it wrap.
double Ridge(int x, double base, double amp, int seed) {
    // The three terms make 2, 5 and 11 whole cycles per 640 columns. Their weights sum to 1, so
    // the height stays within base plus or minus amp; for example, base 300 and amp 40 give 260 to
    // 340.
    double t = x * 2 * kPi / 640.0;
    return base + amp * (0.55 * std::sin(t * 2 + seed) + 0.3 * std::sin(t * 5 + seed * 2.1) + 0.15 * std::sin(t * 11 + seed * 0.7));
}

void FillBelow(Canvas& c, double base, double amp, int seed, Colour col) {
    for (int x = 0; x < c.w; ++x) {
        // The ridge height is truncated to a row and clamped at 0, so a ridge above the top fills
        // the whole column.
        int top = static_cast<int>(Ridge(x, base, amp, seed));
        for (int y = std::max(0, top); y < c.h; ++y) c.Set(x, y, col);
    }
}

void Stars(Canvas& c, int count, int seed, int maxY) {
    Rng rng(static_cast<uint32_t>(seed));
    for (int k = 0; k < count; ++k) {
        // Each star's x spans the full width and its y runs from 0 to maxY; its tint is a random
        // mix between pale blue and white.
        int x = rng.Range(0, c.w - 1), y = rng.Range(0, maxY);
        Colour s = Mix(0xA0B0E0, kWhite, rng.Unit());
        c.Set(x, y, s);
        // Every ninth star, starting with the first, gets a dimmer plus-shaped halo on its four
        // neighbours.
        if (k % 9 == 0) {
            c.Set(x - 1, y, Shade(s, -0.4));
            c.Set(x + 1, y, Shade(s, -0.4));
            c.Set(x, y - 1, Shade(s, -0.4));
            c.Set(x, y + 1, Shade(s, -0.4));
        }
    }
}

void Cloud(Canvas& c, double x, double y, double s, Colour col) {
    // Three lobes form the puff, and a flat, slightly darker ellipse gives it a base; every size
    // scales with s.
    FillEllipse(c, x, y, 30 * s, 10 * s, col);
    FillEllipse(c, x - 14 * s, y - 4 * s, 14 * s, 10 * s, col);
    FillEllipse(c, x + 10 * s, y - 8 * s, 16 * s, 13 * s, col);
    FillEllipse(c, x + 8 * s, y + 3 * s, 26 * s, 6 * s, Shade(col, -0.08));
}

void Meadow(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    // Five clouds sit 130 pixels apart from x 60. Their y cycles through 60, 90 and 120, and their
    // scale alternates between 0.8 and 1.2.
    for (int k = 0; k < 5; ++k) Cloud(c, 60 + k * 130, 60 + (k % 3) * 30, 0.8 + (k % 2) * 0.4, 0xF4F8FF);
    FillBelow(c, 300, 40, 1, 0x8CB8D8);
    FillBelow(c, 340, 30, 4, 0x6CA860);
    for (int k = 0; k < 10; ++k) {
        // Each tree is planted on the same ridge (base 340, amp 30, seed 4) as the second hill, so
        // the trunks stand on that hill's line.
        double x = 20 + k * 66, y = Ridge(static_cast<int>(x), 340, 30, 4);
        FillRect(c, static_cast<int>(x) - 2, static_cast<int>(y) - 14, 5, 16, 0x5C4030);
        FillCircle(c, x, y - 22, 12, 0x3C8848);
        FillCircle(c, x - 3, y - 25, 6, 0x58A058);
    }
    FillBelow(c, 400, 16, 7, 0x4C8C40);
}

// Rows of arches in the dark: a dungeon's far wall.
void Dungeon(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    Colour brick = Mix(a.skyBottom, a.back, 0.5);
    for (int y = 0; y < c.h; y += 16) {
        // The bricks are 32 by 16 outlines, and every odd row starts 16 pixels in.
        for (int x = ((y / 16) % 2) * 16; x < c.w; x += 32) FrameRect(c, x, y, 32, 16, Mix(brick, a.skyTop, 0.6));
    }
    for (int k = 0; k < 5; ++k) {
        // Five arches sit 128 pixels apart. Each is an 80-wide opening from y 120 capped by a
        // radius-40 ellipse, with a 12-wide pillar to its left and a torch 104 pixels right of its
        // left edge.
        int x = 24 + k * 128;
        FillRect(c, x, 120, 80, 360, Mix(a.skyTop, kBlack, 0.4));
        FillEllipse(c, x + 40, 120, 40, 40, Mix(a.skyTop, kBlack, 0.4));
        FillRect(c, x - 12, 80, 12, 400, Mix(a.back, a.wall, 0.25));
        FillRect(c, x - 12, 80, 3, 400, Mix(a.back, a.wall, 0.45));
        AddGlow(c, x + 104, 200, 26, a.glow, 0.35);
        FillRect(c, x + 102, 200, 4, 10, a.wood);
        FillCircle(c, x + 104, 196, 3, a.glow);
    }
}

// The tutorial's hall: the dungeon's arches with banners and straw targets for practice.
void TrainingHall(Canvas& c, const AreaStyle& a) {
    Dungeon(c, a);
    for (int k = 0; k < 5; ++k) {
        // Each banner starts 20 pixels right of its arch (x 44 against 24). The banner's bottom
        // edge rises to a notch at y 136.
        int x = 44 + k * 128;
        // muted, so that the backdrop never outshines what the player can touch
        Colour cloth = Mix((k % 2) ? 0x9C3838 : 0x385C9C, a.back, 0.4);
        FillRect(c, x - 4, 60, 48, 4, a.wood);
        FillPolygon(c, {static_cast<double>(x), 64, x + 40.0, 64, x + 40.0, 150, x + 20.0, 136, static_cast<double>(x), 150}, cloth);
        FillStar(c, x + 20, 96, 10, 4, 0, Mix(0xE8C860, a.back, 0.4));
    }
    for (int k = 0; k < 3; ++k) {
        double x = 110 + k * 210;
        FillRect(c, static_cast<int>(x) - 3, 330, 6, 150, a.wood);
        FillCircle(c, x, 320, 22, Mix(0xC8A868, a.back, 0.4));
        Ring(c, x, 320, 16, 12, Mix(0xA03030, a.back, 0.4));
        FillCircle(c, x, 320, 5, Mix(0xA03030, a.back, 0.4));
    }
}

// A slimy cave: rock columns at two depths, dripping stalactites and glowing spores.
void Cave(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    // far tints the sky towards the wall colour for the back columns; near darkens the back colour
    // for the stalactites and the floor.
    Colour far = Mix(a.skyBottom, a.wall, 0.15), near = Mix(a.back, kBlack, 0.15);
    for (int k = 0; k < 4; ++k) {
        int x = 40 + k * 170;
        for (int y = 0; y < c.h; ++y) {
            // The half-width is 26 plus two waves of at most 10 and 6, so it ranges from 10 to 42.
            // Each row is drawn as a one-pixel strip with a 3-pixel lit left edge.
            int half = 26 + static_cast<int>(10 * std::sin(y * 0.02 + k) + 6 * std::sin(y * 0.07 + k * 2));
            FillRect(c, x - half, y, 2 * half, 1, far);
            FillRect(c, x - half, y, 3, 1, Mix(far, a.top, 0.25));
        }
    }
    // One stream feeds the stalactites, the mushrooms and the spores, in that order, so adding a
    // draw from it moves everything after.
    Rng rng(5);
    for (int k = 0; k < 16; ++k) {
        double x = k * 40 + rng.Range(0, 16), len = 50 + rng.Range(0, 90);
        FillTriangle(c, x - 16, 0, x + 16, 0, x, len, near);
        Line(c, x - 15, 0, x - 1, len - 4, 2, Mix(near, a.top, 0.3));
        // Stalactites k = 0, 3, 6, 9, 12 and 15 drip: three drops 26 pixels apart below the tip,
        // plus a glow there.
        if (k % 3 == 0) {
            for (int d = 0; d < 3; ++d) FillEllipse(c, x, len + 10 + d * 26, 2, 3, a.glow);
            AddGlow(c, x, len + 4, 10, a.glow, 0.5);
        }
    }
    FillBelow(c, 395, 26, 3, near);
    for (int x = 0; x < c.w; ++x) {
        int top = static_cast<int>(Ridge(x, 395, 26, 3));
        FillRect(c, x, top, 1, 3 + (x / 5) % 3, Mix(near, a.top, 0.45));
    }
    for (int k = 0; k < 8; ++k) {
        double x = 30 + k * 80 + rng.Range(0, 20), y = Ridge(static_cast<int>(x), 395, 26, 3);
        FillRect(c, static_cast<int>(x) - 1, static_cast<int>(y) - 10, 3, 10, Mix(near, kWhite, 0.3));
        FillEllipse(c, x, y - 11, 7, 4, a.glow);
        AddGlow(c, x, y - 11, 16, a.glow, 0.35);
    }
    for (int k = 0; k < 36; ++k) AddGlow(c, rng.Range(0, 639), rng.Range(60, 380), 2 + rng.Range(0, 3), a.glow, 0.7);
}

// A long stone corridor: arches shrinking towards a far light, heavy columns and lanterns.
void Colonnade(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    AddGlow(c, 320, 250, 90, a.glow, 0.35);
    // Painted from k = 6 down to 0, so each nearer arch covers the farther ones. The scale is 0.72
    // to the k, from 1 (600 by 420) down to about 0.14 (about 83 wide). The colour moves towards
    // the sky top by k / 7.
    for (int k = 6; k >= 0; --k) {
        double scale = std::pow(0.72, k);
        double w = 600 * scale, h = 420 * scale, top = 250 - h * 0.55;
        Colour edge = Mix(Mix(a.back, a.wall, 0.4), a.skyTop, k / 7.0);
        // The arch band is 26 times the scale but never thinner than 3 pixels; the legs use the
        // same width.
        double inner = w / 2 - std::max(3.0, 26 * scale);
        FillRect(c, static_cast<int>(320 - w / 2), static_cast<int>(top + w / 2), static_cast<int>(w / 2 - inner), static_cast<int>(h), edge);
        FillRect(c, static_cast<int>(320 + inner), static_cast<int>(top + w / 2), static_cast<int>(w / 2 - inner), static_cast<int>(h), edge);
        // The rounded top is made of the pixels above the legs whose distance from (320, top + w /
        // 2) lies between inner and w / 2.
        for (int y = static_cast<int>(top); y < static_cast<int>(top + w / 2); ++y) {
            for (int x = static_cast<int>(320 - w / 2); x < static_cast<int>(320 + w / 2); ++x) {
                double d = std::hypot(x + 0.5 - 320, y + 0.5 - (top + w / 2));
                if (d <= w / 2 && d >= inner) c.Set(x, y, edge);
            }
        }
    }
    Ramp col = MakeRamp(Mix(a.back, a.wall, 0.5));
    for (int x : {20, 576}) {  // the middle stays open down the corridor
        FillRect(c, x, 40, 44, 440, col.mid);
        FillRect(c, x, 40, 6, 440, col.light);
        FillRect(c, x + 38, 40, 6, 440, col.dark);
        FillRect(c, x - 8, 28, 60, 14, col.light);
        FillRect(c, x - 8, 440, 60, 14, col.light);
        Line(c, x + 14, 120, x + 22, 150, 1, col.dark);
        Line(c, x + 22, 150, x + 18, 176, 1, col.dark);
    }
    for (int x : {160, 440}) {
        Line(c, x, 0, x, 60, 1, col.dark);
        FillPolygon(c, {x - 8.0, 60, x + 8.0, 60, x + 6.0, 78, x - 6.0, 78}, col.dark);
        FillRect(c, x - 4, 63, 8, 12, a.glow);
        AddGlow(c, x, 69, 28, a.glow, 0.45);
    }
    // This band covers the top 28 rows, down to where the column capitals start.
    FillRect(c, 0, 0, c.w, 28, Mix(a.back, kBlack, 0.3));
}

// A dream sky: ribbons of light, a crescent moon and floating islands of different sizes.
void Dreamland(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    // Three ribbons sit at y 120, 210 and 300 and wave 40 pixels, with one cycle per 640 columns.
    // Each is a faint glow placed every other column.
    for (int band = 0; band < 3; ++band) {
        for (int x = 0; x < c.w; x += 2) {
            double y = 120 + band * 90 + std::sin(x * 2 * kPi / 640.0 + band * 1.7) * 40;   // one wave per wrap
            AddGlow(c, x, y, 10, band == 1 ? a.glow : a.top, 0.12);
        }
    }
    Stars(c, 260, 21, 479);
    for (int y = 50; y <= 150; ++y) {
        for (int x = 450; x <= 550; ++x) {
            // The crescent is the disc of radius 46 around (500, 100) minus the disc of radius 40
            // around (520, 90).
            bool moon = std::hypot(x - 500.0, y - 100.0) <= 46;
            bool bite = std::hypot(x - 520.0, y - 90.0) <= 40;
            if (moon && !bite) c.Set(x, y, 0xF0D8F8);
        }
    }
    struct Island {
        double x, y, scale;
    };
    // Every offset is multiplied by scale, so the 1.25 island is over twice the size of the 0.55
    // one.
    constexpr Island kIslands[] = {{90, 210, 1.0}, {250, 330, 0.7}, {400, 180, 0.55}, {560, 300, 1.25}};
    for (const Island& is : kIslands) {
        double s = is.scale, x = is.x, y = is.y;
        FillTriangle(c, x - 44 * s, y, x + 44 * s, y, x + 6 * s, y + 62 * s, 0x4A3470);
        FillTriangle(c, x - 44 * s, y, x - 10 * s, y, x - 4 * s, y + 50 * s, 0x5C4488);
        FillEllipse(c, x, y, 50 * s, 9 * s, 0x6A4C98);
        FillEllipse(c, x, y - 2 * s, 46 * s, 5 * s, Mix(0x6A4C98, a.top, 0.4));
        // The trunk keeps at least 2 pixels of width; at scale 0.55, 4 * s is 2.2, which is cut to
        // 2.
        FillRect(c, static_cast<int>(x - 14 * s), static_cast<int>(y - 26 * s), std::max(2, static_cast<int>(4 * s)), static_cast<int>(24 * s), 0x3C2C50);
        FillCircle(c, x - 12 * s, y - 30 * s, 13 * s, 0x48907C);
        FillCircle(c, x - 16 * s, y - 34 * s, 6 * s, 0x68B098);
        FillTriangle(c, x + 18 * s, y - 3 * s, x + 28 * s, y - 3 * s, x + 23 * s, y - 28 * s, a.glow);
        AddGlow(c, x + 23 * s, y - 14 * s, 14 * s, a.glow, 0.4);
    }
}

// An underground temple: a stepped shrine far behind fluted columns, sun reliefs and braziers.
void Temple(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    Colour block = Mix(a.skyBottom, a.back, 0.5);
    for (int y = 0; y < c.h; y += 32) {
        for (int x = ((y / 32) % 2) * 32; x < c.w; x += 64) FrameRect(c, x, y, 64, 32, Mix(block, a.skyTop, 0.5));
    }
    Colour shrine = Mix(a.back, a.skyTop, 0.4);
    for (int step = 0; step < 6; ++step) FillRect(c, 200 + step * 20, 200 + step * 40, 240 - step * 40, 480, shrine);
    FillRect(c, 300, 160, 40, 40, shrine);
    Colour stone = Mix(a.back, a.wall, 0.45);
    Ramp col = MakeRamp(stone);
    // Four fluted columns stand 160 pixels apart from x 40, so each sun relief at x + 102 falls
    // midway between a column's right edge and the next column.
    for (int k = 0; k < 4; ++k) {
        int x = 40 + k * 160;
        FillRect(c, x, 110, 44, 370, col.mid);
        for (int f = 0; f < 4; ++f) FillRect(c, x + 5 + f * 10, 118, 2, 350, col.dark);
        FillRect(c, x, 110, 4, 370, col.light);
        FillRect(c, x - 10, 96, 64, 16, col.light);
        FillRect(c, x - 6, 112, 56, 6, col.dark);
        FillRect(c, x - 10, 460, 64, 20, col.light);
        // a sun relief and a brazier between this column and the next
        double sx = x + 102;
        Ring(c, sx, 180, 22, 17, Mix(stone, a.glow, 0.45));
        for (int r = 0; r < 8; ++r) {
            // Eight rays, one every 45 degrees, run from radius 25 to 32, just outside the ring.
            double ang = r * 3.14159265358979 / 4;
            Line(c, sx + std::cos(ang) * 25, 180 + std::sin(ang) * 25, sx + std::cos(ang) * 32, 180 + std::sin(ang) * 32, 2, Mix(stone, a.glow, 0.35));
        }
        FillRect(c, static_cast<int>(sx) - 3, 330, 6, 60, col.dark);
        FillPolygon(c, {sx - 14, 318, sx + 14, 318, sx + 8, 332, sx - 8, 332}, col.light);
        AddGlow(c, sx, 304, 30, a.glow, 0.5);
        FillTriangle(c, sx - 9, 318, sx + 9, 318, sx, 296, Mix(a.glow, 0xF86020, 0.4));
        FillTriangle(c, sx - 5, 318, sx + 5, 318, sx, 304, Mix(a.glow, kWhite, 0.4));
    }
    FillRect(c, 0, 60, c.w, 36, Mix(stone, kBlack, 0.25));
    for (int x = 0; x < c.w; x += 32) {
        FillTriangle(c, x, 66, x + 16, 90, x + 32, 66, Mix(stone, a.glow, 0.2));
    }
}

// The abyss: dark rock ranges lit from below by a lava lake and two lava falls.
void Abyss(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    Colour rock = Mix(a.back, a.skyTop, 0.2);
    FillBelow(c, 330, 50, 2, rock);
    for (int x = 0; x < c.w; ++x) {
        int top = static_cast<int>(Ridge(x, 330, 50, 2));
        FillRect(c, x, top, 1, 2, Mix(rock, 0xF07030, 0.35));
    }
    for (int fall : {130, 470}) {
        // Each fall starts 6 pixels below the ridge at its column and runs to y 439. The lake,
        // painted next, covers its lower end.
        int top = static_cast<int>(Ridge(fall, 330, 50, 2)) + 6;
        AddGlow(c, fall + 6, (top + 430) / 2.0, 40, 0xF06020, 0.35);
        for (int y = top; y < 440; ++y) {
            for (int i = 0; i < 12; ++i) {
                // core peaks across the 12 columns: i = 0 gives about 0.08 and i = 5 or 6 gives
                // about 0.92.
                double core = 1.0 - std::fabs(i - 5.5) / 6.0;
                c.Set(fall + i, y, Mix(0xC03810, 0xF8B040, core));
            }
            // Every ninth row gets a bright fleck that steps through four columns.
            if (y % 9 == 0) c.Set(fall + 4 + (y / 9) % 4, y, 0xFFE090);
        }
    }
    for (int x = 0; x < c.w; ++x) {
        int lake = static_cast<int>(Ridge(x, 425, 12, 5));
        for (int y = lake; y < c.h; ++y) {
            // The crust cells are 12 columns by 5 rows, measured down from the surface. A hash
            // below 0.08 gives dark crust; otherwise the lava darkens over its first 30 rows.
            double crust = Hash2(x / 12, (y - lake) / 5, 4);
            Colour lava = Mix(0xE08028, 0x902010, std::min(1.0, (y - lake) / 30.0));
            c.Set(x, y, crust < 0.08 ? 0x501408 : lava);
        }
        c.Set(x, lake, 0xFFF0B0);
    }
    for (int x = 0; x < c.w; x += 8) AddGlow(c, x, Ridge(x, 425, 12, 5), 18, 0xF06020, 0.12);
    Rng rng(9);
    // The embers take their draws before the 20 ceiling spikes, so changing one group moves the
    // other.
    for (int k = 0; k < 40; ++k) AddGlow(c, rng.Range(0, 639), rng.Range(100, 400), 2 + rng.Range(0, 2), 0xF88030, 0.9);
    for (int k = 0; k < 20; ++k) {
        double x = k * 34 + rng.Range(0, 10);
        FillTriangle(c, x - 10, 0, x + 10, 0, x, 40 + rng.Range(0, 90), Mix(a.back, kBlack, 0.3));
    }
}

void Night(Canvas& c, const AreaStyle& a) {
    VerticalGradient(c, 0, 0, c.w, c.h, a.skyTop, a.skyBottom);
    // Stars stop at y 360, and the hills painted next cover any below their line.
    Stars(c, 300, 33, 360);
    FillCircle(c, 120, 90, 30, 0xF8F0D0);
    FillCircle(c, 110, 84, 6, 0xE8E0B8);
    FillBelow(c, 360, 40, 6, 0x182040);
    FillBelow(c, 410, 20, 8, 0x101830);
}

}  // namespace

// The count comes from sizeof, so it follows the table when rows are added.
const AreaStyle* Areas() { return kAreas; }
int AreaCount() { return static_cast<int>(sizeof kAreas / sizeof kAreas[0]); }

namespace {

void PaintScenery(Canvas& c, const AreaStyle& a) {
    // A scenery value with no case here leaves the canvas as it was created.
    switch (a.scenery) {
        case Scenery::Meadow: Meadow(c, a); break;
        case Scenery::TrainingHall: TrainingHall(c, a); break;
        case Scenery::Dungeon: Dungeon(c, a); break;
        case Scenery::Cave: Cave(c, a); break;
        case Scenery::Colonnade: Colonnade(c, a); break;
        case Scenery::Dreamland: Dreamland(c, a); break;
        case Scenery::Temple: Temple(c, a); break;
        case Scenery::Abyss: Abyss(c, a); break;
        case Scenery::Night: Night(c, a); break;
    }
}

// The field scrolls its backdrop at half speed and wraps it every picture width, so the right
// edge meets the left one on screen. The scenery is painted a little wider and what runs past
// the right edge is faded into the left edge: the wrap carries on from the last column.
constexpr int kWrapBlend = 48;

}  // namespace

void DrawBackdrop(Canvas& c, const AreaStyle& a) {
    // Ridge repeats every 640 columns, so on a 640-wide backdrop the overflow columns of a ridge
    // equal its first kWrapBlend columns.
    Canvas wide(c.w + kWrapBlend, c.h, 0);
    PaintScenery(wide, a);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) c.Set(x, y, wide.Get(x, y));
        // Column x mixes overflow column c.w + x with itself by own = (x + 0.5) / 48. That gives
        // about 0.01 at x 0, so the edge starts almost as the overflow, and about 0.99 at x 47, so
        // it ends almost as its own colour.
        for (int x = 0; x < kWrapBlend; ++x) {
            const double own = (x + 0.5) / kWrapBlend;
            c.Set(x, y, Mix(wide.Get(c.w + x, y), wide.Get(x, y), own));
        }
    }
}
