// Enemy sheets: one row of cells per variant, each kind drawn by its own routine from a
// phase of its animation so that the game's animation steps show a walk, a flap or a pulse.
#include <algorithm>
#include <cmath>

#include "common/pi.h"
#include "palette.h"
#include "sheet.h"

namespace {

// Each kind picks one drawing routine in DrawEnemyCell and one entry in kShapes. A new kind needs
// both, or ShapeOf falls back to the first entry and the switch draws nothing.
enum class Kind { Slime, SlimeBoss, Bee, Skeleton, Wisp, WispBoss, Mushroom, Monolith, Witch, WitchWarp,
                  Snake, Fireball, CatBat, Rat, Bat, DragonHead, Invisible, Shower };

// Cells per sheet, which are laid out in a single row, and each cell's width and height in pixels.
struct KindShape {
    Kind kind;
    int cells;
    int width;
    int height;
};

// Each cell count matches the frames its routine walks through. Slimes index a five-entry table by
// f % 5. The Monolith's sin(f * pi / 3) spans a whole cycle over six cells. DragonHead's 9 cells
// run f / 8 from 0 to 1. Shower cells are 160 tall to hold the stream drawn down to y 156.
constexpr KindShape kShapes[] = {
    {Kind::Slime, 5, 64, 64},     {Kind::SlimeBoss, 5, 64, 64}, {Kind::Bee, 2, 32, 32},       {Kind::Skeleton, 5, 64, 64},
    {Kind::Wisp, 2, 64, 64},      {Kind::WispBoss, 3, 64, 64},  {Kind::Mushroom, 5, 64, 64},  {Kind::Monolith, 6, 64, 64},
    {Kind::Witch, 5, 64, 64},     {Kind::WitchWarp, 4, 64, 64}, {Kind::Snake, 3, 64, 64},     {Kind::Fireball, 4, 32, 32},
    {Kind::CatBat, 5, 64, 64},    {Kind::Rat, 5, 64, 64},       {Kind::Bat, 3, 32, 32},       {Kind::DragonHead, 9, 64, 64},
    {Kind::Invisible, 1, 32, 32}, {Kind::Shower, 3, 32, 160},
};

// One output picture: its file name, the kind drawn in every cell, and the colour passed to that
// kind's routine as col.
struct EnemySheet {
    const char* file;
    Kind kind;
    Colour colour;
};

// One entry per saved file, written in this order. Many entries share a kind and differ only in
// colour, and the routines react to some colours specifically, such as white skeletons, black bees
// and red fireballs.
constexpr EnemySheet kSheets[] = {
    {"enemy_スライム_青.png", Kind::Slime, hue::kBlue},
    {"enemy_スライム_緑.png", Kind::Slime, hue::kGreen},
    {"enemy_スライム_赤.png", Kind::Slime, hue::kRed},
    {"enemy_スライム_金.png", Kind::Slime, hue::kGold},
    {"enemy_スライムボス.png", Kind::SlimeBoss, 0xE05898},
    {"enemy_スライム_黒.png", Kind::Slime, hue::kBlack},
    {"enemy_スライム_紫.png", Kind::Slime, hue::kPurple},
    {"enemy_ビー_黄.png", Kind::Bee, hue::kYellow},
    {"enemy_ビー_青.png", Kind::Bee, hue::kBlue},
    {"enemy_ビー_赤.png", Kind::Bee, hue::kRed},
    {"enemy_ビー_黒.png", Kind::Bee, hue::kBlack},
    {"enemy_スケルトン_白.png", Kind::Skeleton, hue::kWhite},
    {"enemy_スケルトン_青.png", Kind::Skeleton, hue::kBlue},
    {"enemy_スケルトン_赤.png", Kind::Skeleton, hue::kRed},
    {"enemy_ウィスプ_緑.png", Kind::Wisp, hue::kGreen},
    {"enemy_ウィスプ_赤.png", Kind::Wisp, hue::kRed},
    {"enemy_ウィスプ_青.png", Kind::Wisp, hue::kBlue},
    {"enemy_ウィスプボス.png", Kind::WispBoss, 0xA050F0},
    {"enemy_きのこ_茶.png", Kind::Mushroom, hue::kBrown},
    {"enemy_きのこ_青.png", Kind::Mushroom, hue::kBlue},
    {"enemy_きのこ_緑.png", Kind::Mushroom, hue::kGreen},
    {"enemy_モノリス_赤.png", Kind::Monolith, hue::kRed},
    {"enemy_モノリス_緑.png", Kind::Monolith, hue::kGreen},
    {"enemy_モノリス_青.png", Kind::Monolith, hue::kBlue},
    {"enemy_ウィッチ_白.png", Kind::Witch, hue::kWhite},
    {"enemy_ウィッチワープ_白.png", Kind::WitchWarp, hue::kWhite},
    {"enemy_スネーク_青.png", Kind::Snake, hue::kBlue},
    {"enemy_スネーク_茶.png", Kind::Snake, hue::kBrown},
    {"enemy_スネーク_紫.png", Kind::Snake, hue::kPurple},
    {"enemy_火の玉_赤.png", Kind::Fireball, hue::kRed},
    {"enemy_火の玉_緑.png", Kind::Fireball, hue::kGreen},
    {"enemy_火の玉_青.png", Kind::Fireball, hue::kBlue},
    {"enemy_キャットバット_茶.png", Kind::CatBat, hue::kBrown},
    {"enemy_ラット_茶.png", Kind::Rat, hue::kBrown},
    {"enemy_ラット_紫.png", Kind::Rat, hue::kPurple},
    {"enemy_ラット_青.png", Kind::Rat, hue::kBlue},
    {"enemy_バット_灰.png", Kind::Bat, hue::kGrey},
    {"enemy_バット_青.png", Kind::Bat, hue::kBlue},
    {"enemy_バット_茶.png", Kind::Bat, hue::kBrown},
    {"enemy_ドラゴンヘッド.png", Kind::DragonHead, 0xC83C32},
    {"enemy_透明.png", Kind::Invisible, 0xC8D8F0},
    {"enemy_シャワー.png", Kind::Shower, 0x78C8F0},
};

// An eye looking right: white with a dark pupil towards the front.
void Eye(Canvas& c, double x, double y, double r) {
    // The pupil sits 0.35 r right of centre with radius 0.6 r, so it covers the white's front. For
    // r 3.6 that is a 2.16 pupil shifted 1.26 pixels.
    FillCircle(c, x, y, r, hue::kEyeWhite);
    FillCircle(c, x + r * 0.35, y, r * 0.6, hue::kDarkEye);
    // The glint is truncated to a whole pixel 0.4 r above the centre, which lands it on the
    // pupil's upper edge.
    c.Set(static_cast<int>(x), static_cast<int>(y - r * 0.4), kWhite);
}

// ---- slimes ----
void DrawSlimeBody(Canvas& c, int f, Colour col, bool king) {
    // The five entries step the squash evenly from 0 to 1, and f % 5 keeps any frame number inside
    // the table.
    static constexpr double kSquash[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    double s = kSquash[f % 5];
    // Squashing widens and flattens the body together. At s 0 the radii are 21 by 22, and at s 1
    // they are 27 by 16, so the slime spreads sideways as it sinks.
    double rx = 21 + 6 * s, ry = 22 - 6 * s;
    // The centre sits 0.85 ry above the cell's bottom, so the ellipse runs 0.15 ry past row 64 and
    // its base looks flattened on the floor. For ry 22, cy is 45.3 and the bottom is 67.3.
    double cx = 32, cy = 64 - ry * 0.85;
    Ramp r = MakeRamp(col);
    // ShadedEllipse gets !king as its last argument, so the boss draws its body with that option
    // turned off.
    ShadedEllipse(c, cx, cy, rx, ry, r, !king);
    // A dark strip on rows 62 and 63, centred on the body and half as wide as it, from cx - rx / 2
    // with width rx.
    FillRect(c, static_cast<int>(cx - rx * 0.5), 62, static_cast<int>(rx), 2, r.dark);
    FillEllipse(c, cx - rx * 0.45, cy - ry * 0.45, 3.5, 2.5, r.shine);
    // The small slime stops after its two eyes and mouth. Only the king continues to the larger
    // face below.
    if (!king) {
        Eye(c, cx + 5, cy - ry * 0.15, 3.6);
        Eye(c, cx + 14, cy - ry * 0.15, 3.6);
        Line(c, cx + 7, cy + ry * 0.3, cx + 13, cy + ry * 0.3, 1, r.dark);
        return;
    }
    // The king is seen four times as large: a bigger face with fangs reads from across the room.
    Eye(c, cx + 3, cy - ry * 0.2, 5);
    // The king's mouth and both fangs are placed from the same line, cy + 0.38 ry, so they squash
    // with the body.
    Eye(c, cx + 16, cy - ry * 0.2, 5);
    FillEllipse(c, cx + 10, cy + ry * 0.38, 8, 3.5, 0x501028);
    FillTriangle(c, cx + 4, cy + ry * 0.38 - 3, cx + 8, cy + ry * 0.38 - 3, cx + 6, cy + ry * 0.38 + 2, kWhite);
    FillTriangle(c, cx + 12, cy + ry * 0.38 - 3, cx + 16, cy + ry * 0.38 - 3, cx + 14, cy + ry * 0.38 + 2, kWhite);
}

// A thin wrapper that lets DrawEnemyCell call every kind with the same three arguments.
void DrawSlime(Canvas& c, int f, Colour col) { DrawSlimeBody(c, f, col, false); }

void DrawSlimeBoss(Canvas& c, int f, Colour col) {
    // Drawn at one quarter size: broad shapes that survive the 4x nearest-neighbour scale.
    static constexpr double kSquash[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    // This repeats DrawSlimeBody's table and formula, so ry here equals the body's ry. If the two
    // drift apart, the crown and brows come loose from the body.
    double s = kSquash[f % 5];
    double ry = 22 - 6 * s;
    DrawSlimeBody(c, f, col, true);
    // cy - ry is the top of the body ellipse. For s 0, that is 45.3 - 22, which gives 23.3.
    double top = 64 - ry * 0.85 - ry;
    // This is built from the same cy as the body, so the brows rise and fall with each squash
    // step.
    double eyeY = 64 - ry * 0.85 - ry * 0.15;
    Line(c, 30, eyeY - 10, 39, eyeY - 6, 2, hue::kDarkEye);  // a frown: the king is not pleased
    Line(c, 44, eyeY - 6, 53, eyeY - 10, 2, hue::kDarkEye);
    Colour gold = hue::kGold;
    // The crown's flat base is at top + 2, and its five points alternate up and down. The middle
    // peak, at top - 12, is the highest, and its span of x 20 to 44 is centred on the body's x of
    // 32.
    FillPolygon(c, {20, top + 2, 20, top - 9, 25, top - 4, 32, top - 12, 39, top - 4, 44, top - 9, 44, top + 2}, gold);
    // A darker band along the crown's base, starting at its bottom edge.
    FillRect(c, 20, static_cast<int>(top), 25, 3, Shade(gold, -0.3));
    // The jewel sits on the band at the crown's centre.
    FillCircle(c, 32, top - 3, 2, hue::kRed);
}

// ---- flyers ----
void DrawBee(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    Colour wing = 0xD8ECFF;
    // Cell 0 draws the wings raised and every other cell draws them lowered. With two cells, the
    // result is a flap.
    if (f == 0) {
        FillEllipse(c, 12, 7, 5, 6, wing);
        FillEllipse(c, 18, 6, 4, 5, Shade(wing, -0.1));
    } else {
        FillEllipse(c, 9, 12, 6, 3, wing);
        FillEllipse(c, 15, 11, 5, 3, Shade(wing, -0.1));
    }
    ShadedEllipse(c, 14, 18, 9, 7, r);
    // The stripes are near black, except on a black bee, where they turn yellow so they still
    // show.
    Colour stripe = (col == hue::kBlack) ? hue::kYellow : 0x282028;
    for (int x : {10, 15}) FillRect(c, x, 12, 2, 13, stripe);
    // The stinger points left, opposite the head at x 24, which matches the eyes looking right.
    FillTriangle(c, 2, 18, 7, 16, 7, 20, 0x282028);
    FillCircle(c, 24, 16, 5, 0x302838);
    Eye(c, 25.5, 15, 2);
    // A single antenna rising from the head.
    Line(c, 24, 11, 27, 5, 1, 0x302838);
}

void DrawBat(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    // Wing tip heights for the up, level and down poses, cycled through by f % 3.
    static constexpr double kTipY[] = {2, 13, 24};
    double tip = kTipY[f % 3];
    // side mirrors each wing about x 16. The polygon runs from the shoulder to the tip, then back
    // along the membrane's lower edge to the hip.
    for (int side : {-1, 1}) {
        // leading edge from the shoulder to the tip, trailing edge a membrane's width below it
        FillPolygon(c, {16.0 + side * 3, 12, 16.0 + side * 15, tip, 16.0 + side * 14, tip + 7, 16.0 + side * 9, (tip + 21) / 2 + 3,
                        16.0 + side * 4, 21},
                    r.dark);
        Line(c, 16 + side * 3, 12, 16 + side * 15, tip, 1, r.light);
        // An inner rib that ends halfway between the tip's height and the body at y 21.
        Line(c, 16 + side * 6, 15, 16 + side * 10, (tip + 21) / 2 + 2, 1, r.mid);
    }
    // The body is drawn after the wings so it covers their roots, and the ears and face go on top
    // of it.
    ShadedEllipse(c, 16, 17, 6, 6, r);
    FillTriangle(c, 11, 13, 12, 6, 15, 12, r.mid);
    FillTriangle(c, 17, 12, 20, 6, 21, 13, r.mid);
    // Two red eye pixels, then two white fang pixels below them.
    c.Set(14, 16, 0xFF3030);
    c.Set(18, 16, 0xFF3030);
    c.Set(15, 20, kWhite);
    c.Set(17, 20, kWhite);
}

void DrawFireball(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    // a red fire burns yellow inside; the other colours burn pale
    Colour inner = col == hue::kRed ? Mix(r.light, 0xFFE060, 0.6) : Mix(r.light, kWhite, 0.3);
    // Three flame tongues trail left at y 10, 16 and 22, each waving 2 pixels with phase f * pi /
    // 2, so the four cells make one cycle.
    for (int k = 0; k < 3; ++k) {
        double y = 10 + k * 6 + std::sin(f * kPi / 2 + k * 2.1) * 2;
        // The tail start is 1, 3, 5 or 7, offset per tongue so the tongues flicker out of step. At
        // f 0, tongue 0 starts at 1, tongue 1 at 7 and tongue 2 at 5.
        double tail = 1 + ((f + k * 3) % 4) * 2;
        FillTriangle(c, tail, y, 19, y - 5, 19, y + 5, r.mid);
        // The inner tongue starts 6 pixels further right and is half as tall, so the core stays
        // inside the outer flame.
        FillTriangle(c, tail + 6, y, 19, y - 2.5, 19, y + 2.5, inner);
    }
    // Three circles, each smaller, brighter and nudged up and right, form the head's hot core.
    FillCircle(c, 21, 16, 9, r.mid);
    FillCircle(c, 22, 15.5, 6, inner);
    FillCircle(c, 23, 15, 3, Mix(inner, kWhite, 0.7));
}

// ---- walkers ----
void DrawSkeleton(Canvas& c, int f, Colour col) {
    // A white variant uses plain bone. Any other variant mixes the bone 55% toward its own colour.
    Colour bone = (col == hue::kWhite) ? hue::kBone : Mix(hue::kBone, col, 0.55);
    Ramp r = MakeRamp(bone);
    // Over cells 0 to 4, swing is -1, -0.5, 0, 0.5 and 1.
    double swing = (f % 5) / 2.0 - 1.0;  // -1 .. 1 over the walk
    // bob is 1 in cells 1 to 3, where |swing| is below 0.6, so the whole upper body moves down one
    // pixel there.
    double bob = std::fabs(swing) < 0.6 ? 1 : 0;
    // legs, far one first
    Line(c, 30, 42 + bob, 30 - 9 * swing, 53, 3, r.dark);
    Line(c, 30 - 9 * swing, 53, 30 - 11 * swing, 62, 3, r.dark);
    Line(c, 33, 42 + bob, 33 + 9 * swing, 53, 3, r.mid);
    Line(c, 33 + 9 * swing, 53, 35 + 11 * swing, 62, 3, r.mid);
    // The foot is drawn only for the near leg, at the end of its shin.
    FillRect(c, static_cast<int>(35 + 11 * swing) - 2, 61, 7, 3, r.light);
    // torso
    Line(c, 31, 18 + bob, 31, 42 + bob, 3, r.mid);
    // Three ribs cross the spine 5 pixels apart, and only the top one is light.
    for (int i = 0; i < 3; ++i) Line(c, 24, 24 + 5 * i + bob, 38, 24 + 5 * i + bob, 2, i == 0 ? r.light : r.mid);
    FillEllipse(c, 31.5, 43 + bob, 7, 3, r.mid);
    // back arm, then skull, then the front arm with its club
    Line(c, 29, 22 + bob, 29 + 8 * swing, 36 + bob, 2, r.dark);
    ShadedEllipse(c, 34, 11 + bob, 9, 9, r);
    // A jaw block under the skull, moved by the same bob so the head stays together.
    FillRect(c, 31, 18 + static_cast<int>(bob), 9, 4, r.mid);
    FillCircle(c, 33.5, 10 + bob, 2.2, hue::kDarkEye);
    FillCircle(c, 39.5, 10 + bob, 2, hue::kDarkEye);
    FillTriangle(c, 36, 15 + bob, 38, 15 + bob, 37, 12.5 + bob, r.dark);
    // A single glint pixel in the left socket. It is red on the white skeleton and white on the
    // others.
    c.Set(33, static_cast<int>(10 + bob), col == hue::kWhite ? 0xFF4040 : kWhite);
    // The teeth are every other pixel from x 33 to 39 along the jaw row.
    for (int x = 33; x <= 40; x += 2) c.Set(x, static_cast<int>(19 + bob), r.dark);
    double hx = 36 - 8 * swing, hy = 36 + bob;
    Line(c, 34, 22 + bob, hx, hy, 2, r.light);
    // The brown club runs from the hand 12 right and 14 up.
    Line(c, hx, hy, hx + 12, hy - 14, 3, 0x8C6440);
    // scarf in the variant's colour: the colour reads even on pale bones
    FillRect(c, 26, 18 + static_cast<int>(bob), 12, 3, Shade(col, -0.1));
    // The scarf's loose end moves with swing, so it flutters as the skeleton walks.
    FillTriangle(c, 26, 19 + bob, 19, 26 + bob - swing * 2, 27, 22 + bob, Shade(col, -0.25));
}

void DrawMushroom(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    // step runs from -1 to 1 like the skeleton's swing. bob is 0, 1, 2, 1 and 0 over the cells, so
    // the body dips lowest in the middle.
    double step = (f % 5) / 2.0 - 1.0;
    double bob = (f % 5 == 2) ? 2 : ((f % 5 == 1 || f % 5 == 3) ? 1 : 0);
    Colour stem = 0xF0E0C0;
    // the feet step out from under the body, the far one lifting while the near one plants
    FillEllipse(c, 30 - 9 * step, 60 - std::max(0.0, -step) * 3, 7, 3.5, Shade(stem, -0.4));
    FillEllipse(c, 34 + 9 * step, 60 - std::max(0.0, step) * 3, 7, 3.5, Shade(stem, -0.2));
    // The body uses a ramp built from the fixed stem colour. Only the cap takes the variant's
    // colour.
    ShadedEllipse(c, 32, 42 + bob, 14, 14, MakeRamp(stem));
    Eye(c, 36, 42 + bob, 3);
    Eye(c, 43, 42 + bob, 3);
    Line(c, 37, 50 + bob, 42, 50 + bob, 1, 0x704030);
    // cap: upper half of an ellipse with light spots
    Canvas cap(64, 64, kKey);
    ShadedEllipse(cap, 32, 28 + bob, 28, 22, r);
    // Every row from 30 + bob down is reset to kKey. This keeps only the part of the ellipse above
    // 2 pixels below its centre.
    for (int y = static_cast<int>(30 + bob); y < 64; ++y) FillRect(cap, 0, y, 64, 1, kKey);
    // A dark rim along the cap's cut edge.
    FillRect(cap, 6, static_cast<int>(29 + bob), 52, 2, r.dark);
    // The spots are offset by the same bob, so they ride with the cap.
    for (auto [x, y, rad] : {std::tuple{20.0, 16.0, 4.0}, {36.0, 12.0, 5.0}, {48.0, 21.0, 3.5}, {28.0, 24.0, 3.0}}) {
        FillCircle(cap, x, y + bob, rad, 0xF8F4EC);
    }
    // The cap goes on last, over the stem, eyes and mouth already on c.
    BlitKeyed(c, cap, 0, 0);
}

void DrawRat(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    // The stride runs 0, 0.5, 1, -0.5 and -1. It jumps from 1 to -0.5 between cells 2 and 3, and
    // from -1 back to 0 when the cycle wraps.
    static constexpr double kStride[] = {0.0, 0.5, 1.0, -0.5, -1.0};
    double s = kStride[f % 5];
    // bob is 1 only at full stride, in cells 2 and 4.
    double bob = std::fabs(s) > 0.7 ? 1 : 0;
    // tail curling behind
    for (int i = 0; i < 14; ++i) {
        double t = i / 13.0;
        FillCircle(c, 20 - 14 * t, 50 - 20 * t * t + std::sin(t * 4 + s) * 3, 2 - t, 0xE8A8A0);
    }
    Line(c, 28, 48 + bob, 28 - 8 * s, 63, 4, r.dark);
    Line(c, 33, 48 + bob, 33 + 8 * s, 63, 4, r.mid);
    ShadedEllipse(c, 31, 38 + bob, 12, 15, r);
    // A lighter belly patch on the front of the body.
    FillEllipse(c, 35, 40 + bob, 6, 10, Shade(col, 0.45));
    // The arm reaches forward, and its pink paw moves opposite to s.
    Line(c, 34, 30 + bob, 44 - 4 * s, 38 + bob, 3, r.mid);
    FillCircle(c, 44 - 4 * s, 38 + bob, 2.5, 0xE8A8A0);
    // head with the snout forward
    ShadedEllipse(c, 36, 16 + bob, 10, 9, r);
    FillEllipse(c, 45, 19 + bob, 6, 4, r.light);
    FillCircle(c, 50, 19 + bob, 2, 0xE87890);
    // An ear, as a mid-tone circle with a pink inner circle.
    FillCircle(c, 30, 6 + bob, 5, r.mid);
    FillCircle(c, 30, 6 + bob, 3, 0xE8A8A0);
    // A red eye with a white glint pixel above its centre.
    FillCircle(c, 40, 14 + bob, 2.4, 0xD82020);
    c.Set(40, static_cast<int>(13 + bob), kWhite);
    Line(c, 46, 22 + bob, 53, 24 + bob, 1, r.dark);
}

void DrawSnake(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    // phase is 0, pi / 2 and pi over the three cells.
    double phase = f * kPi / 2;
    // body along the ground from the tail to the raised neck
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        double x = 6 + 34 * t;
        double y = 56 + std::sin(t * 2 * kPi + phase) * 4;
        FillCircle(c, x, y, 2 + 5 * t, (i % 6 < 3) ? r.mid : r.light);
    }
    // The neck rises 34 pixels from (40, 56), bowing right by up to 6. Its radius tapers from 7 to
    // 6, so it meets the body's end radius of 7.
    for (int i = 0; i <= 20; ++i) {
        double t = i / 20.0;
        double x = 40 + 6 * std::sin(t * kPi * 0.8) + std::sin(phase) * t * 2;
        double y = 56 - 34 * t;
        FillCircle(c, x, y, 7 - t, (i % 6 < 3) ? r.mid : r.light);
    }
    // The head sways by sin(phase), which puts it 2 pixels right in cell 1 and back at 46 in cells
    // 0 and 2.
    double hx = 46 + std::sin(phase) * 2, hy = 20;
    ShadedEllipse(c, hx, hy, 10, 7, r);
    FillEllipse(c, hx + 2, hy + 3, 7, 3, Shade(col, 0.5));
    // A yellow eye with a single dark pupil pixel.
    FillCircle(c, hx + 3, hy - 3, 2.2, 0xF0D040);
    c.Set(static_cast<int>(hx + 4), static_cast<int>(hy - 3), hue::kDarkEye);
    // Only cell 1 shows the forked red tongue, drawn forward from the snout.
    if (f == 1) {
        Line(c, hx + 9, hy + 2, hx + 16, hy + 3, 1, 0xE02040);
        Line(c, hx + 16, hy + 3, hx + 18, hy + 1, 1, 0xE02040);
        Line(c, hx + 16, hy + 3, hx + 18, hy + 5, 1, 0xE02040);
    }
}

// ---- spirits and casters ----
void Flame(Canvas& c, double cx, double cy, double rad, double tipX, double tipY, Colour col) {
    // Each layer is lighter and smaller than the last. The outer triangle reaches the tip, the
    // light triangle reaches halfway to it, and the circles form the round base and its core.
    Ramp r = MakeRamp(col);
    FillTriangle(c, cx - rad * 0.95, cy - rad * 0.2, cx + rad * 0.95, cy - rad * 0.2, tipX, tipY, r.mid);
    FillCircle(c, cx, cy, rad, r.mid);
    FillTriangle(c, cx - rad * 0.6, cy - rad * 0.1, cx + rad * 0.6, cy - rad * 0.1, (tipX + cx) / 2, (tipY + cy) / 2, r.light);
    FillCircle(c, cx, cy + rad * 0.1, rad * 0.66, r.light);
    FillCircle(c, cx + 1, cy + rad * 0.2, rad * 0.38, Mix(r.shine, kWhite, 0.6));
}

void DrawWisp(Canvas& c, int f, Colour col) {
    // sway is -5 in cell 0 and 5 in every other cell, so the two cells lean the flame each way.
    double sway = f == 0 ? -5 : 5;
    Ramp r = MakeRamp(col);
    // The two side flames tilt against the main tip's sway and move 3 pixels with f.
    FillTriangle(c, 18, 38, 8 + sway * 0.5, 20 - f * 3, 26, 30, r.mid);
    FillTriangle(c, 46, 40, 58 - sway * 0.5, 26 + f * 3, 40, 30, r.mid);
    // The main tip leans 5 pixels left or right and drops 3 pixels in cell 1.
    Flame(c, 32, 38, 17, 32 + sway, 3 + f * 3, col);
    FillEllipse(c, 33, 38, 2.5, 3.5, hue::kDarkEye);
    FillEllipse(c, 42, 38, 2.5, 3.5, hue::kDarkEye);
    c.Set(33, 36, kWhite);
    c.Set(42, 36, kWhite);
    // The mouth is 1 pixel taller in cell 1.
    FillEllipse(c, 38, 46, 3, 1.5 + f, hue::kDarkEye);
}

void DrawWispBoss(Canvas& c, int f, Colour col) {
    // The main tip's x is 28, 32 and 36 for cells 0 to 2.
    Flame(c, 32, 36, 19, 32 + (f - 1) * 4, 3, col);
    // The left horn's tip lowers with f while the right one rises, so they alternate.
    FillTriangle(c, 15, 30, 9, 10 + f * 3, 22, 24, MakeRamp(col).mid);
    FillTriangle(c, 49, 30, 55, 10 + (2 - f) * 3, 42, 24, MakeRamp(col).mid);
    FillPolygon(c, {24, 30, 31, 33, 30, 37, 24, 35}, hue::kDarkEye);
    FillPolygon(c, {40, 30, 47, 30, 47, 35, 41, 37}, hue::kDarkEye);
    FillEllipse(c, 35, 45, 6, 2 + f, hue::kDarkEye);
    // Four pale orbs circle on an ellipse 27 wide and 23 tall, turned 30 degrees further in each
    // cell.
    for (int k = 0; k < 4; ++k) {
        double a = k * kPi / 2 + f * kPi / 6;
        FillCircle(c, 32 + std::cos(a) * 27, 36 + std::sin(a) * 23, 3.5, Mix(col, kWhite, 0.5));
    }
}

void DrawMonolith(Canvas& c, int f, Colour col) {
    // The stone ramp is fixed, and the variant's colour tints only the glowing eyes, rune and
    // mouth.
    Ramp stone = MakeRamp(0x7C7888);
    // A trapezoid widening toward the ground, with a light left face, a dark right face and a
    // shining top edge.
    FillPolygon(c, {16, 2, 48, 2, 54, 63, 10, 63}, stone.mid);
    FillPolygon(c, {16, 2, 24, 2, 20, 63, 10, 63}, stone.light);
    FillPolygon(c, {44, 2, 48, 2, 54, 63, 46, 63}, stone.dark);
    FillRect(c, 16, 2, 32, 3, stone.shine);
    Line(c, 30, 46, 34, 53, 1, stone.dark);
    Line(c, 34, 53, 32, 60, 1, stone.dark);
    // A carved face whose eyes and rune glow brighter and dimmer over the six cells.
    double pulse = 0.5 + 0.5 * std::sin(f * kPi / 3);
    Ramp glow = MakeRamp(col);
    Colour lit = Mix(glow.mid, glow.shine, pulse);
    FillPolygon(c, {20, 16, 29, 18, 28, 21, 20, 20}, hue::kDarkEye);
    FillPolygon(c, {44, 16, 35, 18, 36, 21, 44, 20}, hue::kDarkEye);
    FillRect(c, 22, 18, 5, 2, lit);
    FillRect(c, 37, 18, 5, 2, lit);
    // Four rays around the rune, turned 15 degrees further in each cell, with their brightness
    // following pulse.
    for (int k = 0; k < 4; ++k) {
        double a = k * kPi / 2 + f * kPi / 12;
        Line(c, 32 + std::cos(a) * 6, 34 + std::sin(a) * 6, 32 + std::cos(a) * 10, 34 + std::sin(a) * 10, 2, Mix(glow.dark, glow.light, pulse));
    }
    FillCircle(c, 32, 34, 4.5, glow.dark);
    FillCircle(c, 32, 34, 3 + pulse, lit);
    FillCircle(c, 31.5, 33.5, 1.2, kWhite);
    // The mouth bar shifts from dark stone toward the glow, by at most 60% at full pulse.
    FillRect(c, 24, 44, 16, 2, Mix(stone.dark, glow.mid, pulse * 0.6));
}

void DrawWitch(Canvas& c, int f, Colour robe) {
    // phase covers a whole turn over the five cells, so the bob and the hem wave loop seamlessly.
    double phase = f * 2 * kPi / 5;
    double bob = std::sin(phase) * 1.5;
    Ramp r = MakeRamp(robe);
    Colour trim = 0x7048B0;
    Colour hat = 0x4A3080;
    // cape behind, flowing back
    FillPolygon(c, {26, 18 + bob, 14, 50 + std::sin(phase) * 4, 20, 58 + bob, 30, 30 + bob}, Shade(trim, -0.2));
    // robe with a waving hem
    std::vector<double> hem = {26, 20 + bob, 38, 20 + bob};
    // Seven hem points run left from x 44 to 20 in steps of 4, with the first pushed out to 48.
    // Each y waves by sin(phase + 1.3 i), so the hem ripples along its length.
    for (int i = 0; i <= 6; ++i) {
        double x = 44 - i * 4;
        hem.push_back(x + (i == 0 ? 4 : 0));
        hem.push_back(60 + bob + std::sin(phase + i * 1.3) * 2.5);
    }
    FillPolygon(c, hem, r.mid);
    // A light front panel from the chest flaring down to the hem.
    FillPolygon(c, {32, 22 + bob, 38, 20 + bob, 46, 60 + bob, 38, 60 + bob}, r.light);
    FillRect(c, 22, static_cast<int>(57 + bob), 24, 2, trim);
    FillRect(c, 27, static_cast<int>(34 + bob), 14, 3, trim);
    // head, hair and hat
    FillPolygon(c, {24, 10 + bob, 32, 8 + bob, 30, 20 + bob, 22 + std::sin(phase) * 2, 34 + bob, 18 + std::sin(phase) * 2, 30 + bob},
                0xE8D080);
    // The hair is a circle behind the face, drawn after the loose hair polygon.
    FillCircle(c, 31, 14 + bob, 7, 0xE8D080);
    FillCircle(c, 34, 15 + bob, 5.5, hue::kSkin);
    // A dark eye with a white glint pixel at its top, and a single mouth pixel below.
    FillRect(c, 36, static_cast<int>(13 + bob), 2, 3, hue::kDarkEye);
    c.Set(36, static_cast<int>(13 + bob), kWhite);
    c.Set(38, static_cast<int>(18 + bob), 0xD07070);
    // The brim is drawn first and then the cone, whose tip sways with sin(phase). The trim band
    // covers the join.
    FillPolygon(c, {18, 10 + bob, 44, 10 + bob, 40, 7 + bob, 22, 7 + bob}, hat);
    FillPolygon(c, {24, 8 + bob, 38, 8 + bob, 22, -2 + bob + std::sin(phase) * 2}, hat);
    FillRect(c, 24, static_cast<int>(6 + bob), 15, 2, trim);
    // staff with a glowing orb in front
    Line(c, 46, 16 + bob, 42, 54 + bob, 2, 0x8C6440);
    Line(c, 36, 26 + bob, 44, 30 + bob, 3, r.light);
    FillCircle(c, 46.5, 13 + bob, 4, 0xB080FF);
    FillCircle(c, 45.5, 12 + bob, 1.8, kWhite);
}

void DrawWitchWarp(Canvas& c, int f, Colour robe) {
    // Cell 0 is nearly the witch, cell 3 only sparkles: the game plays them for her coming and going.
    Canvas witch(64, 64, kKey);
    DrawWitch(witch, 0, robe);
    // keep is 0.8, 0.55, 0.3 and 0.05 for cells 0 to 3, so fewer blocks survive in each cell.
    double keep = 0.8 - 0.25 * f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Colour p = witch.Get(x, y);
            // Background pixels are skipped, so only the witch's own pixels can appear.
            if (p == kKey) continue;
            // Halving the coordinates makes each 2 by 2 block share a single Hash2 value, so whole
            // blocks drop out together. Surviving pixels are tinted toward lavender by 20% up to
            // 80%.
            if (Hash2(x / 2, y / 2, 7) < keep) c.Set(x, y, Mix(p, 0xE0D0FF, 0.2 + 0.2 * f));
        }
    }
    // The seed depends on f, so each cell gets its own repeatable sparkle layout.
    Rng rng(40 + f);
    // There are 6, 9, 12 and then 15 sparkles, each a five-pixel plus, alternating between two
    // colours.
    for (int k = 0; k < 6 + 3 * f; ++k) {
        int x = rng.Range(10, 54), y = rng.Range(2, 60);
        Colour s = (k % 2) ? 0xF0E8FF : 0xB898FF;
        FillRect(c, x - 2, y, 5, 1, s);
        FillRect(c, x, y - 2, 1, 5, s);
    }
}

// ---- bosses ----
void DrawCatBat(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    Ramp wing = MakeRamp(Shade(col, -0.35));
    // The wing tip's y is 8, 17, 26, 35 and 44, lowering through the five cells.
    double tipY = 8 + (f % 5) * 9;
    for (int side : {-1, 1}) {
        // ox is the wing's root beside the body, and tx is its tip at x 1 or 63.
        double ox = 32 + side * 10, tx = 32 + side * 31;
        FillPolygon(c, {ox, 30, tx, tipY, 32.0 + side * 28, tipY + 16, 32.0 + side * 22, 44, 32.0 + side * 14, 46}, wing.mid);
        Line(c, ox, 30, tx, tipY, 2, wing.dark);
        // A wing finger whose top follows the tip's height, placed 30% of the way from the
        // shoulder line.
        Line(c, 32 + side * 22, 36 + (tipY - 30) * 0.3, 32 + side * 22, 44, 1, wing.dark);
    }
    ShadedEllipse(c, 32, 42, 15, 14, r);
    FillTriangle(c, 19, 36, 20, 22, 29, 30, r.mid);
    FillTriangle(c, 45, 36, 44, 22, 35, 30, r.mid);
    FillTriangle(c, 21, 33, 21, 26, 26, 31, 0xE8A0A0);
    FillTriangle(c, 43, 33, 43, 26, 38, 31, 0xE8A0A0);
    // Yellow eyes with one-pixel slit pupils.
    FillEllipse(c, 26, 40, 3.5, 4, 0xF8E040);
    FillEllipse(c, 38, 40, 3.5, 4, 0xF8E040);
    FillRect(c, 26, 38, 1, 5, hue::kDarkEye);
    FillRect(c, 38, 38, 1, 5, hue::kDarkEye);
    FillEllipse(c, 32, 50, 6, 4, Shade(col, 0.5));
    FillTriangle(c, 30, 46, 34, 46, 32, 48, 0xE06080);
    // Two whiskers on each side of the pale muzzle.
    for (int side : {-1, 1}) {
        Line(c, 32 + side * 5, 49, 32 + side * 14, 47, 1, 0xF0F0F0);
        Line(c, 32 + side * 5, 51, 32 + side * 14, 53, 1, 0xF0F0F0);
    }
}

void DrawDragonHead(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    double open = std::sin(kPi * (f % 9) / 8.0);  // closed, wide open at the middle, closed again
    // The jaw turns by up to 0.55 radians, about 31 degrees, at the middle cell.
    double jaw = open * 0.55;
    // the lower jaw swings down about the hinge at (22, 36)
    constexpr double hx = 22, hy = 36;
    // The rotation is about the hinge. In y-down coordinates a positive angle turns clockwise on
    // screen, so points right of the hinge swing down.
    auto rot = [&](double x, double y) {
        double dx = x - hx, dy = y - hy;
        return std::pair{hx + dx * std::cos(jaw) - dy * std::sin(jaw), hy + dx * std::sin(jaw) + dy * std::cos(jaw)};
    };
    FillPolygon(c, {0, 24, 14, 16, 26, 48, 10, 63, 0, 63}, r.dark);  // neck
    // Only the lower jaw's corners, ridge line and teeth pass through rot. The skull and upper
    // teeth stay fixed.
    auto [t1x, t1y] = rot(58, 37);
    auto [t2x, t2y] = rot(54, 46);
    auto [b1x, b1y] = rot(26, 50);
    FillPolygon(c, {hx, hy, 60, 35, t1x, t1y}, 0x501018);  // the mouth's inside shows as it opens
    FillPolygon(c, {hx, hy, t1x, t1y, t2x, t2y, b1x, b1y}, r.mid);
    auto [u1x, u1y] = rot(54, 44);
    auto [u2x, u2y] = rot(26, 48);
    Line(c, u1x, u1y, u2x, u2y, 2, r.dark);
    // The lower teeth are placed along the closed jaw line at y 37 and rotated with it, pointing
    // up.
    for (int k = 0; k < 4; ++k) {
        auto [tx, ty] = rot(30 + k * 7, 37);
        FillTriangle(c, tx, ty + 1, tx + 4, ty + 1, tx + 2, ty - 4, 0xF8F0E0);
    }
    // skull and snout
    FillPolygon(c, {6, 20, 18, 10, 36, 14, 60, 24, 62, 34, 24, 38, 10, 40}, r.mid);
    FillPolygon(c, {18, 10, 36, 14, 60, 24, 40, 22, 20, 18}, r.light);
    // Five upper teeth hang down along the skull's lower edge.
    for (int k = 0; k < 5; ++k) FillTriangle(c, 30 + k * 6, 34, 34 + k * 6, 34, 32 + k * 6, 39, 0xF8F0E0);
    // Three dark spikes step up and back along the head.
    for (int k = 0; k < 3; ++k) FillTriangle(c, 6 + k * 5, 22 - k * 4, 10 + k * 5, 18 - k * 4, 3 + k * 5, 13 - k * 4, r.dark);
    // A horn in two tones pointing up and left.
    FillTriangle(c, 14, 14, 2, 2, 22, 12, 0xE8D8B0);
    FillTriangle(c, 14, 14, 6, 6, 18, 12, 0xF8F0D8);
    FillPolygon(c, {24, 16, 36, 18, 34, 21, 26, 20}, r.dark);  // brow
    FillEllipse(c, 30, 22, 4, 3, 0xF8E040);
    FillRect(c, 31, 20, 1, 5, hue::kDarkEye);
    FillCircle(c, 56, 27, 1.5, r.dark);
    for (int k = 0; k < 4; ++k) Line(c, 12 + k * 5, 32, 16 + k * 5, 28, 1, r.dark);
}

// ---- traps ----
void DrawInvisible(Canvas& c, int f, Colour col) {
    // Almost nothing: a faint shimmer ring is all that gives it away.
    (void)f;
    // Twelve single pixels 30 degrees apart on a ring of radius 9, each rounded to the nearest
    // pixel.
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6;
        c.Set(16 + static_cast<int>(std::lround(std::cos(a) * 9)), 16 + static_cast<int>(std::lround(std::sin(a) * 9)), col);
    }
    c.Set(16, 16, kWhite);
}

void DrawShower(Canvas& c, int f, Colour col) {
    Ramp r = MakeRamp(col);
    // A cloud made of three grey ellipses, darkest at the back.
    FillEllipse(c, 13, 10, 11, 7, 0x6A6E84);
    FillEllipse(c, 19, 8, 9, 6, 0x8A8EA4);
    FillEllipse(c, 12, 8, 5, 4, 0xA8ACC0);
    // The stream runs from row 18 to 155. Each 24-row band is 14 mid rows, whose first 4 have a
    // white core, then 10 light rows. The bands shift 8 rows per cell, so three cells complete the
    // cycle and loop seamlessly.
    for (int y = 18; y < 156; ++y) {
        int phase = (y + f * 8) % 24;
        FillRect(c, 11, y, 5, 1, phase < 14 ? r.mid : r.light);
        if (phase < 4) FillRect(c, 12, y, 3, 1, kWhite);
    }
    // Six drops fall alongside the stream, alternating x 7 and 18, with y wrapped into rows 26 to
    // 145.
    for (int k = 0; k < 6; ++k) {
        int y = 26 + ((k * 23 + f * 8) % 120);
        FillRect(c, (k % 2) ? 7 : 18, y, 2, 4, r.light);
    }
    // A light splash where the stream meets the ground.
    FillEllipse(c, 13.5, 156, 8, 3, r.light);
}

// Every Kind has a case here. A kind added without one would leave its cells untouched.
void DrawEnemyCell(Canvas& c, Kind kind, int f, Colour col) {
    switch (kind) {
        case Kind::Slime: DrawSlime(c, f, col); break;
        case Kind::SlimeBoss: DrawSlimeBoss(c, f, col); break;
        case Kind::Bee: DrawBee(c, f, col); break;
        case Kind::Skeleton: DrawSkeleton(c, f, col); break;
        case Kind::Wisp: DrawWisp(c, f, col); break;
        case Kind::WispBoss: DrawWispBoss(c, f, col); break;
        case Kind::Mushroom: DrawMushroom(c, f, col); break;
        case Kind::Monolith: DrawMonolith(c, f, col); break;
        case Kind::Witch: DrawWitch(c, f, col); break;
        case Kind::WitchWarp: DrawWitchWarp(c, f, col); break;
        case Kind::Snake: DrawSnake(c, f, col); break;
        case Kind::Fireball: DrawFireball(c, f, col); break;
        case Kind::CatBat: DrawCatBat(c, f, col); break;
        case Kind::Rat: DrawRat(c, f, col); break;
        case Kind::Bat: DrawBat(c, f, col); break;
        case Kind::DragonHead: DrawDragonHead(c, f, col); break;
        case Kind::Invisible: DrawInvisible(c, f, col); break;
        case Kind::Shower: DrawShower(c, f, col); break;
    }
}

// A linear search of kShapes. A kind that is missing gets the first entry, five 64 by 64 cells.
const KindShape& ShapeOf(Kind kind) {
    for (const KindShape& s : kShapes) {
        if (s.kind == kind) return s;
    }
    return kShapes[0];
}

// Eight spikes at 45-degree steps, offset by 22.5 degrees. Each runs from a tip at radius 15 to a
// base 8 wide at radius 7, in alternating tones.
void DrawNeedleTrap(Canvas& c) {
    Ramp metal = MakeRamp(0x9098A8);
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4 + kPi / 8;
        double ca = std::cos(a), sa = std::sin(a);
        FillTriangle(c, 16 + ca * 15, 16 + sa * 15, 16 - sa * 4 + ca * 7, 16 + ca * 4 + sa * 7, 16 + sa * 4 + ca * 7,
                     16 - ca * 4 + sa * 7, k % 2 ? metal.light : metal.shine);
    }
    // The hub covers the spikes' bases, and a red centre goes on top.
    ShadedEllipse(c, 16, 16, 9, 9, metal);
    FillCircle(c, 16, 16, 3, 0xC03030);
}

}  // namespace

// Returns 0 when every save succeeds and 1 otherwise. It keeps writing the remaining files after a
// failure.
int GenerateEnemyPictures(const std::string& dataDir) {
    int failures = 0;
    for (const EnemySheet& s : kSheets) {
        const KindShape& shape = ShapeOf(s.kind);
        // Every kind except Invisible is painted with outline set to true.
        bool outline = s.kind != Kind::Invisible;
        // The lambda passes the cell index as the frame f and the sheet's colour as col to the
        // kind's routine.
        Canvas sheet = PaintSheet({shape.cells, 1, shape.cells, shape.width, shape.height}, kKey, outline,
                                  [&](Canvas& cell, int i) { DrawEnemyCell(cell, s.kind, i, s.colour); });
        failures += SavePicture(dataDir, s.file, sheet) != 0;
    }
    // The needle trap is not in kSheets. It is a single 32 by 32 cell with outline on.
    Canvas trap = PaintSheet({1, 1, 1, 32, 32}, kKey, true, [](Canvas& cell, int) { DrawNeedleTrap(cell); });
    failures += SavePicture(dataDir, "enemy_ニードルトラップ.png", trap) != 0;
    return failures == 0 ? 0 : 1;
}
