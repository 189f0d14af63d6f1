// The one reader of content/tiles.txt: every malformed line is refused with the file and the
// line it stands on, and a good layout keeps every field and the line it came from.
#include <gtest/gtest.h>

#include <string>

#include "common/tile_layout.h"

namespace {

// Three lines, so that a case's own first line is line 4: a reader that counted only the lines
// it kept, or started at zero, would name the wrong one.
const std::string kHead = "# number role class description\n\n0 empty 0 nothing\n";

TEST(TileLayoutTest, RefusesMalformedLinesNamingFileAndLine) {
    struct Case {
        const char* what;
        const char* lines;
        const char* error;
    };
    const Case kCases[] = {
        {"number with a tail", "12x ground 13 g\n", "tiles.txt:4: tile number '12x' is not a number"},
        {"number with a sign", "+12 ground 13 g\n", "tiles.txt:4: tile number '+12' is not a number"},
        {"number past the sheet", "256 ground 13 g\n", "tiles.txt:4: tile number 256 is outside 0..255"},
        {"negative number", "-1 ground 13 g\n", "tiles.txt:4: tile number -1 is outside 0..255"},
        {"class not a number", "19 ground solid g\n", "tiles.txt:4: class 'solid' is not a number"},
        {"class past a byte", "19 ground 256 g\n", "tiles.txt:4: class 256 is outside 0..255"},
        {"no class", "19 ground\n", "tiles.txt:4: expected: number role class description"},
        {"class commented out", "19 ground #13\n", "tiles.txt:4: expected: number role class description"},
        {"role like a number", "19 7 13 g\n",
         "tiles.txt:4: role '7' must start with a letter, or maps could not tell it from a tile number"},
        {"number twice", "19 ground 13 g\n\n19 earth 13 g\n", "tiles.txt:6: tile 19 is listed twice (first on line 4)"},
        {"role twice", "19 ground 13 g\n20 ground 13 g\n", "tiles.txt:5: role ground is listed twice (first on line 4)"},
        {"bad line after good ones", "19 ground 13 g\n20 earth 13 g\n21 ground_left x g\n",
         "tiles.txt:6: class 'x' is not a number"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TileLayout layout;
        std::string error;
        EXPECT_FALSE(ParseTileLayout("tiles.txt", kHead + c.lines, layout, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(TileLayoutTest, RefusesALayoutWithoutTilesOrAFile) {
    TileLayout layout;
    std::string error;
    EXPECT_FALSE(ParseTileLayout("tiles.txt", "# only a comment\n\n", layout, error));
    EXPECT_EQ(error, "tiles.txt: lists no tiles");
    const std::string missing = std::string(HOSHINAGI_SOURCE_DIR) + "/content/no_such_tiles.txt";
    EXPECT_FALSE(ReadTileLayout(missing, layout, error));
    EXPECT_EQ(error, missing + ": cannot be read");
}

TEST(TileLayoutTest, KeepsEveryTileWithItsLineInFileOrder) {
    // Windows line ends and tabs are blanks; the description may run to many words, '#' and all.
    const std::string text = kHead + "20\tearth\t13\tground fill\r\n# a comment\n4 sign 1 message sign, # 1 of many\r\n";
    TileLayout layout;
    std::string error;
    ASSERT_TRUE(ParseTileLayout("tiles.txt", text, layout, error)) << error;
    EXPECT_EQ(layout.path, "tiles.txt");
    ASSERT_EQ(layout.tiles.size(), 3u);
    struct Expected {
        int number;
        const char* role;
        int tileClass;
        int line;
    };
    const Expected kTiles[] = {{0, "empty", 0, 3}, {20, "earth", 13, 4}, {4, "sign", 1, 6}};
    for (size_t i = 0; i < layout.tiles.size(); ++i) {
        SCOPED_TRACE(kTiles[i].role);
        EXPECT_EQ(layout.tiles[i].number, kTiles[i].number);
        EXPECT_EQ(layout.tiles[i].role, kTiles[i].role);
        EXPECT_EQ(layout.tiles[i].tileClass, kTiles[i].tileClass);
        EXPECT_EQ(layout.tiles[i].line, kTiles[i].line);
    }
}

}  // namespace
