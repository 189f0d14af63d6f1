// The camera, the backdrop's scroll and the tiles on screen.
#include "field_fixture.h"

#include "core/resources.h"
#include "field/field_frame.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kBlack = 0x000000;

struct CameraCase {
    int width;
    int playerX;
    int cameraX;
    int backdrop;
};

// Both ends of a long map, the middle, a map one column wider than the screen, and a
// one-screen map that never scrolls.
constexpr CameraCase kCameraCases[] = {
    {100, 0, 0, 144},          {100, 287, 0, 144},        {100, 288, 0, 144},
    {100, 289, 1, 144},        {100, 1000, 712, 500},     {100, 1600, 1312, 160},
    {100, 2848, 2560, 144},    {100, 2849, 2560, 144},    {100, 3136, 2560, 144},
    {21, 0, 0, 144},           {21, 320, 32, 160},        {21, 608, 32, 160},
    {20, 0, 0, 0},             {20, 600, 0, 0},           {1000, 40000, 31360, 464},
};

}  // namespace

class CameraTest : public FieldTest {};

TEST_F(CameraTest, FollowsThePlayerAndStopsAtTheEnds) {
    for (const CameraCase& c : kCameraCases) {
        BuildMap(c.width, {});
        player.x = c.playerX;
        UpdateCamera();
        EXPECT_EQ(cameraX, c.cameraX) << "width " << c.width << " x " << c.playerX;
        EXPECT_EQ(BackdropOffset(), c.backdrop) << "width " << c.width << " x " << c.playerX;
        EXPECT_EQ(ScreenX(c.playerX + 5), c.playerX + 5 - c.cameraX);
    }
}

// The backdrop wraps: its column d lands at screen x 0, and its column 0 right after its last.
TEST_F(CameraTest, BackdropIsDrawnInTwoPiecesAtHalfSpeed) {
    BuildMap(100, {});
    const int backdrop = SolidImage(kViewWidth, kViewHeight, kBlack);
    SetDrawTarget(backdrop);
    DrawBox(500, 0, 501, kViewHeight, ColorOf(255, 0, 0), 1);
    DrawBox(10, 0, 11, kViewHeight, ColorOf(0, 0, 255), 1);
    SetDrawTarget(kBackBuffer);
    backdropImage = backdrop;
    PlacePlayer(100, 0);   // the camera at 0: offset 144
    RunFrames(1);
    EXPECT_EQ(BackPixel(500 - 144, 200), kRed);
    EXPECT_EQ(BackPixel(640 - 144 + 10, 200), kBlue);
    EXPECT_EQ(BackPixel(500, 200), kBlack);

    BuildMap(20, {});
    backdropImage = backdrop;
    PlacePlayer(300, 0);
    RunFrames(1);
    EXPECT_EQ(BackPixel(500, 200), kRed);
    EXPECT_EQ(BackPixel(10, 200), kBlue);
    DeleteImage(backdrop);
}

TEST_F(CameraTest, TilesScrollWithTheFineOffset) {
    BuildMap(100, {});
    const int tile = SolidImage(kTileSize, kTileSize, kBlue);
    tileImages[kTileSolid] = tile;
    tileGrid[40 * kMapRows + 5] = kTileSolid;   // column 40, row 5
    PlacePlayer(1000, 0);                       // camera 712: first column 22, offset 8
    RunFrames(1);
    const int sx = 40 * kTileSize - 712;
    EXPECT_EQ(BackPixel(sx, 5 * kTileSize), kBlue);
    EXPECT_EQ(BackPixel(sx + kTileSize - 1, 5 * kTileSize + kTileSize - 1), kBlue);
    EXPECT_EQ(BackPixel(sx - 1, 5 * kTileSize), kBlack);
    EXPECT_EQ(BackPixel(sx + kTileSize, 5 * kTileSize), kBlack);
    DeleteImage(tile);
}

// At the right end of a 1000-column map the 21st drawn column is past the grid: nothing is drawn
// there and nothing outside the grid is read.
TEST_F(CameraTest, WidestMapDrawsUpToItsLastColumn) {
    BuildMap(kMaxMapColumns, {});
    const int tile = SolidImage(kTileSize, kTileSize, kBlue);
    tileImages[kTileSolid] = tile;
    tileGrid[(kMaxMapColumns - 1) * kMapRows + 14] = kTileSolid;
    PlacePlayer(kMaxMapColumns * kTileSize - 64, 0);
    RunFrames(1);
    EXPECT_EQ(cameraX, (kMaxMapColumns - kViewColumns) * kTileSize);
    EXPECT_EQ(BackPixel(kViewWidth - 1, 14 * kTileSize), kBlue);
    DeleteImage(tile);
}
