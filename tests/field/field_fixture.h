// A headless platform and small hand-made maps for driving the field directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

// Map legend for BuildMap: one character per cell, rows top to bottom.
//   '.' empty   '#' solid   '=' one-way floor   '^' spikes   'B' breakable   '|' lift stopper
//   'M' message point   'R' recovery cube   'T' return cube   'S' shop door   'P' passage   'H' home
constexpr int kTileSolid = 13;
constexpr int kTileOneWay = 10;
constexpr int kTileSpikes = 12;
constexpr int kTileBreakable = 11;
constexpr int kTileStopper = 7;
constexpr int kTileMessage = 21;
constexpr int kTileShop = 22;
constexpr int kTileRecovery = 23;
constexpr int kTileReturn = 24;
constexpr int kTilePassage = 25;
constexpr int kTileHome = 26;

// Starts the headless platform once for the whole test binary.
void StartHeadlessPlatform();

// Clears every map table and the field's state (a new game), then fills the grid from `rows`
// (at most 15; missing rows are empty) on a map `width` columns wide. Rows shorter than the
// width are padded with empty cells.
void BuildMap(int width, std::initializer_list<const char*> rows);
// Puts the player at map pixel (x, y), at rest and standing.
void PlacePlayer(double x, double y);
// Sets the input word and the play actions for the next update.
void Press(int word, int jump);
// Runs `frames` field frames with the current input.
void RunFrames(int frames);
// A 640 x 480 or smaller offscreen filled with one colour (0xRRGGBB).
int SolidImage(int width, int height, unsigned rgb);
// 0xRRGGBB of a pixel of the back buffer.
unsigned BackPixel(int x, int y);

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override;
};
