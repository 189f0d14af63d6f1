// Chip sheets: every area draws the same tile layout (content/tiles.txt, shared with the map
// compiler) in its own palette, so one map source works with any area's sheet.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "areas.h"
#include "common/pi.h"
#include "common/tile_layout.h"
#include "icons.h"
#include "sheet.h"

#ifndef HOSHINAGI_SOURCE_DIR
#define HOSHINAGI_SOURCE_DIR "."
#endif

namespace {

constexpr int kTile = 32;
constexpr int kSheetTiles = 16;

// ---- building blocks ----
void Speckle(Canvas& c, Colour col, int seed, double share) {
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            if (c.Get(x, y) != kKey && Hash2(x, y, seed) < share) c.Set(x, y, col);
        }
    }
}

void Bevel(Canvas& c, int x, int y, int w, int h, const Ramp& r) {
    FillRect(c, x, y, w, h, r.mid);
    FillRect(c, x, y, w, 1, r.light);
    FillRect(c, x, y, 1, h, r.light);
    FillRect(c, x, y + h - 1, w, 1, r.dark);
    FillRect(c, x + w - 1, y, 1, h, r.dark);
}

void Bricks(Canvas& c, Colour base, int seed) {
    Ramp r = MakeRamp(base);
    for (int row = 0; row < 4; ++row) {
        int offset = (row % 2) * 8;
        for (int x = -16 + offset; x < kTile; x += 16) Bevel(c, x, row * 8, 16, 8, r);
    }
    Speckle(c, r.dark, seed, 0.05);
}

void StoneBlock(Canvas& c, Colour base, int seed) {
    Ramp r = MakeRamp(base);
    Bevel(c, 0, 0, 32, 32, r);
    Bevel(c, 2, 2, 28, 28, r);
    Speckle(c, r.light, seed, 0.04);
    Speckle(c, r.dark, seed + 1, 0.06);
}

void Earth(Canvas& c, Colour base, int seed) {
    Ramp r = MakeRamp(base);
    FillRect(c, 0, 0, 32, 32, r.mid);
    for (int k = 0; k < 6; ++k) {
        int x = static_cast<int>(Hash2(k, 1, seed) * 28), y = static_cast<int>(Hash2(k, 2, seed) * 28);
        FillEllipse(c, x + 2, y + 2, 2.5, 1.5, (k % 2) ? r.dark : r.light);
    }
    Speckle(c, r.dark, seed, 0.06);
}

// A walkable crust: grass, moss or a rim in the area's top colour with a ragged lower edge.
void TopCrust(Canvas& c, Colour top, int seed) {
    Ramp r = MakeRamp(top);
    for (int x = 0; x < kTile; ++x) {
        int depth = 6 + static_cast<int>(Hash2(x / 3, 0, seed) * 4);
        FillRect(c, x, 0, 1, depth, r.mid);
        c.Set(x, depth, r.dark);
        if (x % 4 == 1) c.Set(x, 0, r.shine);
    }
    FillRect(c, 0, 1, 32, 1, r.light);
}

void CutCorner(Canvas& c, bool left) {
    for (int y = 0; y < 10; ++y) {
        int span = static_cast<int>(10 - std::sqrt(100.0 - (10 - y) * (10 - y)));
        for (int i = 0; i < span; ++i) c.Set(left ? i : 31 - i, y, kKey);
    }
}

void Door(Canvas& c, const AreaStyle& a, Colour panel, bool top, bool open) {
    Ramp frame = MakeRamp(a.accent);
    FillRect(c, 0, 0, 32, 32, frame.mid);
    FillRect(c, 0, 0, 3, 32, frame.light);
    FillRect(c, 29, 0, 3, 32, frame.dark);
    if (top) FillRect(c, 0, 0, 32, 3, frame.light);
    if (open) {
        FillRect(c, 3, top ? 3 : 0, 26, top ? 29 : 32, 0x100C10);
        FillRect(c, 3, top ? 3 : 0, 4, top ? 29 : 32, Mix(panel, kBlack, 0.5));
        return;
    }
    Ramp p = MakeRamp(panel);
    Bevel(c, 3, top ? 3 : 0, 26, top ? 29 : 32, p);
    for (int y = top ? 9 : 4; y < 32; y += 10) FillRect(c, 5, y, 22, 2, p.dark);
    if (top) FillCircle(c, 16, 18, 4, p.shine);
    else FillCircle(c, 16, 8, 3, p.light);
}

// Background tiles are dimmer and flatter than anything the player can stand on.
Colour Dim(Colour c, const AreaStyle& a) { return Mix(c, a.back, 0.65); }

void DrawRole(Canvas& c, const std::string& role, const AreaStyle& a, int seed) {
    Ramp wall = MakeRamp(a.wall), wood = MakeRamp(a.wood), accent = MakeRamp(a.accent), glow = MakeRamp(a.glow);
    if (role == "magic_block") {
        StoneBlock(c, 0x9060D0, seed);
        FillStar(c, 16, 16, 9, 4, 0, 0xE8D0FF);
    } else if (role == "lift" || role == "blink_lift") {
        Colour col = role == "lift" ? a.accent : Mix(a.accent, 0x60E8F8, 0.6);
        Bevel(c, 0, 0, 32, 12, MakeRamp(col));
        for (int x = 4; x < 32; x += 8) FillCircle(c, x, 6, 1.5, Shade(col, -0.5));
    } else if (role == "sign") {
        FillRect(c, 14, 16, 4, 16, wood.dark);
        Bevel(c, 3, 3, 26, 15, wood);
        for (int k = 0; k < 3; ++k) FillRect(c, 7, 7 + k * 3, 12 + (k % 2) * 6, 1, wood.dark);
    } else if (role == "shop_door") {
        Door(c, a, 0xB87838, false, false);
        FillCircle(c, 16, 10, 7, 0xF0C040);
        DrawCoin(c, 16, 10, 6, 0, 0xF0C040);
    } else if (role == "recovery_cube" || role == "return_cube") {
        Colour rune = role == "recovery_cube" ? 0xF06890 : 0x58C8F8;
        Bevel(c, 4, 22, 24, 10, wall);
        FillRect(c, 8, 25, 16, 3, rune);
    } else if (role == "passage") {
        FillRect(c, 2, 4, 28, 28, accent.dark);
        FillEllipse(c, 16, 12, 11, 9, 0x080608);
        FillRect(c, 5, 12, 22, 20, 0x080608);
        DrawArrowUp(c, 16, 22, 10, glow.light);
    } else if (role == "home_door") {
        Door(c, a, 0xA86838, false, false);
        FillRect(c, 10, 4, 12, 8, 0xF8D880);
        FillRect(c, 15, 4, 2, 8, wood.dark);
    } else if (role == "stopper") {
        for (int k = 0; k < 4; ++k) FillRect(c, 4 + k * 6, 24, 4, 6, (k % 2) ? 0x282020 : 0xF0C030);
    } else if (role == "oneway" || role == "oneway_left" || role == "oneway_right") {
        Bevel(c, 0, 0, 32, 8, wood);
        for (int x = 7; x < 32; x += 8) FillRect(c, x, 1, 1, 6, wood.dark);
        if (role == "oneway_left") Line(c, 3, 8, 10, 18, 2, wood.dark);
        if (role == "oneway_right") Line(c, 28, 8, 21, 18, 2, wood.dark);
    } else if (role == "breakable") {
        StoneBlock(c, a.wall, seed);
        Line(c, 6, 2, 14, 14, 1, wall.dark);
        Line(c, 14, 14, 10, 30, 1, wall.dark);
        Line(c, 14, 14, 28, 20, 1, wall.dark);
        Line(c, 20, 2, 18, 9, 1, wall.dark);
    } else if (role == "spikes") {
        FillRect(c, 0, 26, 32, 6, accent.dark);
        for (int k = 0; k < 4; ++k) {
            FillTriangle(c, k * 8, 27, k * 8 + 8, 27, k * 8 + 4, 8, accent.light);
            FillTriangle(c, k * 8 + 4, 27, k * 8 + 8, 27, k * 8 + 4, 8, accent.mid);
        }
    } else if (role == "pit_left" || role == "pit_mid" || role == "pit_right") {
        VerticalGradient(c, 0, 0, 32, 32, Mix(a.back, kBlack, 0.4), kBlack);
        if (role == "pit_left") FillRect(c, 0, 0, 3, 32, wall.dark);
        if (role == "pit_right") FillRect(c, 29, 0, 3, 32, wall.dark);
    } else if (role == "ground" || role == "ground_left" || role == "ground_right") {
        Earth(c, a.earth, seed);
        TopCrust(c, a.top, seed);
        if (role == "ground_left") CutCorner(c, true);
        if (role == "ground_right") CutCorner(c, false);
    } else if (role == "earth") {
        Earth(c, a.earth, seed);
    } else if (role == "wall_left" || role == "wall_right") {
        Earth(c, a.earth, seed);
        bool left = role == "wall_left";
        FillRect(c, left ? 0 : 26, 0, 6, 32, MakeRamp(a.top).dark);
        FillRect(c, left ? 0 : 30, 0, 2, 32, MakeRamp(a.top).mid);
    } else if (role == "ceiling") {
        Earth(c, a.earth, seed);
        FillRect(c, 0, 26, 32, 6, MakeRamp(a.earth).dark);
        for (int x = 3; x < 32; x += 9) FillTriangle(c, x, 31, x + 5, 31, x + 2, 36, MakeRamp(a.earth).dark);
    } else if (role == "brick") {
        Bricks(c, a.wall, seed);
    } else if (role == "stone") {
        StoneBlock(c, a.wall, seed);
    } else if (role == "pillar") {
        FillRect(c, 6, 0, 20, 32, wall.mid);
        FillRect(c, 6, 0, 4, 32, wall.light);
        FillRect(c, 22, 0, 4, 32, wall.dark);
        FillRect(c, 2, 0, 28, 4, wall.light);
        FillRect(c, 2, 28, 28, 4, wall.dark);
    } else if (role == "platform") {
        Bevel(c, 0, 0, 32, 32, accent);
        Bevel(c, 4, 4, 24, 24, MakeRamp(Mix(a.accent, a.wall, 0.5)));
    } else if (role == "girder") {
        FillRect(c, 0, 0, 32, 5, accent.mid);
        FillRect(c, 0, 27, 32, 5, accent.mid);
        for (int k = 0; k < 2; ++k) {
            Line(c, k * 16, 5, k * 16 + 16, 27, 3, accent.dark);
            Line(c, k * 16 + 16, 5, k * 16, 27, 3, accent.dark);
        }
        FillRect(c, 0, 0, 32, 1, accent.light);
    } else if (role == "crate") {
        Bevel(c, 0, 0, 32, 32, wood);
        FrameRect(c, 3, 3, 26, 26, wood.dark);
        Line(c, 4, 4, 27, 27, 3, wood.light);
        Line(c, 4, 4, 27, 27, 1, wood.dark);
    } else if (role == "floor_end_left" || role == "floor_mid" || role == "floor_end_right") {
        StoneBlock(c, a.wall, seed);
        TopCrust(c, a.top, seed);
        if (role != "floor_end_right") FillRect(c, 0, 0, 3, 32, wall.dark);
        if (role != "floor_end_left") FillRect(c, 29, 0, 3, 32, wall.dark);
    } else if (role == "grass") {
        Ramp blade = MakeRamp(a.top);
        for (int k = 0; k < 7; ++k) Line(c, 3 + k * 4, 31, 3 + k * 4 + (k % 3 - 1) * 3, 18 + (k % 2) * 5, 2, k % 2 ? blade.mid : blade.light);
    } else if (role == "flower") {
        for (int k = 0; k < 3; ++k) {
            Line(c, 6 + k * 10, 31, 6 + k * 10, 20, 1, 0x48A040);
            FillCircle(c, 6 + k * 10, 19, 3, k == 1 ? 0xF8E050 : 0xF070A0);
            c.Set(6 + k * 10, 19, kWhite);
        }
    } else if (role == "torch") {
        FillRect(c, 14, 14, 4, 14, wood.dark);
        FillRect(c, 12, 12, 8, 3, a.accent);
        FillTriangle(c, 11, 13, 21, 13, 16, 0, glow.mid);
        FillTriangle(c, 13, 13, 19, 13, 16, 5, glow.shine);
    } else if (role == "window") {
        FillRect(c, 4, 2, 24, 28, wall.dark);
        FillEllipse(c, 16, 10, 10, 8, 0x182038);
        FillRect(c, 6, 10, 20, 18, 0x182038);
        FillRect(c, 15, 3, 2, 26, wall.mid);
        FillRect(c, 6, 15, 20, 2, wall.mid);
    } else if (role == "chain") {
        for (int y = 0; y < 32; y += 6) FrameRect(c, 13 + (y / 6 % 2), y, 5 - (y / 6 % 2) * 2, 7, accent.light);
    } else if (role == "vines") {
        for (int k = 0; k < 3; ++k) {
            Ramp leaf = MakeRamp(a.top);
            for (int y = 0; y < 32 - k * 6; ++y) c.Set(6 + k * 9 + static_cast<int>(std::sin(y * 0.4 + k) * 2), y, leaf.dark);
            FillEllipse(c, 7 + k * 9, 12 + k * 5, 3, 2, leaf.mid);
        }
    } else if (role == "crystal") {
        FillPolygon(c, {16, 2, 23, 14, 19, 31, 12, 31, 9, 14}, glow.mid);
        FillPolygon(c, {16, 2, 16, 31, 12, 31, 9, 14}, glow.shine);
        FillPolygon(c, {6, 18, 10, 24, 8, 31, 3, 31}, glow.light);
    } else if (role == "post") {
        FillRect(c, 13, 4, 6, 28, wood.mid);
        FillRect(c, 13, 4, 2, 28, wood.light);
        FillRect(c, 11, 2, 10, 4, wood.dark);
    } else if (role == "barrel") {
        FillEllipse(c, 16, 18, 12, 13, wood.mid);
        FillRect(c, 5, 10, 22, 3, a.accent);
        FillRect(c, 5, 24, 22, 3, a.accent);
        FillRect(c, 9, 7, 3, 22, wood.light);
    } else if (role == "bones") {
        FillCircle(c, 10, 25, 5, 0xE8E0C8);
        c.Set(9, 25, 0x302020);
        c.Set(12, 25, 0x302020);
        Line(c, 16, 29, 28, 25, 2, 0xE8E0C8);
        Line(c, 18, 24, 26, 30, 2, 0xD8D0B8);
    } else if (role.rfind("door_", 0) == 0) {
        static constexpr Colour kDoorColours[] = {0xC84040, 0x4070D0, 0x40A860, 0xD8B030, 0x9050C0};
        Colour panel = kDoorColours[role[5] - 'a'];
        Door(c, a, panel, role.find("_top") != std::string::npos, role.find("_open") != std::string::npos);
    } else if (role == "mark_8" || role == "mark_9") {
        FillRect(c, 10, 14, 12, 18, wall.mid);
        FillRect(c, 10, 14, 3, 18, wall.light);
        FillStar(c, 16, 22, 4, 2, 0, role == "mark_8" ? glow.light : 0xA0F0C0);
    } else if (role == "back_wall" || role == "back_wall2") {
        StoneBlock(c, Dim(role == "back_wall" ? a.wall : a.earth, a), seed);
    } else if (role == "back_pillar") {
        FillRect(c, 0, 0, 32, 32, Dim(a.wall, a));
        FillRect(c, 8, 0, 16, 32, Dim(wall.light, a));
        FillRect(c, 20, 0, 4, 32, Dim(wall.dark, a));
    } else if (role == "back_arch") {
        FillRect(c, 0, 0, 32, 32, Dim(a.wall, a));
        FillEllipse(c, 16, 16, 13, 12, Mix(a.back, kBlack, 0.5));
        FillRect(c, 3, 16, 26, 16, Mix(a.back, kBlack, 0.5));
    } else if (role == "back_window") {
        FillRect(c, 0, 0, 32, 32, Dim(a.wall, a));
        FillEllipse(c, 16, 12, 8, 7, Mix(a.skyBottom, a.glow, 0.3));
        FillRect(c, 8, 12, 16, 14, Mix(a.skyBottom, a.glow, 0.3));
        FillRect(c, 15, 5, 2, 21, Dim(a.wall, a));
    } else if (role == "back_brick") {
        Bricks(c, Dim(a.wall, a), seed);
    } else if (role == "back_dark") {
        FillRect(c, 0, 0, 32, 32, Mix(a.back, kBlack, 0.45));
        Speckle(c, Mix(a.back, kBlack, 0.25), seed, 0.05);
    } else if (role == "back_moss") {
        StoneBlock(c, Dim(a.wall, a), seed);
        for (int x = 0; x < 32; ++x) FillRect(c, x, 0, 1, 4 + static_cast<int>(Hash2(x / 2, 3, seed) * 8), Dim(0x58A048, a));
    } else if (role == "water" || role == "water_top") {
        FillRect(c, 0, 0, 32, 32, 0x3068C0);
        Speckle(c, 0x4C88D8, seed, 0.08);
        if (role == "water_top") {
            FillRect(c, 0, 0, 32, 6, kKey);
            for (int x = 0; x < 32; ++x) {
                int y = 6 + static_cast<int>(std::sin(x * kPi / 8) * 2);
                FillRect(c, x, y, 1, 2, 0xB0E0F8);
                FillRect(c, x, 0, 1, y, kKey);
            }
        }
    } else if (role == "cloud") {
        FillEllipse(c, 16, 20, 14, 7, 0xF0F4FF);
        FillEllipse(c, 12, 15, 7, 6, 0xF0F4FF);
        FillEllipse(c, 20, 14, 8, 7, kWhite);
    } else if (role == "star") {
        FillStar(c, 16, 16, 10, 4, 0, 0xF8E070);
        FillStar(c, 16, 16, 5, 2, 0, kWhite);
    } else if (role == "lamp") {
        Line(c, 16, 0, 16, 10, 1, a.accent);
        FillPolygon(c, {10, 12, 22, 12, 20, 24, 12, 24}, accent.dark);
        FillRect(c, 12, 14, 8, 8, glow.shine);
    } else if (role == "surface_grass" || role == "surface_end_left" || role == "surface_end_right") {
        Earth(c, 0x8C5A34, seed);
        TopCrust(c, 0x58B040, seed);
        if (role == "surface_end_left") FillRect(c, 0, 4, 2, 28, 0x5C3820);
        if (role == "surface_end_right") FillRect(c, 30, 4, 2, 28, 0x5C3820);
    } else if (role == "surface_dirt") {
        Earth(c, 0x8C5A34, seed);
    } else if (role == "surface_path") {
        Earth(c, 0x8C5A34, seed);
        for (int k = 0; k < 3; ++k) Bevel(c, k * 11, 0, 10, 7, MakeRamp(0xB0A898));
    } else if (role == "house_wall") {
        FillRect(c, 0, 0, 32, 32, 0xF0E0C0);
        for (int y = 7; y < 32; y += 8) FillRect(c, 0, y, 32, 1, 0xC8B898);
        FillRect(c, 0, 0, 3, 32, 0x8C5A34);
    } else if (role == "house_roof") {
        for (int y = 0; y < 32; y += 8) {
            for (int x = (y / 8 % 2) * 8 - 8; x < 32; x += 16) Bevel(c, x, y, 16, 8, MakeRamp(0xC84838));
        }
    } else if (role == "house_window") {
        FillRect(c, 0, 0, 32, 32, 0xF0E0C0);
        FillRect(c, 5, 5, 22, 22, 0x8C5A34);
        FillRect(c, 7, 7, 18, 18, 0xF8D880);
        FillRect(c, 15, 7, 2, 18, 0x8C5A34);
        FillRect(c, 7, 15, 18, 2, 0x8C5A34);
    } else if (role == "tree_trunk") {
        FillRect(c, 10, 0, 12, 32, 0x6C4428);
        FillRect(c, 10, 0, 3, 32, 0x8C6038);
        FillRect(c, 18, 4, 1, 10, 0x402818);
    } else if (role == "tree_leaves") {
        FillCircle(c, 16, 16, 15, 0x3C8840);
        FillCircle(c, 11, 11, 7, 0x58A850);
        FillCircle(c, 21, 20, 6, 0x2C7030);
    } else if (role == "fence") {
        for (int x : {3, 14, 25}) FillRect(c, x, 10, 5, 22, 0xD0B080);
        FillRect(c, 0, 15, 32, 3, 0xB89868);
        FillRect(c, 0, 24, 32, 3, 0xB89868);
    } else if (role == "bush") {
        FillEllipse(c, 16, 22, 15, 10, 0x3C8840);
        FillEllipse(c, 10, 18, 7, 6, 0x58A850);
        FillCircle(c, 22, 20, 2, 0xF06080);
    } else if (role == "rock") {
        ShadedEllipse(c, 16, 22, 13, 10, MakeRamp(0x8C8C94));
    } else if (role == "mushroom_deco") {
        FillEllipse(c, 16, 20, 11, 7, 0xD84838);
        FillRect(c, 5, 21, 22, 6, kKey);
        FillRect(c, 13, 21, 6, 11, 0xF0E0C0);
        FillCircle(c, 12, 16, 2, kWhite);
        FillCircle(c, 19, 17, 2, kWhite);
    }
}

}  // namespace

int GenerateTilePictures(const std::string& dataDir) {
    TileLayout layout;
    std::string error;
    if (!ReadTileLayout(std::string(HOSHINAGI_SOURCE_DIR) + "/content/tiles.txt", layout, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < AreaCount(); ++i) {
        const AreaStyle& a = Areas()[i];
        Canvas sheet(kSheetTiles * kTile, kSheetTiles * kTile, kKey);
        for (const LayoutTile& t : layout.tiles) {
            if (t.number == 0) continue;
            Canvas cell(kTile, kTile, kKey);
            DrawRole(cell, t.role, a, t.number * 31 + i);
            Blit(sheet, cell, (t.number % kSheetTiles) * kTile, (t.number / kSheetTiles) * kTile);
        }
        failures += SavePicture(dataDir, std::string("chip_") + a.name + ".png", sheet) != 0;
        Canvas backdrop(640, 480, kBlack);
        DrawBackdrop(backdrop, a);
        failures += SavePicture(dataDir, std::string("bg_") + a.name + ".png", backdrop) != 0;
    }
    return failures == 0 ? 0 : 1;
}
