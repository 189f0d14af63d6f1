// Effect sheets. The game adds them to the screen, so they are drawn as light on black: a
// fading core, an expanding ring and radiating sparks, played one cell per frame.
#include <cmath>

#include "common/pi.h"
#include "icons.h"
#include "sheet.h"

namespace {

struct Burst {
    Colour colour;
    double coreRadius;   // of the first frame, as a share of the cell's half width
    double ringRadius;   // of the last frame
    int sparks;
    int seed;
};

void DrawBurst(Canvas& c, const Burst& b, double t) {
    double half = c.w / 2.0, cx = c.w / 2.0, cy = c.h / 2.0;
    double fade = 1.0 - t;
    AddGlow(c, cx, cy, half * b.coreRadius * (1.0 - 0.6 * t), b.colour, 1.6 * fade);
    AddGlow(c, cx, cy, half * b.coreRadius * 0.45 * (1.0 - t), 0xFFFFFF, 1.2 * fade);
    double ring = half * b.ringRadius * (0.25 + 0.75 * t);
    Ring(c, cx, cy, ring, ring - std::max(1.0, half * 0.08 * fade), Shade(b.colour, -0.7 * t));
    Rng rng(static_cast<uint32_t>(b.seed));
    for (int k = 0; k < b.sparks; ++k) {
        double a = 2 * kPi * k / b.sparks + rng.Unit() * 0.5;
        double reach = half * (0.4 + 0.5 * rng.Unit());
        double r0 = reach * t, r1 = reach * std::min(1.0, t + 0.25);
        Line(c, cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1, 1,
             Shade(b.colour, 0.5 * fade - 0.6 * t));
    }
}

// A muzzle flash pointing right, shrinking over its frames.
void MuzzleFlash(Canvas& c, int kind, int f) {
    double t = f / 8.0;
    Colour col = ShotColour(kind);
    double len = 16 * (1.0 - t) + 4;
    AddGlow(c, 14, 20, 12 * (1.0 - 0.7 * t), col, 1.5 * (1.0 - t));
    for (int k = -1; k <= 1; ++k) {
        Line(c, 14, 20, 14 + len * std::cos(k * 0.5), 20 + len * std::sin(k * 0.5), 2 - std::abs(k), Shade(col, 0.3 - t));
    }
    AddGlow(c, 14, 20, 5 * (1.0 - t), 0xFFFFFF, 1.0 - t);
}

// The shot change: a ring of small stars closing in on the HUD icon and flashing.
void ShotChange(Canvas& c, int f) {
    double t = f / 16.0;
    double r = 18 * (1.0 - t) + 4;
    for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3 + t * kPi;
        AddGlow(c, 20 + std::cos(a) * r, 20 + std::sin(a) * r, 4, 0xF8E080, 1.2);
    }
    if (t > 0.6) AddGlow(c, 20, 20, 18 * (t - 0.5), 0xFFFFFF, 1.5 * (1.0 - t));
}

// Raising the shield: a hexagon of light that grows, spins and fades.
void ShieldRaise(Canvas& c, int f) {
    double t = f / 24.0;
    double r = 14 + 24 * std::sqrt(t);
    Colour col = Shade(0x60B8FF, -0.8 * t);
    for (int k = 0; k < 6; ++k) {
        double a0 = k * kPi / 3 + t * 1.2, a1 = (k + 1) * kPi / 3 + t * 1.2;
        Line(c, 40 + std::cos(a0) * r, 40 + std::sin(a0) * r, 40 + std::cos(a1) * r, 40 + std::sin(a1) * r, 2, col);
        AddGlow(c, 40 + std::cos(a0) * r, 40 + std::sin(a0) * r, 5, 0xA0E0FF, 1.0 - t);
    }
    AddGlow(c, 40, 40, 30 * (1.0 - t), 0x2060C0, 0.6 * (1.0 - t));
}

// The explosion: a flash, a fireball of puffs that swells fast and cools from yellow to red,
// a shock ring and flying embers.
void Explosion(Canvas& c, int f) {
    double t = f / 24.0;
    double grow = std::min(1.0, t * 3);
    double heat = std::pow(1.0 - t, 0.7);
    Rng rng(77);
    for (int k = 0; k < 9; ++k) {
        double a = k * 2 * kPi / 9 + rng.Unit() * 0.6, spread = rng.Unit(), size = rng.Unit();
        double d = 4 + 22 * grow * spread;
        double r = (10 + 9 * size) * (0.45 + 0.55 * grow) * (1.0 - 0.45 * t);
        Colour col = Mix(0xF8E070, 0xB02010, std::min(1.0, t * 1.4 + spread * 0.2));
        AddGlow(c, 40 + std::cos(a) * d, 40 + std::sin(a) * d, r + 6, col, 1.7 * heat);
    }
    if (f < 5) AddGlow(c, 40, 40, 24 - f * 3, 0xFFFFF0, 1.8);
    double ring = 10 + 28 * std::sqrt(t);
    if (t < 0.6) Ring(c, 40, 40, ring, ring - 1.5, Shade(0xF8C080, -t * 1.3));
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6 + 0.2;
        double d = 10 + 30 * std::sqrt(t);
        AddGlow(c, 40 + std::cos(a) * d, 40 + std::sin(a) * d + 6 * t * t, 2.5, 0xF89040, 1.4 * heat);
    }
}

Canvas Effect(const SheetShape& shape, const std::function<void(Canvas&, int)>& draw) {
    return PaintSheet(shape, kBlack, false, draw);
}

}  // namespace

int GenerateEffectPictures(const std::string& dataDir) {
    int failures = 0;
    for (int kind = 0; kind < 5; ++kind) {
        std::string file = "ef_shot" + std::to_string(kind + 1) + ".bmp";
        failures += SavePicture(dataDir, file, Effect({8, 1, 8, 40, 40}, [&](Canvas& c, int f) { MuzzleFlash(c, kind, f); })) != 0;
    }
    failures += SavePicture(dataDir, "ef_bullet_change.bmp", Effect({16, 1, 16, 40, 40}, ShotChange)) != 0;
    failures += SavePicture(dataDir, "ef_shield.bmp", Effect({8, 3, 24, 80, 80}, ShieldRaise)) != 0;
    const Burst small = {0xF8E8A0, 0.7, 0.9, 6, 11};
    const Burst medium = {0xF86060, 0.6, 0.9, 10, 23};
    const Burst large = {0xF8C060, 0.35, 0.8, 16, 37};
    failures += SavePicture(dataDir, "ef_hit01.bmp", Effect({8, 1, 8, 24, 24}, [&](Canvas& c, int f) { DrawBurst(c, small, f / 8.0); })) != 0;
    failures += SavePicture(dataDir, "ef_hit02.bmp", Effect({13, 2, 16, 48, 48}, [&](Canvas& c, int f) { DrawBurst(c, medium, f / 16.0); })) != 0;
    failures += SavePicture(dataDir, "ef_hit03.bmp", Effect({5, 3, 12, 128, 128}, [&](Canvas& c, int f) { DrawBurst(c, large, f / 12.0); })) != 0;
    failures += SavePicture(dataDir, "ef_bom01.bmp", Effect({8, 3, 24, 80, 80}, Explosion)) != 0;
    return failures == 0 ? 0 : 1;
}
