// The generated pictures: every file the game cuts into cells has the geometry it is cut with,
// no sprite cell is blank, animation cells really change, backdrops are opaque, and the
// generator repeats itself byte for byte.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/tile_layout.h"
#include "pictures/image_files.h"
#include "pictures/tile_painters.h"
#include "core/resources.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Load masks each pixel down to 0xRRGGBB. Pure green is the colour key that keyed sheets use for
// transparency, and pure black is the background of additive sheets.
constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kBlack = 0x000000;
// The screen the game draws on, used as the size of backdrops and as the bounds for placed
// pictures.
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// The test links the game, whose narrow literals are code page 932; names here stay UTF-8.
std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Pixels are stored row-major with no padding. At indexes y * w + x without bounds checks, so
// callers must stay inside w by h.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Decodes any format SDL_image reads and converts it to RGB888, so PNG, BMP and JPEG pixels all
// compare as one 32-bit layout. Returns false when decoding or conversion fails.
bool Load(const fs::path& path, Picture& out) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.px.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch rather than width, because a surface row may carry padding
        // bytes past its last pixel.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // The mask drops the unused top byte of RGB888, so values compare equal to plain 0xRRGGBB
        // constants.
        for (int x = 0; x < s->w; ++x) out.px[static_cast<size_t>(y) * s->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(s);
    return true;
}

// A cell shows something when some pixel is neither the colour key nor the black of the
// additive sheets.
bool CellShowsSomething(const Picture& p, int x0, int y0, int w, int h) {
    // Scans the whole rectangle and stops at the first pixel that is neither the colour key nor
    // black. A rectangle of fully keyed or fully black pixels returns false.
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            uint32_t c = p.At(x, y);
            if (c != kKey && c != kBlack) return true;
        }
    }
    return false;
}

// Treats the picture as one row of cells, each w by h, starting at y 0. Cell a starts at x a * w,
// and the first differing pixel makes the cells count as different.
bool CellsDiffer(const Picture& p, int a, int b, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (p.At(a * w + x, y) != p.At(b * w + x, y)) return true;
        }
    }
    return false;
}

// The writers on their own: an odd width exercises the BMP row padding and the bottom-up
// order, distinct channels catch a swapped byte order.
TEST(ImageFilesTest, PngAndBmpKeepEveryPixel) {
    // With a width of 3, each BMP row holds 9 bytes of pixels padded to 12. The value 0x000001
    // fails if a single low bit lands in the wrong channel.
    const RgbImage image{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000001}};
    struct Writer {
        const char* ext;
        int (*write)(const std::string&, const RgbImage&);
    };
    for (const Writer& w : {Writer{".png", WritePng}, Writer{".bmp", WriteBmp}}) {
        SCOPED_TRACE(w.ext);
        // The process id in the name keeps parallel runs of the suite from writing to the same
        // file.
        fs::path path = fs::temp_directory_path() / ("hn_image_files_" + std::to_string(getpid()) + w.ext);
        ASSERT_EQ(w.write(path.string(), image), 0);
        Picture back;
        ASSERT_TRUE(Load(path, back));
        EXPECT_EQ(back.w, image.width);
        EXPECT_EQ(back.h, image.height);
        // RgbImage pixels hold the same 0xRRGGBB values that Load produces, so the vectors compare
        // directly.
        EXPECT_EQ(back.px, image.pixels);
        fs::remove(path);
    }
}

// Gives each tag and process a fresh directory, wiping any leftover from an earlier run. The
// generator writes under assets/data there. The directory is returned even when the generator
// fails, which is reported as a test failure.
std::string RunGenerator(const std::string& tag) {
    std::string dir = (fs::temp_directory_path() / ("hn_pictures_" + tag + "_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The contact-sheet mode generates the pictures only, which is all these tests look at.
    std::string cmd = std::string("\"") + ASSETGEN_BINARY + "\" --contact-sheet \"" + dir + "\" > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return dir;
}

class PicturesTest : public ::testing::Test {
protected:
    // The generator runs once for the whole suite, and every fixture test reads the same output.
    // The root is held by pointer so the static needs no constructor at load time.
    static void SetUpTestSuite() {
        root_ = new std::string(RunGenerator("a"));
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    // Removes the generated tree when the last test of the suite has run.
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
        root_ = nullptr;
    }
    static fs::path Data() { return fs::path(*root_) / "assets" / "data"; }
    static Picture MustLoad(const std::string& utf8Name) {
        Picture p;
        // The name's bytes are taken as UTF-8 through char8_t, so the Japanese file names resolve
        // whatever the narrow encoding is. A failed load is recorded, and an empty 0 by 0 picture
        // is returned.
        EXPECT_TRUE(Load(Data() / fs::path(reinterpret_cast<const char8_t*>(utf8Name.c_str())), p)) << utf8Name;
        return p;
    }
    static std::string* root_;
};

std::string* PicturesTest::root_ = nullptr;

TEST_F(PicturesTest, CatalogueSheetsHaveTheirGeometryAndNoBlankCell) {
    // Catalogue names are in the game's text encoding, and TextToUtf8 converts them into the
    // 256-byte buffer. A negative result means the conversion failed.
    for (int i = 0; i < pictureCatalogueSize; ++i) {
        const PictureEntry& e = pictureCatalogue[i];
        char name[256];
        ASSERT_GE(TextToUtf8(e.file, name, sizeof name), 0);
        SCOPED_TRACE(name);
        Picture p = MustLoad(name);
        // An entry with a count of 0 is a whole picture that is not cut into cells, so the only
        // requirement is that something shows.
        if (e.count == 0) {
            EXPECT_TRUE(CellShowsSomething(p, 0, 0, p.w, p.h));
            continue;
        }
        EXPECT_EQ(p.w, e.columns * e.cellWidth);
        EXPECT_EQ(p.h, e.rows * e.cellHeight);
        // When the geometry is wrong, the cell rectangles below could fall outside the pixels, so
        // the cell checks for that file are skipped.
        if (p.w != e.columns * e.cellWidth || p.h != e.rows * e.cellHeight) continue;
        for (int c = 0; c < e.count; ++c) {
            // Cell c sits at column c % columns and row c / columns. With 4 columns of 32-pixel
            // cells, cell 6 starts at x 64 in the second row.
            EXPECT_TRUE(CellShowsSomething(p, (c % e.columns) * e.cellWidth, (c / e.columns) * e.cellHeight, e.cellWidth, e.cellHeight))
                << "cell " << c;
        }
    }
}

struct EnemySheet {
    const char8_t* file;
    int cells;
    int w;
    int h;
};

// Each sheet is one row of cells of w by h, so its width is cells * w. For example, the shower's 3
// cells of 32 by 160 make a 96 by 160 picture.
constexpr EnemySheet kEnemySheets[] = {
    {u8"enemy_スライム_青.png", 5, 64, 64},      {u8"enemy_スライム_緑.png", 5, 64, 64},
    {u8"enemy_スライム_赤.png", 5, 64, 64},      {u8"enemy_スライム_金.png", 5, 64, 64},
    {u8"enemy_スライムボス.png", 5, 64, 64},     {u8"enemy_スライム_黒.png", 5, 64, 64},
    {u8"enemy_スライム_紫.png", 5, 64, 64},      {u8"enemy_ビー_黄.png", 2, 32, 32},
    {u8"enemy_ビー_青.png", 2, 32, 32},          {u8"enemy_ビー_赤.png", 2, 32, 32},
    {u8"enemy_ビー_黒.png", 2, 32, 32},          {u8"enemy_スケルトン_白.png", 5, 64, 64},
    {u8"enemy_スケルトン_青.png", 5, 64, 64},    {u8"enemy_スケルトン_赤.png", 5, 64, 64},
    {u8"enemy_ウィスプ_緑.png", 2, 64, 64},      {u8"enemy_ウィスプ_赤.png", 2, 64, 64},
    {u8"enemy_ウィスプ_青.png", 2, 64, 64},      {u8"enemy_ウィスプボス.png", 3, 64, 64},
    {u8"enemy_きのこ_茶.png", 5, 64, 64},        {u8"enemy_きのこ_青.png", 5, 64, 64},
    {u8"enemy_きのこ_緑.png", 5, 64, 64},        {u8"enemy_モノリス_赤.png", 6, 64, 64},
    {u8"enemy_モノリス_緑.png", 6, 64, 64},      {u8"enemy_モノリス_青.png", 6, 64, 64},
    {u8"enemy_ウィッチ_白.png", 5, 64, 64},      {u8"enemy_ウィッチワープ_白.png", 4, 64, 64},
    {u8"enemy_スネーク_青.png", 3, 64, 64},      {u8"enemy_スネーク_茶.png", 3, 64, 64},
    {u8"enemy_スネーク_紫.png", 3, 64, 64},      {u8"enemy_火の玉_赤.png", 4, 32, 32},
    {u8"enemy_火の玉_緑.png", 4, 32, 32},        {u8"enemy_火の玉_青.png", 4, 32, 32},
    {u8"enemy_キャットバット_茶.png", 5, 64, 64}, {u8"enemy_ラット_茶.png", 5, 64, 64},
    {u8"enemy_ラット_紫.png", 5, 64, 64},        {u8"enemy_ラット_青.png", 5, 64, 64},
    {u8"enemy_バット_灰.png", 3, 32, 32},        {u8"enemy_バット_青.png", 3, 32, 32},
    {u8"enemy_バット_茶.png", 3, 32, 32},        {u8"enemy_ドラゴンヘッド.png", 9, 64, 64},
    {u8"enemy_透明.png", 1, 32, 32},             {u8"enemy_シャワー.png", 3, 32, 160},
    {u8"enemy_ニードルトラップ.png", 1, 32, 32},
};

TEST_F(PicturesTest, EnemySheetsAreOneRowOfLiveAnimatedCells) {
    for (const EnemySheet& e : kEnemySheets) {
        SCOPED_TRACE(Utf8(e.file));
        Picture p = MustLoad(Utf8(e.file));
        // ASSERT rather than EXPECT, because a sheet of the wrong size would make the cell reads
        // below go out of range.
        ASSERT_EQ(p.w, e.cells * e.w);
        ASSERT_EQ(p.h, e.h);
        for (int c = 0; c < e.cells; ++c) {
            EXPECT_TRUE(CellShowsSomething(p, c * e.w, 0, e.w, e.h)) << "cell " << c;
            // Each cell is compared with the one before it. A sheet with a single cell is only
            // checked for showing something.
            if (c > 0) {
                EXPECT_TRUE(CellsDiffer(p, c - 1, c, e.w, e.h)) << "cell " << c << " repeats the one before";
            }
        }
    }
}

struct Shape {
    const char8_t* file;
    int w;
    int h;
    bool opaque;  // drawn without a colour key: no key pixel may be left in it
};

constexpr Shape kScreens[] = {
    {u8"circle_logo.png", kScreenW, kScreenH, true},   {u8"bg_sky.png", kScreenW, kScreenH, true},
    {u8"bg_title01.png", kScreenW, kScreenH, false},   {u8"bg_opening.png", kScreenW, kScreenH, true},
    {u8"bg_ending_01.png", kScreenW, kScreenH, true},  {u8"bg_ending_02.png", kScreenW, kScreenH, true},
    {u8"bg_ending_03.png", kScreenW, kScreenH, true},  {u8"bg_ending_04.png", kScreenW, kScreenH, true},
    {u8"bg_ending_05.png", kScreenW, kScreenH, true},  {u8"bg_ending_06.png", kScreenW, kScreenH, true},
    {u8"bg_ending_07.png", kScreenW, kScreenH, true},  {u8"ev_shop02.jpg", kScreenW, kScreenH, true},
    {u8"bg_shop01.png", kScreenW, kScreenH, true},     {u8"bg_shop02.png", kScreenW, kScreenH, true},
    {u8"bg_surface.png", kScreenW, kScreenH, true},    {u8"bg_practice.png", kScreenW, kScreenH, true},
    {u8"bg_slime.png", kScreenW, kScreenH, true},      {u8"bg_main.png", kScreenW, kScreenH, true},
    {u8"bg_stone.png", kScreenW, kScreenH, true},      {u8"bg_fantasy.png", kScreenW, kScreenH, true},
    {u8"bg_temple.png", kScreenW, kScreenH, true},     {u8"bg_earth.png", kScreenW, kScreenH, true},
    {u8"bg_demo.png", kScreenW, kScreenH, true},
    {u8"chip_surface.png", 512, 512, false},           {u8"chip_practice.png", 512, 512, false},
    {u8"chip_slime.png", 512, 512, false},             {u8"chip_main.png", 512, 512, false},
    {u8"chip_stone.png", 512, 512, false},             {u8"chip_fantasy.png", 512, 512, false},
    {u8"chip_temple.png", 512, 512, false},            {u8"chip_earth.png", 512, 512, false},
    {u8"chip_demo.png", 512, 512, false},
    // windows: two stacked cells (frame above, back below) or one file per layer
    {u8"st_msg_window01.png", 544, 320, false},        {u8"st_msg_window02.png", 480, 208, false},
    {u8"st_msg_window03.png", 480, 208, false},        {u8"st_config_window.png", 480, 592, false},
    {u8"st_title_window01.png", 288, 176, false},      {u8"st_title_window02.png", 288, 176, false},
    {u8"st_home_window01.png", 608, 416, false},       {u8"st_home_window02.png", 608, 416, false},
    {u8"st_shop_window01.png", 608, 416, false},       {u8"st_shop_window02.png", 608, 416, false},
    {u8"st_menu_window01.png", 608, 416, false},       {u8"st_menu_window02.png", 608, 416, false},
};

TEST_F(PicturesTest, ScreensTilesAndWindowsHaveTheirSizes) {
    for (const Shape& s : kScreens) {
        SCOPED_TRACE(Utf8(s.file));
        Picture p = MustLoad(Utf8(s.file));
        EXPECT_EQ(p.w, s.w);
        EXPECT_EQ(p.h, s.h);
        EXPECT_TRUE(CellShowsSomething(p, 0, 0, p.w, p.h));
        // Keyed pictures may use the key, and an empty picture has already failed to load, so
        // neither is counted.
        if (!s.opaque || p.px.empty()) continue;
        size_t keyed = 0;
        for (uint32_t c : p.px) keyed += c == kKey;
        EXPECT_EQ(keyed, 0u);
    }
}

TEST_F(PicturesTest, PicturesThatStandOnTheScreenFitIt) {
    // The game-over caption is drawn at (150, 200), the logo at (72, 24); shop keepers stand on
    // the bottom edge centred on x 200.
    struct Placed {
        const char8_t* file;
        int x, y;
    };
    constexpr Placed kPlaced[] = {{u8"st_gameover.png", 150, 200}, {u8"bg_title02.png", 72, 24}};
    for (const Placed& p : kPlaced) {
        Picture pic = MustLoad(Utf8(p.file));
        EXPECT_LE(p.x + pic.w, kScreenW) << Utf8(p.file);
        EXPECT_LE(p.y + pic.h, kScreenH) << Utf8(p.file);
    }
    for (const char8_t* keeper : {u8"ev_shopkeeper01.png", u8"ev_shopkeeper02.png"}) {
        Picture pic = MustLoad(Utf8(keeper));
        // A keeper centred on x 200 reaches left to 200 - w / 2, which must not pass the screen
        // edge. That bound is tighter than the right edge at 200 + w / 2 <= 640.
        EXPECT_LE(pic.w / 2, 200) << Utf8(keeper);
        EXPECT_LE(pic.h, kScreenH) << Utf8(keeper);
    }
}

// Every tile the shared layout names is drawn in every area's chip sheet: a role the drawing
// code does not know would leave a hole in the maps that use it.
TEST_F(PicturesTest, EveryChipSheetDrawsEveryTileOfTheLayout) {
    TileLayout layout;
    std::string error;
    // The layout comes from the source tree's tiles.txt, the same file the generator reads.
    ASSERT_TRUE(ReadTileLayout(std::string(HOSHINAGI_SOURCE_DIR) + "/content/tiles.txt", layout, error)) << error;
    // The count guards against a layout that parses but is empty or cut short.
    ASSERT_GT(layout.tiles.size(), 50u);
    // Sixteen 32-pixel tiles per row give the 512-pixel width that kScreens expects of every chip
    // sheet.
    constexpr int kTile = 32, kColumns = 16;
    for (const char* area : {"surface", "practice", "slime", "main", "stone", "fantasy", "temple", "earth", "demo"}) {
        SCOPED_TRACE(area);
        Picture p = MustLoad(std::string("chip_") + area + ".png");
        ASSERT_EQ(p.w, kColumns * kTile);
        for (const LayoutTile& t : layout.tiles) {
            if (t.number == 0) continue;  // the empty tile, which is meant to show nothing
            int n = t.number;
            // Tile n lies at column n % 16 and row n / 16, so tile 19 starts at (96, 32).
            EXPECT_TRUE(CellShowsSomething(p, (n % kColumns) * kTile, (n / kColumns) * kTile, kTile, kTile)) << t.role;
        }
    }
}

// A role no painter knows stops the generator at the line that names it instead of leaving a
// hole in every chip sheet. Near misses of real roles must not slip through either.
TEST(TilePaintersTest, RefusesARoleWithoutAPainter) {
    // The first role is unknown, and the other four are near misses of real roles: wrong case, a
    // trailing underscore, an extra suffix and a missing suffix.
    for (const char* role : {"lava", "Ground", "oneway_", "door_f_open_top", "door_a_open"}) {
        SCOPED_TRACE(role);
        TileLayout layout;
        std::string error;
        ASSERT_TRUE(ParseTileLayout("tiles.txt", std::string("0 empty 0\n19 ground 13\n\n58 ") + role + " 0\n", layout, error))
            << error;
        std::vector<TilePainter> painters;
        EXPECT_FALSE(FindTilePainters(layout, painters, error));
        EXPECT_EQ(error, std::string("tiles.txt:4: no picture is drawn for role '") + role + "'");
    }
}

std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The second run writes to its own directory under a different tag. Each file of the first run
// must exist in the second with the same bytes.
TEST_F(PicturesTest, TwoRunsWriteIdenticalBytes) {
    std::string second = RunGenerator("b");
    fs::path other = fs::path(second) / "assets" / "data";
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(Data())) {
        SCOPED_TRACE(f.path().filename().string());
        ASSERT_TRUE(fs::exists(other / f.path().filename()));
        EXPECT_TRUE(Bytes(f.path()) == Bytes(other / f.path().filename()));
        ++files;
    }
    // Every first-run name was found in the second run, so equal counts mean the second run wrote
    // no extra files.
    size_t otherFiles = std::distance(fs::directory_iterator(other), fs::directory_iterator());
    EXPECT_EQ(files, otherFiles);
    // The second output is removed here, and the first is removed with the suite's teardown.
    fs::remove_all(second);
}

}  // namespace
