// The user interface: windows, cursors, the HUD's bars, icons and digits, the event icons and
// the game-over stars.
#include <cmath>

#include "common/pi.h"
#include "icons.h"
#include "palette.h"
#include "sheet.h"
#include "windows.h"

namespace {

// Window pictures at (16, 48) for the home, shop and status screens cover 608 x 416.
constexpr int kScreenWindowW = 608;
constexpr int kScreenWindowH = 416;
constexpr Panel kTopBar = {0, 0, kScreenWindowW, 40};
constexpr Panel kBottomBar = {0, 322, kScreenWindowW, 94};

struct LayeredWindow {
    const char* frameFile;
    const char* backFile;
    std::vector<Panel> panels;
};

struct StackedWindow {
    const char* file;
    int w, h;
};

constexpr StackedWindow kStacked[] = {
    {"st_msg_window01.png", 544, 160},
    {"st_msg_window02.png", 480, 104},
    {"st_msg_window03.png", 480, 104},
    {"st_config_window.png", 480, 296},
};

int SaveWindows(const std::string& dir) {
    int failures = 0;
    for (const StackedWindow& s : kStacked) failures += SavePicture(dir, s.file, WindowSheet(s.w, s.h)) != 0;
    const std::vector<LayeredWindow> layered = {
        {"st_title_window01.png", "st_title_window02.png", {{0, 0, 288, 176}}},
        // The home's menu holds labels up to twelve full-width characters from x 180; the rest of
        // the room stays visible.
        {"st_home_window01.png", "st_home_window02.png", {kTopBar, {96, 100, 316, 176}, kBottomBar}},
        // The shop leaves the left side open for the shopkeeper and lists the goods on the right.
        {"st_shop_window01.png", "st_shop_window02.png", {kTopBar, {336, 70, 272, 226}, kBottomBar}},
        {"st_menu_window01.png", "st_menu_window02.png", {kTopBar, {0, 48, kScreenWindowW, 266}, kBottomBar}},
    };
    for (const LayeredWindow& w : layered) {
        int width = w.panels.size() == 1 ? w.panels[0].w : kScreenWindowW;
        int height = w.panels.size() == 1 ? w.panels[0].h : kScreenWindowH;
        failures += SavePicture(dir, w.frameFile, WindowFrame(width, height, w.panels)) != 0;
        failures += SavePicture(dir, w.backFile, WindowBack(width, height, w.panels)) != 0;
    }
    return failures;
}

// A star on a wand pointing right at the entry.
Canvas Cursor1() {
    Canvas c(40, 24, kKey);
    Line(c, 2, 12, 22, 12, 3, 0xF8F0D0);
    FillStar(c, 28, 12, 11, 4.5, kPi / 2, 0xF8D040);
    FillStar(c, 27, 11, 6, 2.5, kPi / 2, 0xFFF8C0);
    OutlineSprite(c, kOutline);
    return c;
}

// Corner brackets around a 32 x 32 icon that sits 8 pixels inside.
Canvas Cursor2() {
    constexpr int kSize = 48, kArm = 12, kThick = 3, kInset = 1;
    constexpr int kFar = kSize - kInset;  // one past the last pixel a bracket may use
    Canvas c(kSize, kSize, kKey);
    for (bool right : {false, true}) {
        for (bool bottom : {false, true}) {
            int edgeX = right ? kFar - kThick : kInset, edgeY = bottom ? kFar - kThick : kInset;
            int armX = right ? kFar - kArm : kInset, armY = bottom ? kFar - kArm : kInset;
            FillRect(c, armX, edgeY, kArm, kThick, 0xF8D040);
            FillRect(c, edgeX, armY, kThick, kArm, 0xF8D040);
        }
    }
    OutlineSprite(c, kOutline);
    return c;
}

// A bar piece: dark rims at top and bottom, the colour in between shaded top to bottom.
void BarFill(Canvas& c, Colour col) {
    VerticalGradient(c, 0, 1, c.w, c.h - 2, Shade(col, 0.35), Shade(col, -0.25));
    FillRect(c, 0, 0, c.w, 1, 0x101018);
    FillRect(c, 0, c.h - 1, c.w, 1, 0x101018);
    FillRect(c, 0, 2, c.w, 1, Shade(col, 0.6));
}

void BarEnd(Canvas& c, bool left) {
    FillRect(c, 0, 0, c.w, c.h, 0x101018);
    int x = left ? 3 : 0;
    FillRect(c, x, 1, 5, c.h - 2, hue::kFrameMid);
    FillRect(c, left ? 4 : 1, 2, 3, c.h - 4, hue::kFrameLight);
    FillRect(c, left ? 7 : 0, 1, 1, c.h - 2, 0x101018);
}

struct BarSheet {
    const char* file;
    int height;
    std::vector<Colour> fills;  // cells between the two ends, in order, the empty cell first
};

int SaveBars(const std::string& dir) {
    constexpr Colour kEmpty = 0x303048;
    const std::vector<BarSheet> bars = {
        {"st_life_bar.png", 18, {kEmpty, 0x50D868, 0xF8F0B0, 0xF05038}},
        {"st_magic_bar.png", 14, {kEmpty, 0x4890F8, 0x9070B0}},
        {"st_enemy_bar.png", 16, {kEmpty, 0xF08830, 0xE03048, 0xF8E040}},
    };
    int failures = 0;
    for (const BarSheet& b : bars) {
        int count = static_cast<int>(b.fills.size()) + 2;
        Canvas sheet = PaintSheet({count, 1, count, 8, b.height}, kKey, false, [&](Canvas& cell, int i) {
            if (i == 0 || i == count - 1) BarEnd(cell, i == 0);
            else BarFill(cell, b.fills[i - 1]);
        });
        failures += SavePicture(dir, b.file, sheet) != 0;
    }
    return failures;
}

void LevelPip(Canvas& c, bool lit) {
    if (lit) {
        DrawGem(c, 8, 12, 13, 0xF8C838);
    } else {
        FillPolygon(c, {2, 10, 5, 6, 11, 6, 14, 10, 8, 19}, 0x404058);
        FillPolygon(c, {4, 10, 6, 8, 10, 8, 12, 10, 8, 16}, 0x282838);
    }
}

void FieldIcon(Canvas& c, int i) {
    FillCircle(c, 16, 16, 14, 0x283060);
    Ring(c, 16, 16, 14, 12.5, hue::kFrameLight);
    switch (i) {
        case 0:  // a sign: speech bubble
            FillEllipse(c, 16, 14, 10, 7, kWhite);
            FillTriangle(c, 10, 18, 16, 19, 9, 25, kWhite);
            for (int k = 0; k < 3; ++k) FillRect(c, 11 + k * 4, 13, 2, 2, 0x283060);
            break;
        case 1:  // a shop: a coin purse
            FillCircle(c, 16, 19, 8, 0xC89048);
            FillTriangle(c, 11, 12, 21, 12, 16, 16, 0xA87030);
            DrawCoin(c, 16, 19, 4, 0, 0xF8D040);
            break;
        case 2:  // recovery
            DrawHeart(c, 16, 17, 18, 0xF05070);
            DrawPlus(c, 16, 16, 8, kWhite);
            break;
        case 3:  // return to the surface
            DrawArrowUp(c, 16, 18, 16, 0x60E8F8);
            break;
        case 4:  // passage: a door with an arrow into it
            FillRect(c, 10, 7, 12, 18, 0x8C6440);
            FillRect(c, 12, 9, 8, 16, 0x402818);
            FillTriangle(c, 14, 12, 14, 22, 20, 17, 0xF8D040);
            break;
        default:  // home
            FillTriangle(c, 5, 16, 27, 16, 16, 6, 0xE05040);
            FillRect(c, 9, 16, 14, 10, 0xF0E0C0);
            FillRect(c, 14, 19, 5, 7, 0x8C6440);
            break;
    }
}

void Digit(Canvas& c, int i) {
    const char text[2] = {i == 10 ? '/' : static_cast<char>('0' + i), 0};
    Canvas g(12, 18, kKey);
    DrawText(g, 1, 2, text, 2, kWhite);
    // shade the lower half so the digits read as embossed
    for (int y = 10; y < 18; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (g.Get(x, y) == kWhite) g.Set(x, y, 0xC8D8F8);
        }
    }
    OutlineSprite(g, kOutline);
    Blit(c, g, 0, 0);
}

void GameOverStar(Canvas& c, int i) {
    static constexpr Colour kColours[] = {0xF8E060, 0xF8F0A0, 0xFFFFFF, 0xA0E0F8, 0xF8A0D0, 0xF8C040};
    double turn = i * kPi / 15;
    double size = 9 + (i % 3) * 2;
    FillStar(c, 16, 16, size, size * 0.45, turn, kColours[i]);
    FillStar(c, 15.5, 15.5, size * 0.5, size * 0.22, turn, kWhite);
    OutlineSprite(c, kOutline);
}

}  // namespace

int GenerateInterfacePictures(const std::string& dataDir) {
    int failures = SaveWindows(dataDir);
    failures += SavePicture(dataDir, "st_cursor1.png", Cursor1()) != 0;
    failures += SavePicture(dataDir, "st_cursor2.png", Cursor2()) != 0;
    failures += SaveBars(dataDir);
    failures += SavePicture(dataDir, "st_level_bar.png",
                            PaintSheet({2, 1, 2, 16, 24}, kKey, true, [](Canvas& c, int i) { LevelPip(c, i == 0); })) != 0;
    failures += SavePicture(dataDir, "st_bullet.png", PaintSheet({5, 1, 5, 32, 32}, kKey, true, [](Canvas& c, int i) {
                                FillCircle(c, 16, 16, 15, 0x202848);
                                Ring(c, 16, 16, 15, 14, hue::kFrameMid);
                                DrawShotIcon(c, i);
                            })) != 0;
    failures += SavePicture(dataDir, "st_item.png", PaintSheet({2, 1, 2, 24, 24}, kKey, true, [](Canvas& c, int i) {
                                if (i == 0) DrawKey(c, 12, 12, 24, 0xF0C040);
                                else DrawCoin(c, 12, 12, 9, 0, 0xF0C040);
                            })) != 0;
    failures += SavePicture(dataDir, "st_field_icon.png", PaintSheet({6, 1, 6, 32, 32}, kKey, true, FieldIcon)) != 0;
    failures += SavePicture(dataDir, "st_font.png", PaintSheet({11, 1, 11, 12, 18}, kKey, false, Digit)) != 0;
    failures += SavePicture(dataDir, "st_star.png", PaintSheet({6, 1, 6, 32, 32}, kKey, false, GameOverStar)) != 0;
    return failures == 0 ? 0 : 1;
}
