// Contact sheets for looking the pictures over: every sprite and tile sheet at 1:1 with its
// name in one picture, every full-screen picture and window in another.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../assetgen.h"
#include "sheet.h"

namespace {

constexpr int kSheetWidth = 2048;
constexpr int kLabelHeight = 18;
constexpr int kGap = 8;
constexpr Colour kBackdrop = 0x303040;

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

// The labels are drawn with the small Latin font: other letters show as their byte count.
std::string AsciiLabel(const std::string& name) {
    std::string out;
    for (unsigned char ch : name) {
        if (ch >= 'a' && ch <= 'z') out += static_cast<char>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.') out += static_cast<char>(ch);
        else if (ch == '_') out += '-';
        else if (ch >= 0xE0) out += 'x';  // first byte of a three-byte character
    }
    return out;
}

struct Entry {
    std::string name;
    Canvas picture;
};

// Shelf packing: pictures left to right, a new row when the width runs out.
Canvas Pack(const std::vector<Entry>& entries) {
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

bool IsScreen(const Canvas& c, const std::string& name) {
    return (c.w >= 400 && c.h >= 300 && name.rfind("chip_", 0) != 0) || (name.rfind("st_", 0) == 0 && c.w >= 288);
}

}  // namespace

int WriteContactSheets(const std::string& outDir, const std::string& sheetDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(outDir + "/data", ec)) names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<Entry> sprites, screens;
    for (const std::string& name : names) {
        Canvas c;
        if (!LoadCanvas(outDir + "/data/" + name, c)) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", name.c_str());
            return 1;
        }
        (IsScreen(c, name) ? screens : sprites).push_back({name, c});
    }
    if (WritePng(sheetDir + "/sprites.png", ToRgb(Pack(sprites))) != 0) return 1;
    return WritePng(sheetDir + "/screens.png", ToRgb(Pack(screens))) == 0 ? 0 : 1;
}
