// The HUD: the figures, the life bar's damage trail and the enemy bar's scaling.
#include "field_fixture.h"

#include <vector>

#include "core/core_state.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "platform/platform.h"

namespace {

constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 18;
constexpr int kDigitCells = 11;

// Each digit cell a colour of its own: red = the digit, blue 200.
unsigned DigitColour(int cell) { return 0x100000u * static_cast<unsigned>(cell + 1) | 0xC8u; }

class HudTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(20, {});
        for (int cell = 0; cell < kDigitCells; ++cell) stFont[cell] = SolidImage(kDigitWidth, kDigitHeight, DigitColour(cell));
    }
    void TearDown() override {
        for (int& cell : stFont) {
            DeleteImage(cell);
            cell = kNoHandle;
        }
    }
    // The digit drawn at x, read back from its colour; -1 when none is there.
    static int DigitAt(int x, int y) {
        const unsigned pixel = BackPixel(x + 2, y + 2);
        for (int cell = 0; cell < kDigitCells; ++cell) {
            if (pixel == DigitColour(cell)) return cell;
        }
        return -1;
    }
};

TEST_F(HudTest, FiguresArePaddedToTheirWidth) {
    struct Case {
        int mode;
        int value;
        int x;
        int y;
        std::vector<int> digits;
    };
    const Case cases[] = {
        {kNumberKeys, 5, 527, 11, {0, 5}},
        {kNumberCoins, 42, 583, 11, {0, 0, 4, 2}},
        {kNumberCoins, 9999, 583, 11, {9, 9, 9, 9}},
        {kNumberCoins, 20000, 583, 11, {2, 0, 0, 0, 0}},   // a start file's coins, drawn whole
        {kNumberLife, 7, 96, 135, {0, 0, 7, 10}},          // then the slash at 132
    };
    for (const Case& c : cases) {
        ClearTarget();
        progress.keys = c.value;
        progress.coins = c.value;
        progress.lifePoints = c.value;
        DrawNumber(c.mode);
        for (size_t i = 0; i < c.digits.size(); ++i) {
            EXPECT_EQ(DigitAt(c.x + kDigitWidth * static_cast<int>(i), c.y), c.digits[i]) << "value " << c.value << " digit " << i;
        }
        if (c.mode == kNumberKeys) {
            EXPECT_EQ(DigitAt(c.x + 2 * kDigitWidth, c.y), -1);
        }
    }
}

// After a hit of 10 LP the lost part stays 24 frames, then shrinks a point a frame.
TEST_F(HudTest, DamageTrailHoldsThenShrinks) {
    progress.lifePoints = 118;
    progress.lifeTrail = 128;
    progress.lifeTrailHold = 24;
    for (int frame = 0; frame < 24; ++frame) DrawHud();
    EXPECT_EQ(progress.lifeTrail, 128);
    EXPECT_EQ(progress.lifeTrailHold, 0);
    for (int frame = 0; frame < 9; ++frame) DrawHud();
    EXPECT_EQ(progress.lifeTrail, 119);
    DrawHud();
    EXPECT_EQ(progress.lifeTrail, 118);
    progress.lifePoints = 128;        // healed: the trail comes up at once
    DrawHud();
    EXPECT_EQ(progress.lifeTrail, 128);
}

// An enemy of 600 hit points with 300 left: 304 pixels of the long fill, the empty rest up to 624.
TEST_F(HudTest, LongEnemyBarsAreScaled) {
    constexpr unsigned kRed = 0xFF0000u;
    constexpr unsigned kYellow = 0xFFFF00u;
    constexpr unsigned kBlue = 0x0000FFu;
    const int sheet[] = {SolidImage(8, 16, kBlue), SolidImage(8, 16, kRed), SolidImage(8, 16, kYellow)};
    for (int i = 0; i < 3; ++i) stEnemyBar[1 + i] = sheet[i];   // empty, fill, long fill
    enemyBarValue = 300;
    enemyBarMax = 600;
    enemyBarTimer = 300;
    ClearTarget();
    DrawHud();
    // The bars are drawn at opacity 224 over black: dimmed, but each in its own hue.
    auto hue = [](unsigned pixel) { return ((pixel >> 16) ? 4u : 0u) | (((pixel >> 8) & 0xFF) ? 2u : 0u) | ((pixel & 0xFF) ? 1u : 0u); };
    EXPECT_EQ(hue(BackPixel(16, 464)), 6u);          // yellow: the long fill
    EXPECT_EQ(hue(BackPixel(16 + 303, 464)), 6u);
    EXPECT_EQ(hue(BackPixel(16 + 304, 464)), 1u);    // blue: the empty part
    EXPECT_EQ(hue(BackPixel(623, 464)), 1u);
    EXPECT_EQ(BackPixel(630, 464), 0u);
    EXPECT_EQ(enemyBarTimer, 299);
    for (int i = 0; i < 3; ++i) {
        stEnemyBar[1 + i] = kNoHandle;
        DeleteImage(sheet[i]);
    }
}

}  // namespace
