// The effects: where each kind is drawn, one cell a frame, added onto the picture below, and the
// shot-change flash over the HUD's icon wherever the camera is.
#include "field_fixture.h"

#include <vector>

#include "core/core_state.h"
#include "field/effects.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/shots.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

constexpr const char* kEmpty = "";
constexpr unsigned kCellColour = 0x402010;

// Every effect sheet, with its cell size.
struct Sheet {
    int* cells;
    int count;
    int size;
};
const Sheet kSheets[] = {
    {efShot1, 8, 40},  {efShot2, 8, 40},         {efShot3, 8, 40},   {efShot4, 8, 40},
    {efShot5, 8, 40},  {efBulletChange, 16, 40}, {efShield, 24, 80}, {efHit01, 8, 24},
    {efHit02, 16, 48}, {efHit03, 12, 128},       {efBom01, 24, 80},
};

// Cell k of every sheet a solid colour of its own: red k + 1, the rest kCellColour.
unsigned CellColour(int cell) { return (static_cast<unsigned>(cell + 1) << 16) | (kCellColour & 0xFFFF); }

}  // namespace

class EffectsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(200, {kEmpty});
        for (const Sheet& s : kSheets) {
            for (int cell = 0; cell < s.count; ++cell) s.cells[cell] = SolidImage(s.size, s.size, CellColour(cell));
        }
    }
    void TearDown() override {
        for (const Sheet& s : kSheets) {
            for (int cell = 0; cell < s.count; ++cell) {
                DeleteImage(s.cells[cell]);
                s.cells[cell] = kNoHandle;
            }
        }
        for (int image : extra) DeleteImage(image);
    }
    std::vector<int> extra;
};

// Where each kind lands on the screen, with the camera at 320 and the player at map (600, 200).
// A turned or scaled cell is resampled, so its edges are checked a pixel in and out.
TEST_F(EffectsTest, EachKindIsDrawnInItsPlace) {
    struct Case {
        const char* name;
        int kind;
        double x, y;
        double angle, scale;
        int left, top, size;   // the rectangle expected on the screen
        int margin;
    };
    const Case kCases[] = {
        {"muzzle flash, relative to the player", 0, 50.0, 210.0, 0.0, 1.0, 600 + 50 - 320, 210, 40, 0},
        {"muzzle flash turned about its middle", 2, -30.0, 210.0, 3.141592653589793, 1.0, 600 - 30 - 320, 210, 40, 1},
        {"shot change, fixed over the icon", kEffectShotChange, 900.0, 300.0, 0.0, 1.0, 4, 4, 40, 0},
        {"shield, around the player", kEffectShield, 0.0, 0.0, 0.0, 1.0, 600 - 8 - 320, 192, 80, 0},
        {"small spark", kEffectSmallSpark, 500.0, 100.0, 0.0, 1.0, 180, 100, 24, 0},
        {"hurt", kEffectHurt, 500.0, 100.0, 0.0, 1.0, 180, 100, 48, 0},
        {"hit spark, centred", kEffectHitSpark, 500.0, 200.0, 0.0, 1.0, 180 - 64, 200 - 64, 128, 0},
        {"explosion, centred and scaled", kEffectExplosion, 500.0, 200.0, 0.5, 0.5, 180 - 20, 200 - 20, 40, 8},
    };
    for (const Case& c : kCases) {
        EmptyObjectPools();
        PlacePlayer(600, 200);
        cameraX = 320;
        ClearTarget();
        StartEffect(c.kind, 8, c.x, c.y, 1, c.angle, c.scale);
        UpdateEffects();
        const int m = c.margin;
        const int right = c.left + c.size - 1;
        const int bottom = c.top + c.size - 1;
        const int middleX = c.left + c.size / 2;
        const int middleY = c.top + c.size / 2;
        EXPECT_EQ(BackPixel(middleX, middleY), CellColour(0)) << c.name;
        EXPECT_EQ(BackPixel(c.left + m, middleY), CellColour(0)) << c.name;
        EXPECT_EQ(BackPixel(right - m, middleY), CellColour(0)) << c.name;
        EXPECT_EQ(BackPixel(middleX, c.top + m), CellColour(0)) << c.name;
        EXPECT_EQ(BackPixel(middleX, bottom - m), CellColour(0)) << c.name;
        EXPECT_EQ(BackPixel(c.left - 1 - m, middleY), 0u) << c.name;
        EXPECT_EQ(BackPixel(right + 1 + m, middleY), 0u) << c.name;
        EXPECT_EQ(BackPixel(middleX, c.top - 1 - m), 0u) << c.name;
        EXPECT_EQ(BackPixel(middleX, bottom + 1 + m), 0u) << c.name;
    }
}

// Unturned, a muzzle flash facing left is mirrored.
TEST_F(EffectsTest, AnUnturnedFlashIsMirroredFacingLeft) {
    const int halves = SolidImage(40, 40, 0x200000);
    SetDrawTarget(halves);
    DrawBox(20, 0, 40, 40, ColorOf(0, 0, 0x20), 1);
    SetDrawTarget(kBackBuffer);
    extra.push_back(halves);
    const int cell0 = efShot1[0];
    efShot1[0] = halves;
    for (int dir : {1, -1}) {
        EmptyObjectPools();
        PlacePlayer(100, 200);
        cameraX = 0;
        ClearTarget();
        StartEffect(0, 8, 0.0, 100.0, dir, 0.0, 1.0);
        UpdateEffects();
        EXPECT_EQ(BackPixel(105, 110), dir > 0 ? 0x200000u : 0x000020u) << "dir " << dir;
        EXPECT_EQ(BackPixel(135, 110), dir > 0 ? 0x000020u : 0x200000u) << "dir " << dir;
    }
    efShot1[0] = cell0;
}

// One cell a frame, added onto what lies below, and the effect ends after its last cell.
TEST_F(EffectsTest, OneCellAFrameAddedOntoThePicture) {
    const int grey = SolidImage(24, 24, 0x101010);
    extra.push_back(grey);
    StartEffect(kEffectSmallSpark, 8, 300.0, 100.0, 1, 0.0, 1.0);
    StartEffect(kEffectHurt, 16, 100.0, 300.0, 1, 0.0, 1.0);
    for (int frame = 0; frame < 8; ++frame) {
        ClearTarget();
        DrawImage(300, 100, grey, 0);
        UpdateEffects();
        EXPECT_EQ(BackPixel(305, 105), CellColour(frame) + 0x101010u) << "frame " << frame;
        EXPECT_EQ(BackPixel(105, 305), CellColour(frame)) << "frame " << frame;
    }
    EXPECT_EQ(effects[0].live, 0);
    EXPECT_EQ(effects[1].live, 1);
    EXPECT_EQ(effectCount, 1);
    // The blend is back to none: a picture drawn now covers what is below.
    ClearTarget();
    DrawImage(300, 100, grey, 0);
    DrawImage(300, 100, grey, 0);
    EXPECT_EQ(BackPixel(305, 105), 0x101010u);
    // The slot freed before it does not end the walk short of the effect still playing.
    for (int frame = 8; frame < 16; ++frame) {
        ClearTarget();
        UpdateEffects();
        EXPECT_EQ(BackPixel(105, 305), CellColour(frame)) << "frame " << frame;
    }
    EXPECT_EQ(effects[1].live, 0);
    EXPECT_EQ(effectCount, 0);
}

// The shot change flashes at the top-left of the screen however far the map has scrolled.
TEST_F(EffectsTest, TheShotChangeFlashesOverTheIcon) {
    progress.shotLevels[1] = 1;
    PlacePlayer(3000, 352);
    Press(kInputLeft, 0);
    action.shotChange = 1;
    RunFrames(1);
    ASSERT_GT(cameraX, 2000);
    EXPECT_EQ(BackPixel(4, 4), CellColour(0));
    EXPECT_EQ(BackPixel(43, 43), CellColour(0));
    EXPECT_EQ(BackPixel(44, 44), 0u);
    EXPECT_EQ(BackPixel(3, 3), 0u);
    Press(0, 0);
    RunFrames(1);
    EXPECT_EQ(BackPixel(20, 20), CellColour(1));
}
