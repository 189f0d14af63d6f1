// The drawing operations on small pictures, checked pixel by pixel against what they must give.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGreenKey = 0x00FF00;
constexpr uint32_t kOpaque = 0xFF000000;

class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform = new HeadlessPlatform(); }
    static void TearDownTestSuite() { delete platform; }
    void SetUp() override {
        ASSERT_TRUE(platform->Started());
        SetDrawTarget(kBackBuffer);
        SetBlend(kBlendNone, 0);
        ClearTarget();
    }
    // Makes a picture file from columns of colours (one pixel per entry, `height` rows).
    std::string MakePicture(const char* name, std::initializer_list<uint32_t> columns, int height = 1) {
        int w = static_cast<int>(columns.size());
        int image = MakeOffscreen(w, height, 0);
        SetDrawTarget(image);
        int x = 0;
        for (uint32_t c : columns) {
            DrawBox(x, 0, x + 1, height, c, 1);
            ++x;
        }
        SetDrawTarget(kBackBuffer);
        std::string path = dir.Path() + "/" + name;
        EXPECT_EQ(SaveImagePng(image, path.c_str()), 0);
        DeleteImage(image);
        return path;
    }
    static uint32_t At(int x, int y) { return ReadPixel(kBackBuffer, x, y); }

    TempDir dir;
    static HeadlessPlatform* platform;
};
HeadlessPlatform* Drawing::platform = nullptr;

TEST_F(Drawing, PureGreenIsTransparentUnlessTransparencyIsOff) {
    int image = LoadImage(MakePicture("key.png", {kRed, kGreenKey}).c_str(), 0);
    ASSERT_NE(image, kNoHandle);
    DrawBox(0, 0, 10, 10, kBlue, 1);
    DrawImage(0, 0, image, 1);
    EXPECT_EQ(At(0, 0), kOpaque | kRed);
    EXPECT_EQ(At(1, 0), kOpaque | kBlue);
    DrawImage(0, 1, image, 0);
    EXPECT_EQ(At(1, 1), kOpaque | kGreenKey);
    DeleteImage(image);
}

TEST_F(Drawing, BlendModes) {
    int image = LoadImage(MakePicture("red.png", {0xC80000}).c_str(), 0);
    struct Case {
        int mode;
        int amount;
        uint32_t under;
        uint32_t expected;
    };
    const Case cases[] = {
        {kBlendNone, 0, 0x0000FF, 0xC80000},
        {kBlendAlpha, 128, 0x0000FF, 0x64007F},    // half and half
        {kBlendAlpha, 0, 0x0000FF, 0x0000FF},      // fully transparent
        {kBlendAdd, 255, 0x64320A, 0xFF320A},      // 200 + 100 saturates
        {kBlendAdd, 128, 0x000000, 0x640000},      // additive at half strength
    };
    for (const Case& c : cases) {
        SetBlend(kBlendNone, 0);
        DrawBox(0, 0, 4, 4, c.under, 1);
        SetBlend(c.mode, c.amount);
        DrawImage(1, 1, image, 1);
        SetBlend(kBlendNone, 0);
        EXPECT_EQ(At(1, 1), kOpaque | c.expected) << "mode " << c.mode << " amount " << c.amount;
        EXPECT_EQ(At(0, 0), kOpaque | c.under);
    }
    // Boxes blend the same way.
    DrawBox(0, 0, 4, 4, 0x0000FF, 1);
    SetBlend(kBlendAlpha, 128);
    DrawBox(0, 0, 2, 2, 0xC80000, 1);
    SetBlend(kBlendNone, 0);
    EXPECT_EQ(At(1, 1), kOpaque | 0x64007F);
    EXPECT_EQ(At(2, 2), kOpaque | 0x0000FF);   // the box ends before its far corner
    DeleteImage(image);
}

TEST_F(Drawing, RotationTurnsClockwiseAboutTheCentre) {
    int image = LoadImage(MakePicture("pair.png", {kRed, kBlue}).c_str(), 0);
    // A quarter turn puts the left (red) pixel on top of the right (blue) one.
    DrawImageRotated(10, 10, 1.0, M_PI / 2, image, 1, 0);
    EXPECT_EQ(At(9, 9), kOpaque | kRed);
    EXPECT_EQ(At(9, 10), kOpaque | kBlue);
    EXPECT_EQ(At(10, 9), kOpaque);   // nothing beside them
    // Mirrored and not turned: blue left of red. The centre of a 2 x 1 picture is (1, 0).
    DrawImageRotated(30, 10, 1.0, 0.0, image, 1, 1);
    EXPECT_EQ(At(29, 10), kOpaque | kBlue);
    EXPECT_EQ(At(30, 10), kOpaque | kRed);
    // Twice the size: each pixel becomes two by two.
    DrawImageRotated(50, 10, 2.0, 0.0, image, 1, 0);
    EXPECT_EQ(At(48, 10), kOpaque | kRed);
    EXPECT_EQ(At(49, 11), kOpaque | kRed);
    EXPECT_EQ(At(50, 10), kOpaque | kBlue);
    EXPECT_EQ(At(51, 11), kOpaque | kBlue);
    EXPECT_EQ(At(52, 10), kOpaque);
    DeleteImage(image);
}

TEST_F(Drawing, StretchAndFlipMirrorWhenAsked) {
    int image = LoadImage(MakePicture("pair.png", {kRed, kBlue}).c_str(), 0);
    DrawImageStretched(4, 0, 0, 2, image, 1);   // x2 < x1: mirrored, 4 x 2
    const uint32_t row[] = {kBlue, kBlue, kRed, kRed};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(At(x, 0), kOpaque | row[x]) << x;
        EXPECT_EQ(At(x, 1), kOpaque | row[x]) << x;
    }
    EXPECT_EQ(At(4, 0), kOpaque);
    DrawImageFlipped(10, 0, image, 1);
    EXPECT_EQ(At(10, 0), kOpaque | kBlue);
    EXPECT_EQ(At(11, 0), kOpaque | kRed);
    DeleteImage(image);
}

TEST_F(Drawing, RectDrawsPartOfAPicture) {
    int image = LoadImage(MakePicture("strip.png", {0x110000, 0x220000, 0x330000, 0x440000}).c_str(), 0);
    DrawImageRect(0, 0, 1, 0, 2, 1, image, 1, 0);
    EXPECT_EQ(At(0, 0), kOpaque | 0x220000);
    EXPECT_EQ(At(1, 0), kOpaque | 0x330000);
    EXPECT_EQ(At(2, 0), kOpaque);
    DrawImageRect(0, 1, 1, 0, 2, 1, image, 1, 1);
    EXPECT_EQ(At(0, 1), kOpaque | 0x330000);
    EXPECT_EQ(At(1, 1), kOpaque | 0x220000);
    DrawImageRect(0, 2, 3, 0, 5, 1, image, 1, 0);   // asks past the picture's edge: clipped
    EXPECT_EQ(At(0, 2), kOpaque | 0x440000);
    EXPECT_EQ(At(1, 2), kOpaque);
    DeleteImage(image);
}

TEST_F(Drawing, SheetsAndHandles) {
    std::string path = MakePicture("sheet.png", {kRed, kBlue, 0x00FFFF}, 1);
    int cells[6];
    // Three cells of 1 x 1 exist; a 3 x 2 sheet asks for three more below them.
    ASSERT_EQ(LoadImageSheet(path.c_str(), 6, 3, 2, 1, 1, cells, 0), 0);
    EXPECT_NE(cells[0], kNoHandle);
    EXPECT_NE(cells[2], kNoHandle);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(cells[i], kNoHandle) << i;
    DrawImage(0, 0, cells[1], 1);
    EXPECT_EQ(At(0, 0), kOpaque | kBlue);
    DrawImage(1, 0, -1, 1);
    EXPECT_EQ(At(1, 0), kOpaque);
    // A deleted handle draws nothing, even when its slot is used again.
    int stale = cells[0];
    DeleteImage(stale);
    int fresh = MakeOffscreen(2, 2, 0);
    DrawImage(5, 5, stale, 1);
    EXPECT_EQ(At(5, 5), kOpaque);
    DeleteImage(fresh);
    DeleteImage(cells[1]);
    DeleteImage(cells[2]);
    int missing = LoadImage((dir.Path() + "/none.png").c_str(), 0);
    EXPECT_EQ(missing, kNoHandle);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(missing, &w, &h), -1);
}

// A sheet of 3 x 2 cells of 4 x 4 pixels, one letter a pixel. 'G' is the key green; 'k', 'm'
// and 'n' are greens one step off it, which must stay opaque. Cell 2 has no key pixel and cell 3
// is nothing but key, and each shape is lopsided so that a mirrored or turned draw shows.
constexpr int kSheetColumns = 3;
constexpr int kSheetRows = 2;
constexpr int kCellSize = 4;
constexpr const char* kSheet[kSheetRows * kCellSize] = {
    "GrrryGyywwpp",
    "rrrryGyywwpp",
    "rrrryGyyppww",
    "rrrGyGyyppww",
    "GGGGkmnGGccc",
    "GGGGkmnkcGcc",
    "GGGGnmkmccGc",
    "GGGGkkkkcccG",
};

uint32_t SheetColour(char c) {
    switch (c) {
    case 'G': return kGreenKey;
    case 'r': return kRed;
    case 'y': return 0xFFFF00;
    case 'w': return 0xFFFFFF;
    case 'p': return 0x800080;
    case 'c': return 0x00FFFF;
    case 'k': return 0x00FE00;
    case 'm': return 0x01FF00;
    case 'n': return 0x00FF01;
    default: return 0;
    }
}

// The sheet as the game's files come: RGB PNG for chips, 24-bit BMP for effects, and PNG with an
// alpha channel as the platform itself writes them.
enum class SheetFormat { RgbPng, Bmp24, RgbaPng };

bool WriteSheet(const std::string& path, SheetFormat format) {
    const int w = kSheetColumns * kCellSize;
    const int h = kSheetRows * kCellSize;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return false;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < w; ++x) row[x] = kOpaque | SheetColour(kSheet[y][x]);
    }
    int rc = -1;
    if (format == SheetFormat::RgbaPng) {
        rc = IMG_SavePNG(argb, path.c_str());
    } else if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB24, 0)) {
        rc = format == SheetFormat::Bmp24 ? SDL_SaveBMP(rgb, path.c_str()) : IMG_SavePNG(rgb, path.c_str());
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(argb);
    return rc == 0;
}

// Every chip and sprite is a cell of a sheet: the key green must be see-through in every cell,
// whichever way the cell is drawn, and nothing else may be.
TEST_F(Drawing, KeyGreenIsTransparentInEveryCellOfASheet) {
    struct Format {
        const char* name;
        const char* file;
        SheetFormat format;
    };
    const Format formats[] = {
        {"RGB PNG", "sheet_rgb.png", SheetFormat::RgbPng},
        {"24-bit BMP", "sheet.bmp", SheetFormat::Bmp24},
        {"RGBA PNG", "sheet_rgba.png", SheetFormat::RgbaPng},
    };
    // Where each drawn pixel comes from in the cell; false where nothing is drawn.
    using Source = std::function<bool(int dx, int dy, int& sx, int& sy)>;
    struct Draw {
        const char* name;
        int width;
        int height;
        std::function<void(int x, int y, int cell)> draw;
        Source source;
    };
    constexpr int kLast = kCellSize - 1;
    constexpr int kRectSize = kCellSize - 1;
    const Draw draws[] = {
        {"DrawImage", kCellSize, kCellSize, [](int x, int y, int cell) { DrawImage(x, y, cell, 1); },
         [](int dx, int dy, int& sx, int& sy) { sx = dx; sy = dy; return true; }},
        {"DrawImageFlipped", kCellSize, kCellSize, [](int x, int y, int cell) { DrawImageFlipped(x, y, cell, 1); },
         [](int dx, int dy, int& sx, int& sy) { sx = kLast - dx; sy = dy; return true; }},
        {"DrawImageRect", kRectSize, kRectSize,
         [](int x, int y, int cell) { DrawImageRect(x, y, 1, 1, kRectSize, kRectSize, cell, 1, 0); },
         [](int dx, int dy, int& sx, int& sy) { sx = 1 + dx; sy = 1 + dy; return true; }},
        {"DrawImageRect mirrored", kRectSize, kRectSize,
         [](int x, int y, int cell) { DrawImageRect(x, y, 1, 1, kRectSize, kRectSize, cell, 1, 1); },
         [](int dx, int dy, int& sx, int& sy) { sx = kRectSize - dx; sy = 1 + dy; return true; }},
        {"DrawImageStretched twice", 2 * kCellSize, 2 * kCellSize,
         [](int x, int y, int cell) { DrawImageStretched(x, y, x + 2 * kCellSize, y + 2 * kCellSize, cell, 1); },
         [](int dx, int dy, int& sx, int& sy) { sx = dx / 2; sy = dy / 2; return true; }},
        {"DrawImageRotated mirrored", kCellSize, kCellSize,
         [](int x, int y, int cell) { DrawImageRotated(x + kCellSize / 2, y + kCellSize / 2, 1.0, 0.0, cell, 1, 1); },
         [](int dx, int dy, int& sx, int& sy) { sx = kLast - dx; sy = dy; return true; }},
        {"DrawImageRotated a quarter turn", kCellSize, kCellSize,
         [](int x, int y, int cell) { DrawImageRotated(x + kCellSize / 2, y + kCellSize / 2, 1.0, M_PI / 2, cell, 1, 0); },
         [](int dx, int dy, int& sx, int& sy) { sx = dy; sy = kLast - dx; return true; }},
    };
    constexpr int kAt = 20;           // where each cell is drawn
    constexpr int kMargin = 1;        // around it, which must keep the background
    constexpr int kCellCount = kSheetColumns * kSheetRows;
    for (const Format& f : formats) {
        const std::string path = dir.Path() + "/" + f.file;
        ASSERT_TRUE(WriteSheet(path, f.format)) << f.name << ": " << SDL_GetError();
        int cells[kCellCount];
        ASSERT_EQ(LoadImageSheet(path.c_str(), kCellCount, kSheetColumns, kSheetRows, kCellSize, kCellSize, cells, 0), 0) << f.name;
        for (int i = 0; i < kCellCount; ++i) {
            const int cellX = (i % kSheetColumns) * kCellSize;
            const int cellY = (i / kSheetColumns) * kCellSize;
            for (const Draw& d : draws) {
                DrawBox(0, 0, 2 * kAt + 2 * kCellSize, 2 * kAt + 2 * kCellSize, kBlue, 1);
                d.draw(kAt, kAt, cells[i]);
                int wrong = 0;
                std::string first;
                for (int y = -kMargin; y < d.height + kMargin; ++y) {
                    for (int x = -kMargin; x < d.width + kMargin; ++x) {
                        uint32_t want = kBlue;
                        int sx = 0, sy = 0;
                        const bool inside = x >= 0 && y >= 0 && x < d.width && y < d.height;
                        if (inside && d.source(x, y, sx, sy)) {
                            const char c = kSheet[cellY + sy][cellX + sx];
                            if (c != 'G') want = SheetColour(c);
                        }
                        const uint32_t got = At(kAt + x, kAt + y);
                        if (got == (kOpaque | want)) continue;
                        if (wrong++ == 0) {
                            char text[96];
                            std::snprintf(text, sizeof text, "(%d, %d) is %08X, not %08X", x, y, got, kOpaque | want);
                            first = text;
                        }
                    }
                }
                EXPECT_EQ(wrong, 0) << f.name << ", cell " << i << ", " << d.name << ": first " << first;
            }
        }
        // With transparency off the key shows as the green it is.
        DrawImage(0, 0, cells[0], 0);
        EXPECT_EQ(At(0, 0), kOpaque | kGreenKey) << f.name;
        EXPECT_EQ(At(1, 0), kOpaque | kRed) << f.name;
        for (int cell : cells) DeleteImage(cell);
    }
}

TEST_F(Drawing, OffscreensAndCopies) {
    DrawBox(0, 0, 640, 480, kRed, 1);
    int copy = MakeOffscreen(640, 480, 0);
    EXPECT_EQ(ReadPixel(copy, 100, 100), kOpaque);   // new offscreens are black
    CopyTargetToImage(0, 0, 640, 480, copy, 1);
    ClearTarget();
    EXPECT_EQ(At(100, 100), kOpaque);
    DrawImage(0, 0, copy, 0);
    EXPECT_EQ(At(100, 100), kOpaque | kRed);
    SetDrawTarget(copy);
    DrawBox(0, 0, 1, 1, kBlue, 1);
    SetDrawTarget(kBackBuffer);
    EXPECT_EQ(ReadPixel(copy, 0, 0), kOpaque | kBlue);
    EXPECT_EQ(At(0, 0), kOpaque | kRed);
    DeleteImage(copy);
}

TEST_F(Drawing, TextIsDrawnAndMeasured) {
    const char* text = "\x82\xD9\x82\xB5";   // "ほし" in code page 932
    int width = TextWidth(text, 4, 0);
    EXPECT_GT(width, 20);
    EXPECT_LT(width, 50);
    EXPECT_EQ(TextWidth(text, 2, 0) * 2, width);
    DrawText(10, 10, text, 0xFFFFFF, 0x000000);
    int lit = 0;
    for (int y = 8; y < 32; ++y) {
        for (int x = 8; x < 10 + width + 2; ++x) lit += (At(x, y) & 0xFFFFFF) != 0;
    }
    EXPECT_GT(lit, 20);
}

}  // namespace
