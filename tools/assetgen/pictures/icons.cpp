/*
 * Draws the small shared pictures (shot icons, coins, hearts, keys, gems, potions, plus signs and
 * up arrows) onto a Canvas. Most functions turn one base colour into a Ramp with MakeRamp and
 * stack filled shapes from dark to shine, so each later fill paints over the earlier ones.
 * ShotColour is used both here and by callers that colour shots to match their icons. DrawShotIcon
 * and DrawPotion use fixed coordinates, so they need a cell of about 32 pixels. The other shapes
 * are placed at a centre the caller gives and scaled by a size.
 */
#include "icons.h"

#include <algorithm>
#include <cmath>

#include "common/pi.h"

Colour ShotColour(int kind) {
    static constexpr Colour kColours[] = {0xF8D040, 0x58E070, 0x50D8F8, 0xF08838, 0xC070F8};
    // kind % 5 wraps kinds past the table, so kind 5 takes colour 0 and kind 7 takes colour 2.
    return kColours[kind % 5];
}

void DrawShotIcon(Canvas& c, int kind) {
    Colour col = ShotColour(kind);
    Ramp r = MakeRamp(col);
    // The switch does not wrap like ShotColour does: kind 5 takes colour 0 but falls to default
    // and gets the star shape.
    switch (kind) {
        case 0:
            ShadedEllipse(c, 16, 16, 9, 9, r);
            break;
        case 1:  // three beams fanning out
            // All three beams start at (6, 16) and end at y 7, 16 and 25, which fans them out from
            // one point.
            for (int k = -1; k <= 1; ++k) {
                Line(c, 6, 16, 24, 16 + k * 9, 3, r.mid);
                FillCircle(c, 24, 16 + k * 9, 3.5, r.light);
                c.Set(24, 15 + k * 9, r.shine);
            }
            // This is drawn after the beams so that the shine dot covers their shared starting
            // point.
            FillCircle(c, 6, 16, 3, r.shine);
            break;
        case 2:
            FillRect(c, 3, 13, 26, 6, r.mid);
            // The 2-pixel stripe sits in rows 15 to 16, in the middle of the 6-pixel bar that
            // spans rows 13 to 18.
            FillRect(c, 3, 15, 26, 2, r.shine);
            FillCircle(c, 27, 16, 4, r.light);
            break;
        case 3:
            ShadedEllipse(c, 16, 16, 10, 9, r);
            Line(c, 12, 9, 16, 16, 1, r.dark);
            Line(c, 16, 16, 13, 23, 1, r.dark);
            Line(c, 16, 16, 23, 14, 1, r.dark);
            break;
        default:
            // The second, smaller star is offset one pixel up and left, which reads as a highlight
            // on the first.
            FillStar(c, 16, 16, 12, 5, 0, r.mid);
            FillStar(c, 15, 15, 7, 3, 0, r.shine);
            break;
    }
}

void DrawCoin(Canvas& c, double cx, double cy, double r, double turn, Colour gold) {
    Ramp g = MakeRamp(gold);
    // The horizontal radius shrinks as cos(turn·π/2). Turn 0 keeps r, turn 0.5 with r 9 gives
    // about 6.4, and turn 1 would give 0, so the clamp to 1.5 keeps an edge-on coin visible.
    double rx = std::max(1.5, r * std::cos(turn * kPi / 2));
    FillEllipse(c, cx, cy, rx, r, g.dark);
    // The face is shifted half a pixel up-left and made 1.5 pixels smaller, which leaves a dark
    // rim showing on the lower right.
    FillEllipse(c, cx - 0.5, cy - 0.5, std::max(1.0, rx - 1.5), r - 1.5, g.mid);
    // The inner highlight and slot are drawn only when the coin is wide enough. For example, r 7
    // at turn 2/3 gives rx 3.5, so they are skipped.
    if (rx > 4) {
        FillEllipse(c, cx, cy, rx * 0.45, r * 0.5, g.light);
        FillRect(c, static_cast<int>(cx), static_cast<int>(cy - r * 0.45), 1, static_cast<int>(r * 0.9), g.dark);
    }
    c.Set(static_cast<int>(cx - rx * 0.5), static_cast<int>(cy - r * 0.6), g.shine);
}

void DrawHeart(Canvas& c, double cx, double cy, double size, Colour col) {
    Ramp r = MakeRamp(col);
    // The two lobes sit s/2 either side of the centre with radius 0.58s, and the triangle joins
    // them to a tip 0.95s below. At size 24, s is 12 and each lobe has a radius of about 7.
    double s = size / 2;
    FillCircle(c, cx - s * 0.5, cy - s * 0.25, s * 0.58, r.mid);
    FillCircle(c, cx + s * 0.5, cy - s * 0.25, s * 0.58, r.mid);
    FillTriangle(c, cx - s * 1.05, cy - s * 0.05, cx + s * 1.05, cy - s * 0.05, cx, cy + s * 0.95, r.mid);
    FillCircle(c, cx - s * 0.55, cy - s * 0.4, s * 0.22, r.shine);
}

void DrawKey(Canvas& c, double cx, double cy, double size, Colour col) {
    Ramp r = MakeRamp(col);
    // The key is designed on a 24-pixel grid, so size 24 gives scale 1 and size 26 gives about
    // 1.08.
    double s = size / 24.0;
    Ring(c, cx - 6 * s, cy, 5 * s, 2.5 * s, r.mid);
    // The +1 on the sizes keeps the shaft and teeth at least one pixel thick after truncation at
    // small scales.
    FillRect(c, static_cast<int>(cx - 2 * s), static_cast<int>(cy - 1.5 * s), static_cast<int>(12 * s), static_cast<int>(3 * s + 1), r.mid);
    FillRect(c, static_cast<int>(cx + 6 * s), static_cast<int>(cy), static_cast<int>(2 * s + 1), static_cast<int>(5 * s), r.mid);
    FillRect(c, static_cast<int>(cx + 2 * s), static_cast<int>(cy), static_cast<int>(2 * s + 1), static_cast<int>(4 * s), r.mid);
    c.Set(static_cast<int>(cx - 8 * s), static_cast<int>(cy - 3 * s), r.shine);
}

void DrawGem(Canvas& c, double cx, double cy, double size, Colour col) {
    Ramp r = MakeRamp(col);
    // The outline runs from the girdle at -0.3s up to the table at -0.8s and down to a point at
    // +s.
    double s = size / 2;
    FillPolygon(c, {cx - s, cy - s * 0.3, cx - s * 0.5, cy - s * 0.8, cx + s * 0.5, cy - s * 0.8, cx + s, cy - s * 0.3, cx, cy + s}, r.mid);
    // The dark lower facet, then the inner mid facet over it, then the shine on the upper left
    // must be drawn in this order for the facets to overlap correctly.
    FillPolygon(c, {cx - s, cy - s * 0.3, cx + s, cy - s * 0.3, cx, cy + s}, r.dark);
    FillPolygon(c, {cx - s * 0.5, cy - s * 0.3, cx + s * 0.5, cy - s * 0.3, cx, cy + s * 0.8}, r.mid);
    FillPolygon(c, {cx - s * 0.5, cy - s * 0.8, cx + s * 0.1, cy - s * 0.8, cx - s * 0.2, cy - s * 0.3, cx - s * 0.8, cy - s * 0.3}, r.shine);
}

void DrawPotion(Canvas& c, double cx, double cy, Colour liquid) {
    Ramp r = MakeRamp(liquid);
    // Only the liquid follows the given colour. The glass, neck and cork use fixed colours and
    // fixed sizes around the centre.
    FillRect(c, static_cast<int>(cx - 3), static_cast<int>(cy - 12), 7, 7, 0xD8E8F0);
    FillRect(c, static_cast<int>(cx - 4), static_cast<int>(cy - 14), 9, 3, 0x8C6440);
    FillCircle(c, cx, cy + 3, 10, 0xD8E8F0);
    FillEllipse(c, cx, cy + 5, 8.5, 7.5, r.mid);
    FillEllipse(c, cx - 3, cy + 3, 2.5, 3, r.shine);
}

void DrawPlus(Canvas& c, double cx, double cy, double size, Colour col) {
    int s = static_cast<int>(size);
    // The bar thickness is a third of the size, but never under 2. For example, size 8 gives s 8
    // and t 2.
    int t = std::max(2, s / 3);
    FillRect(c, static_cast<int>(cx) - s / 2, static_cast<int>(cy) - t / 2, s, t, col);
    FillRect(c, static_cast<int>(cx) - t / 2, static_cast<int>(cy) - s / 2, t, s, col);
}

void DrawArrowUp(Canvas& c, double cx, double cy, double size, Colour col) {
    // The head rises 1.1s above cy. The stem hangs s below cy and is 0.8s + 1 wide.
    double s = size / 2;
    FillTriangle(c, cx - s, cy, cx + s, cy, cx, cy - s * 1.1, col);
    FillRect(c, static_cast<int>(cx - s * 0.4), static_cast<int>(cy), static_cast<int>(s * 0.8) + 1, static_cast<int>(s), col);
}
