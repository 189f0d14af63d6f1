// Blending runs of premultiplied ARGB pixels onto a row of a target. The mapper, the cache of
// turned cells and the fills share these, so every path gives the same bits for the same pixel.
#pragma once

#include <cstdint>

enum class PixelOp { Source, Over, Add };

constexpr uint32_t kFullStrength = 255;

// x * a / 255 on all four channels of a premultiplied pixel, rounded like pixman does.
inline uint32_t MulPixel(uint32_t p, uint32_t a) {
    uint32_t rb = (p & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((p >> 8) & 0x00FF00FF) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

inline uint32_t AddSaturate(uint32_t x, uint32_t y) {
    uint32_t rb = (x & 0x00FF00FF) + (y & 0x00FF00FF);
    rb |= 0x01000100 - ((rb >> 8) & 0x00010001);
    uint32_t ag = ((x >> 8) & 0x00FF00FF) + ((y >> 8) & 0x00FF00FF);
    ag |= 0x01000100 - ((ag >> 8) & 0x00010001);
    return (rb & 0x00FF00FF) | ((ag & 0x00FF00FF) << 8);
}

inline uint32_t BlendOver(uint32_t d, uint32_t s) {
    uint32_t sa = s >> 24;
    if (sa == 0) return d;
    return sa == kFullStrength ? s : s + MulPixel(d, kFullStrength - sa);
}

inline uint32_t BlendAdd(uint32_t d, uint32_t s) { return s ? AddSaturate(d, s) : d; }

// One pixel the way a whole span blends it: the reference the vector code must match.
inline uint32_t BlendPixel(uint32_t d, uint32_t s, PixelOp op, uint32_t amount) {
    if (amount < kFullStrength) {
        if (op == PixelOp::Source) return MulPixel(s, amount) + MulPixel(d, kFullStrength - amount);
        s = MulPixel(s, amount);
    }
    switch (op) {
    case PixelOp::Source: return s;
    case PixelOp::Over: return BlendOver(d, s);
    case PixelOp::Add: return BlendAdd(d, s);
    }
    return d;
}

// dst[i] = BlendPixel(dst[i], src[i], op, amount) for i in [0, n); amount is 0..255.
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, PixelOp op, uint32_t amount);
