// Items and projectiles: the item icons, the pickups, item boxes, the event cubes, the shots,
// the enemy bullets and the shield.
#include <cmath>

#include "common/pi.h"
#include "icons.h"
#include "palette.h"
#include "sheet.h"

namespace {

// Coin piles, gold pickups and keys all use this one gold, so they match across sheets.
constexpr Colour kGoldCoin = 0xF0C040;
constexpr Colour kSilverCoin = 0xC8D0E0;

// Coin piles grow with the amount: ids 0 to 7 are 1 to 300 coins.
void CoinPile(Canvas& c, int amount) {
    static constexpr int kCoins[] = {1, 2, 3, 4, 5, 6, 7, 9};
    // amount must be 0 to 7. ItemIcon only calls this for ids up to 7.
    int n = kCoins[amount];
    for (int k = 0; k < n; ++k) {
        // k % 3 picks one of three columns, at -7, 0 and +7. Each new row (k / 3) moves 2 right
        // and 6 up, and odd k are raised one more pixel. For example, k 4 lands at (18, 16) and k
        // 8 at (27, 10).
        double x = 16 + ((k % 3) - 1) * 7 + (k / 3) * 2;
        double y = 22 - (k / 3) * 6 - (k % 2);
        // Coins are drawn front to back, so upper rows overlap the ones below them.
        DrawCoin(c, x, y, 6, 0, kGoldCoin);
    }
}

void UpArrowBadge(Canvas& c) { DrawArrowUp(c, 25, 12, 10, 0xF8F070); }

// ids 0–7 are coin piles, 15–19 are the five shot kinds and 32–35 are the switches. The sheet has
// 36 cells, so ids run 0 to 35.
void ItemIcon(Canvas& c, int id) {
    if (id <= 7) {
        CoinPile(c, id);
        return;
    }
    switch (id) {
        case 8: DrawHeart(c, 15, 17, 24, 0xF05070); UpArrowBadge(c); break;
        case 9: FillStar(c, 15, 17, 12, 5, 0, 0x60A0F8); UpArrowBadge(c); break;
        case 10:  // magic recovery: a drop with a circling arrow
            FillCircle(c, 16, 19, 8, 0x60A0F8);
            FillTriangle(c, 9, 16, 23, 16, 16, 4, 0x60A0F8);
            Ring(c, 16, 17, 14, 12, 0xA8E0F8);
            break;
        case 11:  // defense: a shield
            FillPolygon(c, {6, 5, 26, 5, 26, 16, 16, 28, 6, 16}, 0x7890C0);
            FillPolygon(c, {9, 8, 23, 8, 23, 15, 16, 24, 9, 15}, 0xA8C0E8);
            FillStar(c, 16, 14, 5, 2, 0, 0xF8D040);
            break;
        case 12:  // speed: a winged boot
            FillPolygon(c, {8, 6, 16, 6, 16, 20, 26, 22, 26, 27, 8, 27}, 0xC05838);
            FillPolygon(c, {16, 10, 28, 4, 24, 10, 28, 12, 18, 15}, kWhite);
            break;
        case 13:  // jump: a spring and an arrow
            for (int k = 0; k < 4; ++k) Line(c, 9, 27 - k * 4, 23, 25 - k * 4, 2, 0xB8C0D0);
            DrawArrowUp(c, 16, 10, 12, 0x70E070);
            break;
        case 14: Ring(c, 16, 16, 12, 7, 0xF0C040); DrawGem(c, 16, 6, 9, 0x60E0F8); break;
        case 20: DrawPotion(c, 16, 16, 0xF04860); break;
        case 21:
            FillPolygon(c, {16, 2, 24, 12, 16, 30, 8, 12}, 0x60E0F8);
            FillPolygon(c, {16, 2, 16, 30, 8, 12}, 0xA8F0F8);
            break;
        case 22:
            for (int k = 0; k < 3; ++k) DrawKey(c, 15 + k * 2, 9 + k * 7, 20, kGoldCoin);
            break;
        case 23: DrawGem(c, 16, 16, 24, 0xE83030); break;
        case 24: DrawGem(c, 16, 16, 24, 0x3070F0); break;
        case 25: DrawGem(c, 16, 16, 24, 0x30C860); break;
        case 26: DrawGem(c, 16, 16, 24, 0xE8E8F0); break;
        case 27:
            FillRect(c, 4, 8, 24, 16, 0xE0B030);
            FillRect(c, 4, 11, 24, 3, 0x806018);
            FillRect(c, 7, 17, 8, 2, 0xF8E8A0);
            break;
        case 28: DrawShotIcon(c, 0); UpArrowBadge(c); break;
        case 29:
            Line(c, 4, 16, 26, 16, 3, 0xF8D040);
            FillTriangle(c, 22, 9, 30, 16, 22, 23, 0xF8D040);
            break;
        case 30:
            for (int k = 0; k < 2; ++k) FillTriangle(c, 6 + k * 11, 7, 17 + k * 11, 16, 6 + k * 11, 25, 0xF8D040);
            break;
        case 31:  // destroy power: a burst over a cracked block
            FillRect(c, 6, 10, 20, 18, 0x8C7868);
            Line(c, 10, 12, 16, 20, 1, 0x403028);
            Line(c, 16, 20, 22, 14, 1, 0x403028);
            FillStar(c, 16, 10, 10, 4, 0.3, 0xF88830);
            break;
        default:
            // Any id not caught above and outside 15–19 is taken as a switch id from 32 to 35, and
            // it indexes kSwitch by id − 32.
            if (id >= 15 && id <= 19) {
                DrawShotIcon(c, id - 15);
            } else {  // 32 to 35: the switches, a lever on a plate in four colours
                static constexpr Colour kSwitch[] = {0xE04848, 0x4878E8, 0x48C060, 0xE8C038};
                FillRect(c, 6, 22, 20, 7, 0x687080);
                FillRect(c, 7, 23, 18, 2, 0x98A0B0);
                Line(c, 16, 24, 22, 8, 3, 0xB0B8C8);
                FillCircle(c, 22, 8, 5, kSwitch[id - 32]);
                FillCircle(c, 21, 7, 1.5, kWhite);
            }
            break;
    }
}

// Pickups: seven kinds, six frames each (coins spin, hearts beat, the star and key glint).
void Pickup(Canvas& c, int i) {
    // Cell i sits in row kind = i / 6 at frame f = i % 6.
    int kind = i / 6, f = i % 6;
    // Frames 0 to 5 give turns of 0, 1/3, 2/3, 1, 2/3 and 1/3.
    double turn = (f <= 3 ? f : 6 - f) / 3.0;  // face on, edge on at frame 3, face on again
    // Frames 1 and 2 enlarge the heart or star by 1.5 to make the beat.
    double beat = (f == 1 || f == 2) ? 1.5 : 0;
    switch (kind) {
        case 0: DrawCoin(c, 16, 18, 7, turn, kSilverCoin); break;
        case 1: DrawCoin(c, 16, 17, 9, turn, kGoldCoin); break;
        case 2:
            DrawCoin(c, 16, 16, 12, turn, 0xF89830);
            // The star shows only while turn is under 0.5, which is frames 0, 1 and 5.
            if (turn < 0.5) FillStar(c, 16, 16, 4, 2, 0, 0xFFF0B0);
            break;
        case 3: DrawHeart(c, 16, 17, 14 + beat, 0xF05070); break;
        case 4: DrawHeart(c, 16, 16, 24 + beat * 1.5, 0xF03050); break;
        case 5: FillStar(c, 16, 16, 11 + beat, 4.5, f * kPi / 15, 0x60A0F8); break;
        default:
            DrawKey(c, 16, 16, 26, kGoldCoin);
            // The glint appears only on frames 0 and 1, moving from x 9 to x 15.
            if (f < 2) FillStar(c, 9 + f * 6, 12, 3, 1, 0, kWhite);
            break;
    }
}

void ItemBox(Canvas& c, int i) {
    Ramp wood = MakeRamp(0xA86830);
    Colour band = 0xE0B838;
    FillRect(c, 3, 14, 26, 15, wood.mid);
    FillRect(c, 3, 25, 26, 4, wood.dark);
    FillRect(c, 14, 14, 4, 15, band);
    // The lid swings back: it rises and, seen more and more edge on, gets thinner.
    static constexpr int kLidHeight[] = {8, 6, 5, 4};
    static constexpr int kLidRise[] = {0, 3, 6, 8};
    // The lid's top is at 14 − height − rise. Frame 0 gives y 6, and frame 3 gives 14 − 4 − 8 = 2.
    int lidH = kLidHeight[i], lidY = 14 - lidH - kLidRise[i];
    if (i > 0) {
        // This dark gap fills from the lid's bottom down to the box top at row 14, so its height
        // equals the rise. For frame 1 that is rows 8 to 10.
        FillRect(c, 4, lidY + lidH, 24, 14 - lidY - lidH, 0x302010);
        // The glow strip's mix weight is 0.35, 0.2 and 0.05 for frames 1 to 3.
        FillRect(c, 5, 12, 22, 2, Mix(0xF8E060, 0x302010, 0.5 - 0.15 * i));
    }
    FillRect(c, 3, lidY, 26, lidH, i == 0 ? wood.light : wood.dark);
    FillRect(c, 14, lidY, 4, lidH, band);
    if (i == 0) {
        // This is the clasp on the closed lid. The early return keeps frame 0 without a star.
        FillRect(c, 14, 13, 4, 5, 0xF8E8A0);
        return;
    }
    // The star appears from frame 2 and rises 2 pixels and grows per frame: at y 11 with size 5,
    // then at y 9 with size 6.
    if (i >= 2) FillStar(c, 16, 11 - (i - 2) * 2, 3 + i, 1.5 + i * 0.3, 0, 0xFFF8C0);
}

// A cube turning about its upright axis, seen a little from above; a quarter turn repeats.
void Cube(Canvas& c, int i) {
    // Cells 0–5 are one colour marked with a plus, and cells 6–11 are the other colour marked with
    // an arrow.
    Colour col = i < 6 ? 0xF06890 : 0x58C8F8;
    Ramp r = MakeRamp(col);
    // The angle steps 15° from 0 to 75°. A square looks the same after a quarter turn, so six
    // frames loop smoothly.
    double a = (i % 6) * kPi / 12;
    constexpr double kHalf = 8, kTilt = 0.45, cx = 16, cy = 15;
    double xs[4], zs[4];
    static constexpr double kCornerX[] = {-1, 1, 1, -1}, kCornerZ[] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
        // This rotates each unit corner about the vertical axis and scales it to a half-width of
        // 8.
        xs[k] = (kCornerX[k] * std::cos(a) - kCornerZ[k] * std::sin(a)) * kHalf;
        zs[k] = (kCornerX[k] * std::sin(a) + kCornerZ[k] * std::cos(a)) * kHalf;
    }
    // This gives the screen y of a corner on the top face. Larger z pushes the corner down by
    // kTilt, so nearer corners sit lower.
    auto top = [&](int k) { return cy - kHalf + zs[k] * kTilt; };
    double bestZ = -1e9, faceX = cx, faceY = cy;
    for (int k = 0; k < 4; ++k) {
        int n = (k + 1) % 4;
        double midX = (xs[k] + xs[n]) / 2, midZ = (zs[k] + zs[n]) / 2;
        // A side is drawn only if its midpoint has positive z. Sides facing away would be covered
        // anyway.
        if (midZ <= 0) continue;
        FillPolygon(c, {cx + xs[k], top(k), cx + xs[n], top(n), cx + xs[n], top(n) + 2 * kHalf, cx + xs[k], top(k) + 2 * kHalf},
                    midX < 0 ? r.light : r.mid);
        // The nearest visible side is kept so that the plus or arrow lands on the face most turned
        // to the viewer.
        if (midZ > bestZ) {
            bestZ = midZ;
            faceX = cx + midX;
            faceY = cy + midZ * kTilt;
        }
    }
    // The top face is drawn after the sides so that it covers their upper edges.
    FillPolygon(c, {cx + xs[0], top(0), cx + xs[1], top(1), cx + xs[2], top(2), cx + xs[3], top(3)}, r.shine);
    if (i < 6) DrawPlus(c, faceX, faceY + 1, 6, kWhite);
    else DrawArrowUp(c, faceX, faceY + 3, 7, kWhite);
}

// Player shots: a row per kind, three frames of the weak look and three of the strong one.
void PlayerShot(Canvas& c, int i) {
    // Row i / 6 is the kind, cells 3–5 of each row are the strong look, and f is 0 to 2 within
    // each look.
    int kind = i / 6, strong = (i % 6) >= 3, f = i % 3;
    Ramp r = MakeRamp(ShotColour(kind));
    double grow = strong ? 2 : 0;
    switch (kind) {
        case 0:
            FillEllipse(c, 12, 12, 5 + grow + f * 0.5, 4 + grow, r.mid);
            FillEllipse(c, 13, 12, 3 + grow, 2 + grow * 0.5, r.shine);
            Line(c, 2, 12, 7, 12, 1, r.light);
            break;
        case 1:
            FillEllipse(c, 13, 12, 4 + grow, 8 + grow, r.mid);
            // This overdraws with kKey, the colour these sheets are painted on, to carve the mid
            // ellipse into a crescent.
            FillEllipse(c, 10, 12, 3 + grow, 7 + grow, kKey);
            FillEllipse(c, 15, 12, 1.5, 3 + f, r.shine);
            break;
        case 2:
            // The beam is 4 pixels thick when weak and 6 when strong, centred on rows 11 to 12.
            FillRect(c, 0, 10 - static_cast<int>(grow / 2), 24, 4 + static_cast<int>(grow), r.mid);
            FillRect(c, 0, 11, 24, 2, r.shine);
            // The white flash moves 8 pixels per frame, to x 0, 8 and 16.
            FillRect(c, f * 8, 9, 3, 6, kWhite);
            break;
        case 3:
            ShadedEllipse(c, 12, 12, 6 + grow, 6 + grow, r);
            Line(c, 9 + f, 8, 12, 12, 1, r.dark);
            break;
        default:
            FillStar(c, 12, 12, 7 + grow, 3 + grow * 0.5, f * kPi / 7.5, r.mid);
            FillCircle(c, 12, 12, 2, kWhite);
            break;
    }
}

// Enemy bullets: a row per look, four size classes of three frames each.
void EnemyBullet(Canvas& c, int i) {
    static constexpr Colour kLooks[] = {0xF05080, 0x5088F8, 0x60E060, 0xC060F0};
    // Row i / 12 is the look, (i % 12) / 3 is the size class from 0 to 3, and i % 3 is the frame.
    int look = i / 12, size = (i % 12) / 3, f = i % 3;
    Ramp r = MakeRamp(kLooks[look]);
    // The radius is 3.5, 6, 8.5 and 11 for size classes 0 to 3.
    double rad = 3.5 + size * 2.5;
    // On frame 1 only the dark rim grows by a pixel, which makes the pulse.
    FillCircle(c, 12, 12, rad + (f == 1 ? 1 : 0), r.dark);
    FillCircle(c, 12, 12, rad - 0.5, r.mid);
    FillCircle(c, 11, 11, rad * 0.55, r.light);
    FillCircle(c, 11, 11, rad * 0.25, kWhite);
}

// The shield is added to the picture, so it glows on black.
void Shield(Canvas& c, int i) {
    // The radius is 26, 31 and 36 for the three frames, around the centre of the 80-pixel cell.
    double rad = 26 + i * 5;
    // Three rings step inward 3 pixels each, and each one is shaded darker than the last.
    for (int k = 0; k < 3; ++k) Ring(c, 40, 40, rad - k * 3, rad - k * 3 - 1.5, Shade(0x40A0F0, -0.2 - 0.25 * k));
    Ring(c, 40, 40, rad, rad - 1, 0xA0E0FF);
    for (int k = 0; k < 6; ++k) {
        // Six glows sit 60° apart on the outer ring, and the whole set turns 0.3 radians per
        // frame.
        double a = k * kPi / 3 + i * 0.3;
        AddGlow(c, 40 + std::cos(a) * rad, 40 + std::sin(a) * rad, 4, 0x80C0FF, 1.0);
    }
}

}  // namespace

// Each sheet shape reads as columns, rows, cell count, cell width and cell height. A failed save
// adds one, and any failure makes the result 1 without stopping the later sheets.
int GenerateItemPictures(const std::string& dataDir) {
    int failures = 0;
    // Sixteen columns by three rows give 48 slots, of which the 36 icons fill the first.
    failures += SavePicture(dataDir, "st_itemicon.png", PaintSheet({16, 3, 36, 32, 32}, kKey, true, ItemIcon)) != 0;
    failures += SavePicture(dataDir, "pat_item.png", PaintSheet({6, 7, 42, 32, 32}, kKey, true, Pickup)) != 0;
    failures += SavePicture(dataDir, "chip_itembox.png", PaintSheet({4, 1, 4, 32, 32}, kKey, true, ItemBox)) != 0;
    failures += SavePicture(dataDir, "chip_cube.png", PaintSheet({6, 2, 12, 32, 32}, kKey, true, Cube)) != 0;
    failures += SavePicture(dataDir, "pat_bullet01.png", PaintSheet({6, 5, 30, 24, 24}, kKey, true, PlayerShot)) != 0;
    failures += SavePicture(dataDir, "pat_bullet02.png", PaintSheet({12, 4, 48, 24, 24}, kKey, true, EnemyBullet)) != 0;
    failures += SavePicture(dataDir, "pat_shield.png", PaintSheet({3, 1, 3, 80, 80}, kBlack, false, Shield)) != 0;
    return failures == 0 ? 0 : 1;
}
