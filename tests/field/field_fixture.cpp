/*
 * Starts one headless, fast platform for the whole test binary and shuts it down after the last
 * test. Builds small maps straight into the field's tile tables from rows of characters. Tests
 * call BuildMap to reset the game and lay out the map, then PlacePlayer and Press to set up the
 * player and input, and RunFrames to run whole field frames. SolidImage and BackPixel make
 * pictures and read back-buffer pixels for drawing checks.
 */
#include "field_fixture.h"

#include <cstring>

#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "field/new_game.h"
#include "core/scene_loop.h"
#include "field/field_frame.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// Set only once InitPlatform succeeded, so a failed start is retried by the next SetUp and
// TearDown shuts down only a started platform.
bool platformStarted = false;

// Shuts the platform down after the last test, so that its pictures are released.
class PlatformEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!platformStarted) return;
        ShutdownPlatform();
        platformStarted = false;
    }
};

::testing::Environment* const platformEnvironment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

// Characters outside the legend, '.' included, give tile 0, an empty cell.
int TileOf(char c) {
    switch (c) {
    case '#': return kTileSolid;
    case '=': return kTileOneWay;
    case '^': return kTileSpikes;
    case 'B': return kTileBreakable;
    case '|': return kTileStopper;
    case 'M': return kTileMessage;
    case 'S': return kTileShop;
    case 'R': return kTileRecovery;
    case 'T': return kTileReturn;
    case 'P': return kTilePassage;
    case 'H': return kTileHome;
    default: return 0;
    }
}

void FillClassTable() {
    // Cleared first so every tile code not listed has class 0.
    std::memset(tileClass, 0, sizeof tileClass);
    tileClass[kTileSolid] = kClassSolid;
    tileClass[kTileOneWay] = kClassOneWay;
    tileClass[kTileSpikes] = kClassSpikes;
    tileClass[kTileBreakable] = kClassBreakable;
    tileClass[kTileStopper] = kClassLiftStopper;
    tileClass[kTileMessage] = kClassMessage;
    tileClass[kTileShop] = kClassShop;
    tileClass[kTileRecovery] = kClassRecovery;
    tileClass[kTileReturn] = kClassReturn;
    tileClass[kTilePassage] = kClassPassage;
    tileClass[kTileHome] = kClassHome;
}

}  // namespace

void StartHeadlessPlatform() {
    if (platformStarted) return;
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    ConfigurePlatform(o);
    // A failing ASSERT returns from here early, leaving platformStarted false.
    ASSERT_EQ(InitPlatform(), 0);
    SetDrawTarget(kBackBuffer);
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    RemakeOffscreen(windowBackdrop);
    platformStarted = true;
}

void BuildMap(int width, std::initializer_list<const char*> rows) {
    // The tests own the pictures they hand the map; the reset must not release them.
    backdropImage = kNoHandle;
    ResetProgress();
    // Cells of rows not given stay 0 after this clear, so missing rows are empty.
    std::memset(tileGrid, 0, sizeof tileGrid);
    for (int& image : tileImages) image = kNoHandle;
    for (int& image : itemBoxImages) image = kNoHandle;
    std::memset(itemBoxes, 0, sizeof itemBoxes);
    std::memset(switches, 0, sizeof switches);
    std::memset(lifts, 0, sizeof lifts);
    itemBoxCount = 0;
    liftCount = 0;
    liftCycle = 0;
    // Set again after the resets so the map ends up with no backdrop.
    backdropImage = kNoHandle;
    mapWidth = width;
    FillClassTable();
    ResetTileOverlay();
    int row = 0;
    for (const char* text : rows) {
        for (int column = 0; column < width && text[column] != '\0'; ++column) {
            // The grid is column-major: cell (column, row) sits at column x kMapRows + row, as the
            // frame tests' direct writes to tileGrid also assume.
            tileGrid[column * kMapRows + row] = TileOf(text[column]);
        }
        ++row;
    }
    cameraX = 0;
    scene = kSceneField;
    transitionRequest = 0;
    deferTransition = 0;
    // No key is held when the first frame runs.
    Press(0, 0);
}

void PlacePlayer(double x, double y) {
    player.fx = x;
    player.fy = y;
    // The integer position is the truncated one.
    player.x = static_cast<int>(x);
    player.y = static_cast<int>(y);
    player.vx = 0.0;
    player.vy = 0.0;
    player.airborne = 0;
}

void Press(int word, int jump) {
    inputWord = word;
    action = {};
    action.jump = jump;
}

void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        ClearTarget();
        RunFieldFrame();
    }
}

int SolidImage(int width, int height, unsigned rgb) {
    int image = MakeOffscreen(width, height, 0);
    SetDrawTarget(image);
    DrawBox(0, 0, width, height, ColorOf((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), 1);
    // Drawing goes back to the back buffer, which the field frame and BackPixel use.
    SetDrawTarget(kBackBuffer);
    return image;
}

// Masks off everything above the 24 colour bits.
unsigned BackPixel(int x, int y) { return ReadPixel(kBackBuffer, x, y) & 0xFFFFFF; }

void FieldTest::SetUp() { StartHeadlessPlatform(); }
