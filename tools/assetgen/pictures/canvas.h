// The drawing kit every picture is made with: a canvas of 0xRRGGBB pixels and small shape,
// shading and outline routines. Pure green is the colour key the game removes at load time.
#pragma once

#include <cstdint>
#include <vector>

#include "image_files.h"

using Colour = uint32_t;

constexpr Colour kKey = 0x00FF00;
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kOutline = 0x1A1020;  // warm near-black, softer than pure black on sprites

struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<Colour> px;

    Canvas() = default;
    Canvas(int width, int height, Colour fill) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Colour Get(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y) * w + x] : kKey; }
    void Set(int x, int y, Colour c) {
        if (Inside(x, y)) px[static_cast<size_t>(y) * w + x] = c;
    }
};

RgbImage ToRgb(const Canvas& c);

// ---- colours ----
Colour Rgb(int r, int g, int b);
Colour Mix(Colour a, Colour b, double t);  // t = 0 gives a, 1 gives b
Colour Shade(Colour c, double amount);     // < 0 darker towards black, > 0 lighter towards white
// Keeps shading from ever landing exactly on the colour key.
Colour AvoidKey(Colour c);

// Four tones of one hue, dark to light, for shading and outlines.
struct Ramp {
    Colour dark, mid, light, shine;
};
Ramp MakeRamp(Colour base);

// 4 x 4 ordered dither threshold, 0..15.
int Bayer(int x, int y);
// Picks a or b at (x, y) so that a share t of the pixels show b.
Colour Dither(Colour a, Colour b, double t, int x, int y);

// ---- deterministic noise ----
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t Next();
    int Range(int lo, int hi);  // inclusive
    double Unit();              // 0..1
};
double Hash2(int x, int y, int seed);  // 0..1, stable per pixel

// ---- shapes (coordinates in pixels; doubles allow sub-pixel centres) ----
void FillRect(Canvas& c, int x, int y, int w, int h, Colour col);
void FrameRect(Canvas& c, int x, int y, int w, int h, Colour col);
void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Colour col);
void FillCircle(Canvas& c, double cx, double cy, double r, Colour col);
void Ring(Canvas& c, double cx, double cy, double rOuter, double rInner, Colour col);
void Line(Canvas& c, double x0, double y0, double x1, double y1, double thickness, Colour col);
void FillTriangle(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2, Colour col);
void FillPolygon(Canvas& c, const std::vector<double>& xy, Colour col);
// A lit ball: light comes from the upper left, shading by the ramp with dithered steps. Sprites
// the game scales up get hard steps instead, since a dither pattern turns into a checkerboard.
void ShadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& r, bool dithered = true);
void VerticalGradient(Canvas& c, int x, int y, int w, int h, Colour top, Colour bottom);
// A five-pointed star.
void FillStar(Canvas& c, double cx, double cy, double rOuter, double rInner, double turn, Colour col);

// ---- sprite finishing ----
// Draws a one-pixel outline around everything that is not the key (within the canvas).
void OutlineSprite(Canvas& c, Colour outline);
// Additive glow dot for effect sheets on black.
void AddGlow(Canvas& c, double cx, double cy, double r, Colour col, double strength);

// ---- composing ----
void Blit(Canvas& dst, const Canvas& src, int x, int y);              // copies every pixel
void BlitKeyed(Canvas& dst, const Canvas& src, int x, int y);         // skips key pixels
void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int k);  // nearest neighbour, keyed
Canvas FlipX(const Canvas& src);

// ---- text ----
// A 5 x 7 pixel font for Latin capitals, digits and a little punctuation, drawn k times as big.
void DrawText(Canvas& c, int x, int y, const char* text, int k, Colour col);
int TextWidth(const char* text, int k);
