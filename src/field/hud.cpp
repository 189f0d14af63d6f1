/*
 * Draws the field's HUD: the shot icon, the life and magic bars with the life trail, the enemy
 * bar, and the key and coin counts. Each bar is a left-end cell, a fill stretched one pixel per
 * point, an empty part stretched up to the maximum, and a right-end cell at the maximum.
 * DrawLifeTrail and DrawEnemyBar also advance state: progress.lifeTrail decays and enemyBarTimer
 * counts down. DrawHud must therefore run once per frame.
 */
#include "field/hud.h"

#include <charconv>

#include "core/core_state.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/items.h"

namespace {

constexpr int kBarOpacity = 224;
constexpr int kIconX = 8;
constexpr int kIconY = 8;
constexpr int kBarLeftX = 40;
constexpr int kBarStartX = 48;
constexpr int kLifeTop = 8;
constexpr int kLifeBottom = 26;
constexpr int kMagicTop = 26;
constexpr int kMagicBottom = 40;
// LP below a quarter of the maximum uses the low cell. With max 100, 100/4 = 25, so LP 24 is low
// and LP 25 is not.
constexpr int kLowLifeDivisor = 4;
// The world gives no more upgrades than leave both bars on the screen (a saved game is held to it).
static_assert(kBarStartX + kMostLifePoints <= kScreenWidth, "the longest life bar fits on the screen");
static_assert(kBarStartX + kMostMagicPoints <= kScreenWidth, "the longest magic bar fits on the screen");
// The shield's cost: MP below it shows the warning colour.
constexpr int kShieldCostBase = 44;
// The cost grows with the shield level. At level 2 it is 4*2+44 = 52, so MP 51 shows the warning
// colour.
constexpr int kShieldCostPerLevel = 4;

// Cells of the bar sheets.
constexpr int kLifeLeftEnd = 0;
constexpr int kLifeEmpty = 1;
constexpr int kLifeFill = 2;
constexpr int kLifeTrail = 3;
constexpr int kLifeLow = 4;
constexpr int kLifeRightEnd = 5;
constexpr int kMagicLeftEnd = 0;
constexpr int kMagicEmpty = 1;
constexpr int kMagicFill = 2;
constexpr int kMagicLow = 3;
constexpr int kMagicRightEnd = 4;
constexpr int kEnemyLeftEnd = 0;
constexpr int kEnemyEmpty = 1;
constexpr int kEnemyFill = 2;
constexpr int kEnemyLongFill = 3;
constexpr int kEnemyLow = 4;
constexpr int kEnemyRightEnd = 5;

constexpr int kEnemyBarLeftX = 8;
constexpr int kEnemyBarStartX = 16;
constexpr int kEnemyBarTop = 456;
constexpr int kEnemyBarBottom = 472;
// Up to 592 points draws one pixel per point. Any larger maximum is scaled to 608 pixels, ending
// at x 16+608 = 624.
constexpr int kEnemyBarLongest = 592;     // a longer bar is scaled to the scaled length
constexpr int kEnemyBarScaled = 608;
constexpr int kEnemyBarEndX = kEnemyBarStartX + kEnemyBarScaled;
// The enemy bar turns to the low cell below a sixth of its maximum.
constexpr int kEnemyLowDivisor = 6;

constexpr int kKeyIcon = 0;
constexpr int kCoinIcon = 1;
constexpr int kKeyIconX = 502;
constexpr int kCoinIconX = 558;
constexpr int kItemIconY = 8;

constexpr int kDigitWidth = 12;
constexpr int kSlashCell = 10;
// Room for the decimal form of any int, sign included.
constexpr int kDigitBytes = 16;

struct NumberPlace {
    int width;
    int x;
    int y;
    int slashX;       // 0: no slash after it
};

// Indexed by mode, so the row order must match the mode values NumberValue switches on.
constexpr NumberPlace kNumberPlaces[] = {
    {2, 527, 11, 0},     // keys
    {4, 583, 11, 0},     // coins
    {3, 96, 135, 132},   // LP
    {3, 144, 135, 0},    // max LP
    {3, 96, 183, 132},   // MP
    {3, 144, 183, 0},    // max MP
};
constexpr int kNumberModes = sizeof kNumberPlaces / sizeof kNumberPlaces[0];

int NumberValue(int mode) {
    switch (mode) {
    case kNumberKeys: return progress.keys;
    case kNumberCoins: return progress.coins;
    case kNumberLife: return progress.lifePoints;
    case kNumberMaxLife: return progress.maxLifePoints;
    // Fractional MP is truncated toward zero for display.
    case kNumberMagic: return static_cast<int>(progress.magicPoints);
    case kNumberMaxMagic: return progress.maxMagicPoints;
    default: return 0;
    }
}

void Stretch(int x1, int y1, int x2, int y2, int image) { DrawImageStretched(x1, y1, x2, y2, image, 1); }

void DrawLifeBar() {
    const int lp = progress.lifePoints;
    const int maxLp = progress.maxLifePoints;
    DrawImage(kBarLeftX, kLifeTop, stLifeBar[kLifeLeftEnd], 1);
    const int fill = lp < maxLp / kLowLifeDivisor ? kLifeLow : kLifeFill;
    Stretch(kBarStartX, kLifeTop, kBarStartX + lp, kLifeBottom, stLifeBar[fill]);
    // At full LP there is no empty part to draw.
    if (lp < maxLp) Stretch(kBarStartX + lp, kLifeTop, kBarStartX + maxLp, kLifeBottom, stLifeBar[kLifeEmpty]);
}

void DrawMagicBar() {
    const int mp = static_cast<int>(progress.magicPoints);
    const int maxMp = progress.maxMagicPoints;
    DrawImage(kBarLeftX, kMagicTop, stMagicBar[kMagicLeftEnd], 1);
    const int shieldCost = kShieldCostPerLevel * progress.shieldLevel + kShieldCostBase;
    const int fill = mp < shieldCost ? kMagicLow : kMagicFill;
    Stretch(kBarStartX, kMagicTop, kBarStartX + mp, kMagicBottom, stMagicBar[fill]);
    if (mp < maxMp) Stretch(kBarStartX + mp, kMagicTop, kBarStartX + maxMp, kMagicBottom, stMagicBar[kMagicEmpty]);
}

// The part just lost stays visible while the hold lasts, then shrinks a point a frame.
void DrawLifeTrail() {
    const int lp = progress.lifePoints;
    // LP that rose or held steady pulls the trail up to it, and nothing is drawn.
    if (progress.lifeTrail <= lp) {
        progress.lifeTrail = lp;
        return;
    }
    // The lost part is drawn between current LP and the trail's end.
    Stretch(kBarStartX + lp, kLifeTop, kBarStartX + progress.lifeTrail, kLifeBottom, stLifeBar[kLifeTrail]);
    if (progress.lifeTrailHold > 0) {
        --progress.lifeTrailHold;
    } else {
        --progress.lifeTrail;
    }
    // Stops the trail from sinking below LP after the one-point step.
    if (progress.lifeTrail < lp) progress.lifeTrail = lp;
}

void DrawRightEnds() {
    // The right ends sit at the maxima, so upgrades move them outward.
    DrawImage(kBarStartX + progress.maxLifePoints, kLifeTop, stLifeBar[kLifeRightEnd], 1);
    DrawImage(kBarStartX + progress.maxMagicPoints, kMagicTop, stMagicBar[kMagicRightEnd], 1);
}

void DrawEnemyBar() {
    // A timer of 0 hides the bar.
    if (enemyBarTimer <= 0) return;
    const int v = enemyBarValue;
    const int m = enemyBarMax;
    const bool low = v < m / kEnemyLowDivisor;
    DrawImage(kEnemyBarLeftX, kEnemyBarTop, stEnemyBar[kEnemyLeftEnd], 1);
    if (m <= kEnemyBarLongest) {
        Stretch(kEnemyBarStartX, kEnemyBarTop, kEnemyBarStartX + v, kEnemyBarBottom, stEnemyBar[low ? kEnemyLow : kEnemyFill]);
        if (v < m) Stretch(kEnemyBarStartX + v, kEnemyBarTop, kEnemyBarStartX + m, kEnemyBarBottom, stEnemyBar[kEnemyEmpty]);
        DrawImage(kEnemyBarStartX + m, kEnemyBarTop, stEnemyBar[kEnemyRightEnd], 1);
    } else {
        // The product is taken in long long so v*608 cannot overflow. For example, m 1200 and v
        // 300 give 300*608/1200 = 152 pixels.
        const int length = static_cast<int>(static_cast<long long>(v) * kEnemyBarScaled / m);
        Stretch(kEnemyBarStartX, kEnemyBarTop, kEnemyBarStartX + length, kEnemyBarBottom,
                stEnemyBar[low ? kEnemyLow : kEnemyLongFill]);
        // The empty part runs to the fixed end, not to m.
        if (v < m) Stretch(kEnemyBarStartX + length, kEnemyBarTop, kEnemyBarEndX, kEnemyBarBottom, stEnemyBar[kEnemyEmpty]);
        DrawImage(kEnemyBarEndX, kEnemyBarTop, stEnemyBar[kEnemyRightEnd], 1);
    }
    // One frame of display is used per draw; the bar vanishes when the timer reaches 0.
    --enemyBarTimer;
}

}  // namespace

void DrawNumber(int mode) {
    // An unknown mode draws nothing.
    if (mode < 0 || mode >= kNumberModes) return;
    const NumberPlace& place = kNumberPlaces[mode];
    char digits[kDigitBytes];
    char* end = std::to_chars(digits, digits + sizeof digits, NumberValue(mode)).ptr;
    int length = static_cast<int>(end - digits);
    // Zero-padded to the width; a longer number is drawn whole.
    const int pad = place.width > length ? place.width - length : 0;
    for (int i = 0; i < pad; ++i) DrawImage(place.x + kDigitWidth * i, place.y, stFont[0], 1);
    for (int i = 0; i < length; ++i) {
        // Any non-digit character, such as the minus sign of a negative value, is drawn as the
        // slash cell.
        const int cell = digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : kSlashCell;
        DrawImage(place.x + kDigitWidth * (pad + i), place.y, stFont[cell], 1);
    }
    // The slash is drawn at a fixed x only after LP and MP, separating each from its maximum.
    if (place.slashX != 0) DrawImage(place.slashX, place.y, stFont[kSlashCell], 1);
}

void DrawHud() {
    // The bars are drawn translucent at opacity 224, and the blend is reset before the icons.
    SetBlend(kBlendAlpha, kBarOpacity);
    DrawImage(kIconX, kIconY, stBullet[player.shotKind], 1);
    DrawLifeBar();
    DrawMagicBar();
    DrawLifeTrail();
    DrawRightEnds();
    DrawEnemyBar();
    SetBlend(kBlendNone, 0);
    // Item icons and counts are drawn opaque, after the blend is reset.
    DrawImage(kKeyIconX, kItemIconY, stItem[kKeyIcon], 1);
    DrawImage(kCoinIconX, kItemIconY, stItem[kCoinIcon], 1);
    DrawNumber(kNumberKeys);
    DrawNumber(kNumberCoins);
}
