// Contact sheets for looking the pictures over: every sprite and tile sheet at 1:1 with its
// name in one picture, every full-screen picture and window in another.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../assetgen.h"
#include "sheet.h"

namespace {

// Every sheet is packed into this width, and rows wrap before exceeding it.
constexpr int kSheetWidth = 2048;
// Band above each picture for its name; the 7-pixel glyphs are drawn 4 pixels down inside it.
constexpr int kLabelHeight = 18;
constexpr int kGap = 8;
constexpr Colour kBackdrop = 0x303040;

// Converts whatever SDL_image reads into RGB888 and copies the low 24 bits of each pixel. It steps
// rows by pitch, because rows may carry padding. On failure it returns false and leaves out
// unchanged.
bool LoadCanvas(const std::string& path, Canvas& out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out = Canvas(s->w, s->h, kKey);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) out.Set(x, y, row[x] & 0xFFFFFF);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Kana and colour names in romaji, longest first so that a name is never split by a shorter one.
constexpr std::pair<const char*, const char*> kRomaji[] = {
    {"スライムボス", "SLIMEBOSS"}, {"スライム", "SLIME"}, {"ビー", "BEE"}, {"スケルトン", "SKELETON"},
    {"ウィスプボス", "WISPBOSS"}, {"ウィスプ", "WISP"}, {"きのこ", "MUSHROOM"}, {"モノリス", "MONOLITH"},
    {"ウィッチワープ", "WITCHWARP"}, {"ウィッチ", "WITCH"}, {"スネーク", "SNAKE"}, {"火の玉", "FIREBALL"},
    {"キャットバット", "CATBAT"}, {"ラット", "RAT"}, {"バット", "BAT"}, {"ドラゴンヘッド", "DRAGONHEAD"},
    {"透明", "INVISIBLE"}, {"シャワー", "SHOWER"}, {"ニードルトラップ", "NEEDLETRAP"}, {"青", "BLUE"},
    {"緑", "GREEN"}, {"赤", "RED"}, {"金", "GOLD"}, {"黒", "BLACK"}, {"紫", "PURPLE"}, {"黄", "YELLOW"},
    {"白", "WHITE"}, {"茶", "BROWN"}, {"灰", "GREY"},
};

// The labels are drawn with the small Latin font, so Japanese names are spelt out in romaji.
std::string AsciiLabel(const std::string& utf8) {
    std::string name = utf8;
    for (const auto& [kana, latin] : kRomaji) {
        // Each name is searched again from the start after every replacement, until none remain.
        for (size_t at = name.find(kana); at != std::string::npos; at = name.find(kana)) name.replace(at, std::strlen(kana), latin);
    }
    std::string out;
    // Lowercase is upper-cased, and underscores become dashes. Each character with a three- or
    // four-byte lead byte becomes one 'x'. All other bytes are dropped, including spaces and
    // two-byte characters. For example, "preview field" becomes "PREVIEWFIELD".
    for (unsigned char ch : name) {
        if (ch >= 'a' && ch <= 'z') out += static_cast<char>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.') out += static_cast<char>(ch);
        else if (ch == '_') out += '-';
        else if (ch >= 0xE0) out += 'x';  // first byte of a three-byte character
    }
    return out;
}

// A labelled picture waiting to be packed.
struct Entry {
    std::string name;
    Canvas picture;
};

// Shelf packing: pictures left to right, a new row when the width runs out.
Canvas Pack(const std::vector<Entry>& entries) {
    // The first pass only assigns positions. A slot is as wide as the wider of picture and label,
    // and a row is as tall as its tallest picture plus the label band. The sheet is then allocated
    // to fit the last row exactly. A picture wider than the sheet is clipped by Set.
    int x = kGap, y = kGap, rowH = 0;
    std::vector<std::pair<int, int>> at;
    for (const Entry& e : entries) {
        int w = std::max(e.picture.w, TextWidth(AsciiLabel(e.name).c_str(), 1));
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + kGap;
        rowH = std::max(rowH, e.picture.h + kLabelHeight);
    }
    Canvas sheet(kSheetWidth, y + rowH + kGap, kBackdrop);
    for (size_t i = 0; i < entries.size(); ++i) {
        DrawText(sheet, at[i].first, at[i].second + 4, AsciiLabel(entries[i].name).c_str(), 1, kWhite);
        Blit(sheet, entries[i].picture, at[i].first, at[i].second + kLabelHeight);
    }
    return sheet;
}

using Library = std::map<std::string, Canvas>;

// A missing name returns a shared 1 × 1 key canvas, which Put draws as nothing. An absent file
// therefore blanks part of a preview instead of failing.
const Canvas& Get(const Library& lib, const std::string& name) {
    static const Canvas kNothing(1, 1, kKey);
    auto it = lib.find(name);
    return it == lib.end() ? kNothing : it->second;
}

// alpha 0..255 becomes the Mix fraction, so 216 shows about 85% of over.
Colour Blend(Colour under, Colour over, int alpha) { return Mix(under, over, alpha / 255.0); }

// Draws as the game does: the colour key skipped, optionally at an opacity or added.
void Put(Canvas& dst, const Canvas& src, int x, int y, int alpha = 255, bool additive = false) {
    // Reading src through Get returns the key outside src, which is then skipped. Additive mode
    // ignores alpha and sums channels capped at 255.
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) {
            Colour p = src.Get(i, j);
            if (p == kKey || !dst.Inside(x + i, y + j)) continue;
            Colour under = dst.Get(x + i, y + j);
            if (additive) {
                auto add = [&](int sh) { return std::min(255, static_cast<int>(((under >> sh) & 0xFF) + ((p >> sh) & 0xFF))); };
                dst.Set(x + i, y + j, Rgb(add(16), add(8), add(0)));
            } else {
                dst.Set(x + i, y + j, Blend(under, p, alpha));
            }
        }
    }
}

// Cuts cell index from a row-major grid of columns cells, each w × h. Index 21 of 16 columns of 32
// × 32 is column 5, row 1, with its origin at (160, 32). Areas outside the sheet come back as key.
Canvas Cell(const Canvas& sheet, int index, int columns, int w, int h) {
    Canvas c(w, h, kKey);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) c.Set(i, j, sheet.Get((index % columns) * w + i, (index / columns) * h + j));
    }
    return c;
}

// A window sheet's frame (upper cell) and back (lower cell) at (x, y).
void PutWindowSheet(Canvas& dst, const Canvas& sheet, int x, int y) {
    // The lower cell is drawn first at alpha 216, then the upper cell opaque over it, so the frame
    // is never dimmed by the back.
    int h = sheet.h / 2;
    Put(dst, Cell(sheet, 1, 1, sheet.w, h), x, y, 216);
    Put(dst, Cell(sheet, 0, 1, sheet.w, h), x, y);
}

// The same layering as PutWindowSheet, but from two files: "02" translucent beneath and "01"
// opaque on top.
void PutLayers(Canvas& dst, const Library& lib, const std::string& stem, int x, int y) {
    Put(dst, Get(lib, stem + "02.png"), x, y, 216);
    Put(dst, Get(lib, stem + "01.png"), x, y);
}

Canvas FieldScene(const Library& lib) {
    Canvas c = Get(lib, "bg_main.png");
    const Canvas& chips = Get(lib, "chip_main.png");
    // Twenty 32-pixel columns span 640 pixels. Rows 416 and 448 make a two-tile-deep ground, and
    // the first column of the upper row uses cell 21 instead of 19.
    for (int col = 0; col < 20; ++col) {
        Put(c, Cell(chips, col == 0 ? 21 : 19, 16, 32, 32), col * 32, 416);
        Put(c, Cell(chips, 20, 16, 32, 32), col * 32, 448);
    }
    for (int col = 6; col < 10; ++col) Put(c, Cell(chips, 11, 16, 32, 32), col * 32, 320);
    Put(c, Cell(chips, 4, 16, 32, 32), 480, 384);
    Put(c, Cell(chips, 37, 16, 32, 32), 96, 300);
    Put(c, Cell(Get(lib, "chip_itembox.png"), 0, 4, 32, 32), 224, 288);
    Put(c, Cell(Get(lib, "pat_player.png"), 3, 5, 64, 64), 120, 352);
    Put(c, Cell(Get(lib, "enemy_スライム_青.png"), 0, 5, 64, 64), 360, 352);
    Put(c, Cell(Get(lib, "enemy_ビー_黄.png"), 0, 2, 32, 32), 440, 240);
    Put(c, Cell(Get(lib, "pat_item.png"), 6, 6, 32, 32), 300, 384);
    return c;
}

// Bars are built from 8-pixel cells: a left cap, a run of middle cells and a right cap at x 176.
// In the life bar, middles use cell 2 for x 48..136, cell 3 at 144 and cell 1 for 152..168.
void Hud(Canvas& c, const Library& lib) {
    Put(c, Cell(Get(lib, "st_bullet.png"), 0, 5, 32, 32), 8, 8, 224);
    const Canvas& life = Get(lib, "st_life_bar.png");
    const Canvas& magic = Get(lib, "st_magic_bar.png");
    Put(c, Cell(life, 0, 6, 8, 18), 40, 8, 224);
    Put(c, Cell(magic, 0, 5, 8, 14), 40, 26, 224);
    for (int x = 48; x < 48 + 128; x += 8) {
        Put(c, Cell(life, x < 48 + 90 ? 2 : (x < 48 + 104 ? 3 : 1), 6, 8, 18), x, 8, 224);
        Put(c, Cell(magic, x < 48 + 70 ? 2 : 1, 5, 8, 14), x, 26, 224);
    }
    Put(c, Cell(life, 5, 6, 8, 18), 48 + 128, 8, 224);
    Put(c, Cell(magic, 4, 5, 8, 14), 48 + 128, 26, 224);
    Put(c, Cell(Get(lib, "st_item.png"), 0, 2, 24, 24), 502, 8);
    Put(c, Cell(Get(lib, "st_item.png"), 1, 2, 24, 24), 558, 8);
    const Canvas& font = Get(lib, "st_font.png");
    const int keys[] = {0, 5}, coins[] = {0, 0, 4, 2};
    // Digits come from st_font as 12 × 18 cells laid out in 11 columns, drawn 12 pixels apart.
    for (int i = 0; i < 2; ++i) Put(c, Cell(font, keys[i], 11, 12, 18), 527 + 12 * i, 11);
    for (int i = 0; i < 4; ++i) Put(c, Cell(font, coins[i], 11, 12, 18), 583 + 12 * i, 11);
    const Canvas& enemy = Get(lib, "st_enemy_bar.png");
    Put(c, Cell(enemy, 0, 6, 8, 16), 8, 456, 224);
    for (int x = 16; x < 16 + 300; x += 8) Put(c, Cell(enemy, x < 200 ? 2 : 1, 6, 8, 16), x, 456, 224);
    Put(c, Cell(enemy, 5, 6, 8, 16), 316, 456, 224);
}

// Each preview starts from a background or a copy of the field scene. Message, status and game
// over copy field after Hud has drawn on it, so they show the HUD too.
std::vector<Entry> Previews(const Library& lib) {
    std::vector<Entry> out;
    Canvas field = FieldScene(lib);
    Hud(field, lib);
    out.push_back({"preview field", field});

    Canvas title = Get(lib, "bg_sky.png");
    Put(title, Get(lib, "bg_title01.png"), 0, 0);
    Put(title, Get(lib, "bg_title02.png"), 72, 24);
    PutLayers(title, lib, "st_title_window", 176, 280);
    const char* entries[] = {"SLOT 1", "SLOT 2", "SLOT 3", "CONFIG", "QUIT"};
    for (int i = 0; i < 5; ++i) DrawText(title, 224, 308 + 28 * i, entries[i], 2, kWhite);
    Put(title, Get(lib, "st_cursor1.png"), 168, 308);
    out.push_back({"preview title", title});

    Canvas message = field;
    PutWindowSheet(message, Get(lib, "st_msg_window01.png"), 48, 160);
    out.push_back({"preview message", message});

    Canvas config = Get(lib, "bg_sky.png");
    Put(config, Get(lib, "bg_title01.png"), 0, 0);
    PutWindowSheet(config, Get(lib, "st_config_window.png"), 80, 92);
    for (int i = 0; i < 12; ++i) DrawText(config, 152, 108 + 22 * i, "SETTING", 2, kWhite);
    Put(config, Get(lib, "st_cursor1.png"), 96, 112);
    out.push_back({"preview config", config});

    Canvas home = Get(lib, "ev_shop02.jpg");
    PutLayers(home, lib, "st_home_window", 16, 48);
    for (int i = 0; i < 4; ++i) DrawText(home, 180, 162 + 40 * i, "ENTRY", 2, kWhite);
    Put(home, Get(lib, "st_cursor1.png"), 124, 162);
    out.push_back({"preview home", home});

    Canvas shop = Get(lib, "bg_shop01.png");
    const Canvas& keeper = Get(lib, "ev_shopkeeper01.png");
    Put(shop, keeper, 200 - keeper.w / 2, 480 - keeper.h, 255, true);
    PutLayers(shop, lib, "st_shop_window", 16, 48);
    for (int i = 0; i < 4; ++i) {
        Put(shop, Cell(Get(lib, "st_itemicon.png"), 8 + i, 16, 32, 32), 420, 128 + 44 * i);
        DrawText(shop, 464, 134 + 44 * i, " 200", 2, kWhite);
    }
    DrawText(shop, 420, 310, "LEAVE", 2, kWhite);
    Put(shop, Get(lib, "st_cursor1.png"), 364, 136);
    out.push_back({"preview shop", shop});

    Canvas status = field;
    // Darkens every pixel to 160/255, about 63% of its value, before the menu goes on top.
    for (Colour& p : status.px) p = Mix(kBlack, p, 160 / 255.0);
    PutLayers(status, lib, "st_menu_window", 16, 48);
    const Canvas& icons = Get(lib, "st_itemicon.png");
    for (int i = 0; i < 7; ++i) Put(status, Cell(icons, 8 + i, 16, 32, 32), 56 + 136 * (i / 3), 128 + 48 * (i % 3));
    for (int k = 0; k < 8; ++k) Put(status, Cell(icons, 23 + k, 16, 32, 32), 216 + 48 * k, 304);
    for (int k = 0; k < 5; ++k) Put(status, Cell(Get(lib, "st_level_bar.png"), k < 3 ? 0 : 1, 2, 16, 24), 232 + 16 * k, 132);
    Put(status, Get(lib, "st_cursor2.png"), 48, 120);
    Hud(status, lib);
    out.push_back({"preview status", status});

    Canvas over = field;
    const Canvas& stars = Get(lib, "st_star.png");
    // The multipliers 37 and 53 mod 300 scatter the 40 stars; k = 1 lands at (189, 133).
    for (int k = 0; k < 40; ++k) Put(over, Cell(stars, k % 6, 6, 32, 32), 152 + static_cast<int>(k * 37 % 300), 80 + (k * 53) % 300);
    Put(over, Get(lib, "st_gameover.png"), 150, 200);
    out.push_back({"preview game over", over});
    return out;
}

bool IsScreen(const Canvas& c, const std::string& name) {
    // full-screen pictures, and the windows (the smallest is the title's, 288 x 176)
    constexpr int kSmallestWindowW = 288, kSmallestWindowH = 176;
    // rfind(prefix, 0) == 0 tests whether the name starts with prefix.
    bool window = name.rfind("st_", 0) == 0 && c.w >= kSmallestWindowW && c.h >= kSmallestWindowH;
    // Large chip_ sheets are excluded by name, so they stay on the sprite sheet.
    return (c.w >= 400 && c.h >= 300 && name.rfind("chip_", 0) != 0) || window;
}

}  // namespace

// A directory error is stored in ec and yields no names, so empty sheets are still written. Names
// are sorted so the layout is stable from run to run. The first unreadable file aborts with 1.
int WriteContactSheets(const std::string& outDir, const std::string& sheetDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(outDir + "/data", ec)) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<Entry> sprites, screens;
    Library lib;
    for (const std::string& name : names) {
        Canvas c;
        if (!LoadCanvas(outDir + "/data/" + name, c)) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", name.c_str());
            return 1;
        }
        (IsScreen(c, name) ? screens : sprites).push_back({name, c});
        lib[name] = c;
    }
    std::vector<Entry> previews = Previews(lib);
    // Previews go ahead of the loaded screens.
    screens.insert(screens.begin(), previews.begin(), previews.end());
    if (WritePng(sheetDir + "/sprites.png", ToRgb(Pack(sprites))) != 0) return 1;
    // Returns 0 only when both PNG writes report 0.
    return WritePng(sheetDir + "/screens.png", ToRgb(Pack(screens))) == 0 ? 0 : 1;
}
