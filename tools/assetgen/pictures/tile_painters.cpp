/*
 * Draws each tile role of the shared layout into a 32 x 32 cell. Each Paint function builds its
 * picture from a few small helpers (Bevel, Speckle, Earth, StoneBlock, TopCrust, CutCorner, Door)
 * and takes its colours from a TileInk. TileInk holds the area's palette, four ramps built from it
 * once, and the seed passed to every noise helper. FindTilePainters turns each layout tile's role
 * string into its painter through the kPainters table, in the layout's order. Pixels left as kKey
 * stay transparent: Speckle skips them, and some painters set kKey on purpose to cut a shape out.
 */
#include "tile_painters.h"

#include <cmath>

#include "common/pi.h"
#include "icons.h"

namespace {

// The surface and the village look the same in every area's sheet.
constexpr Colour kSoil = 0x8C5A34;
constexpr Colour kSoilEdge = 0x5C3820;
constexpr Colour kMeadowGrass = 0x58B040;
constexpr Colour kPlaster = 0xF0E0C0;
constexpr Colour kTimber = 0x8C5A34;
constexpr Colour kLitWindow = 0xF8D880;
constexpr Colour kLeaves = 0x3C8840;
constexpr Colour kLitLeaves = 0x58A850;
constexpr Colour kBone = 0xE8E0C8;
constexpr Colour kHollow = 0x080608;
constexpr Colour kNightGlass = 0x182038;
constexpr Colour kWater = 0x3068C0;

// Doors A to E, each in a colour of its own so that a player can tell them apart.
constexpr Colour kDoorA = 0xC84040;
constexpr Colour kDoorB = 0x4070D0;
constexpr Colour kDoorC = 0x40A860;
constexpr Colour kDoorD = 0xD8B030;
constexpr Colour kDoorE = 0x9050C0;
// Named booleans for Door's last two parameters, so each door call in kPainters reads as which
// half and whether it is open instead of two bare true/false values.
constexpr bool kUpperHalf = true;
constexpr bool kLowerHalf = false;
constexpr bool kOpen = true;
constexpr bool kShut = false;

// ---- building blocks ----
void Speckle(Canvas& c, Colour col, int seed, double share) {
    // Visits every pixel of the cell, so the cost is c.w * c.h calls to Hash2 however small share
    // is.
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // Key pixels are skipped, so speckling after a shape has been cut out never fills its
            // transparent area back in; a pixel changes only where Hash2 of its position and the
            // seed falls below share.
            if (c.Get(x, y) != kKey && Hash2(x, y, seed) < share) c.Set(x, y, col);
        }
    }
}

// Draws a raised box: fill with mid, light top row and left column, then dark bottom row and right
// column; the dark edges come last, so the top-right and bottom-left corner pixels end up dark.
void Bevel(Canvas& c, int x, int y, int w, int h, const Ramp& r) {
    FillRect(c, x, y, w, h, r.mid);
    FillRect(c, x, y, w, 1, r.light);
    FillRect(c, x, y, 1, h, r.light);
    FillRect(c, x, y + h - 1, w, 1, r.dark);
    FillRect(c, x + w - 1, y, 1, h, r.dark);
}

void Bricks(Canvas& c, Colour base, int seed) {
    Ramp r = MakeRamp(base);
    for (int row = 0; row < 4; ++row) {
        // Odd rows shift by half a brick (8 of 16 pixels), which gives the running-bond pattern;
        // row 0 places bricks at x = -16, 0, 16 and row 1 at x = -8, 8, 24.
        int offset = (row % 2) * 8;
        // Starting left of zero makes the shifted rows cover column 0, so no row begins with a gap
        // at the cell's left edge.
        for (int x = -16 + offset; x < kTileSize; x += 16) Bevel(c, x, row * 8, 16, 8, r);
    }
    // The speckle comes after the bevels so that its dark dots also land on the mortar lines.
    Speckle(c, r.dark, seed, 0.05);
}

void StoneBlock(Canvas& c, Colour base, int seed) {
    Ramp r = MakeRamp(base);
    // Two nested bevels, the inner one inset by 2, give a double rim; the inner fill covers the
    // outer block's mid area.
    Bevel(c, 0, 0, 32, 32, r);
    Bevel(c, 2, 2, 28, 28, r);
    // Light and dark speckles use seeds seed and seed + 1 so that the two dot patterns come out
    // different; the dark pass runs second and wins where both hit.
    Speckle(c, r.light, seed, 0.04);
    Speckle(c, r.dark, seed + 1, 0.06);
}

void Earth(Canvas& c, Colour base, int seed) {
    Ramp r = MakeRamp(base);
    // Fills the whole cell first, so Earth overwrites everything drawn before it and is always the
    // first step of any painter that uses it.
    FillRect(c, 0, 0, 32, 32, r.mid);
    for (int k = 0; k < 6; ++k) {
        // Hash2 with k and the fixed second arguments 1 and 2 gives each of the six clods its own
        // x and y, scaled by 28; the +2 on the next line moves the centre inward.
        int x = static_cast<int>(Hash2(k, 1, seed) * 28), y = static_cast<int>(Hash2(k, 2, seed) * 28);
        // Even clods are light and odd clods dark, so the six split three and three.
        FillEllipse(c, x + 2, y + 2, 2.5, 1.5, (k % 2) ? r.dark : r.light);
    }
    Speckle(c, r.dark, seed, 0.06);
}

// A walkable crust: grass, moss or a rim in the area's top colour with a ragged lower edge.
void TopCrust(Canvas& c, Colour top, int seed) {
    Ramp r = MakeRamp(top);
    for (int x = 0; x < kTileSize; ++x) {
        // Columns are grouped in threes (x / 3), so the crust depth changes only every third
        // column; depth is 6 plus Hash2 times 4.
        int depth = 6 + static_cast<int>(Hash2(x / 3, 0, seed) * 4);
        FillRect(c, x, 0, 1, depth, r.mid);
        // One dark pixel just under each column gives the crust its ragged lower outline.
        c.Set(x, depth, r.dark);
        // Shine on columns 1, 5, 9, ... along the top row gives sparse highlights.
        if (x % 4 == 1) c.Set(x, 0, r.shine);
    }
    // Drawn after the column loop so that row 1 is a solid light line across the whole width, over
    // every column's mid fill.
    FillRect(c, 0, 1, 32, 1, r.light);
}

void CutCorner(Canvas& c, bool left) {
    for (int y = 0; y < 10; ++y) {
        // Counts how many pixels of row y lie outside a circle of radius 10 centred 10 pixels in
        // from the corner; e.g. y = 0 gives 10 - sqrt(0) = 10, y = 5 gives 10 - sqrt(75) = 1.34,
        // truncated to 1, and y = 9 gives 0.
        int span = static_cast<int>(10 - std::sqrt(100.0 - (10 - y) * (10 - y)));
        // Writes kKey, so the cut corner becomes transparent; left = false mirrors the cut onto
        // columns 31, 30, ...
        for (int i = 0; i < span; ++i) c.Set(left ? i : 31 - i, y, kKey);
    }
}

// panel colours the door leaf and a.accent the frame; top selects the upper half (3-pixel light
// lintel, leaf from y = 3), while the lower half runs its leaf to y = 0 so that the two halves
// join without a seam when stacked.
void Door(Canvas& c, const AreaStyle& a, Colour panel, bool top, bool open) {
    Ramp frame = MakeRamp(a.accent);
    FillRect(c, 0, 0, 32, 32, frame.mid);
    FillRect(c, 0, 0, 3, 32, frame.light);
    FillRect(c, 29, 0, 3, 32, frame.dark);
    // Only the upper half has a lintel, so a lower half stacked under it continues the side posts
    // without a line between them.
    if (top) FillRect(c, 0, 0, 32, 3, frame.light);
    if (open) {
        // An open door shows a near-black opening in the same rectangle the shut leaf would cover.
        FillRect(c, 3, top ? 3 : 0, 26, top ? 29 : 32, 0x100C10);
        // A 4-pixel strip of the leaf colour, darkened through Mix with black, stands for the leaf
        // swung inward along the left post.
        FillRect(c, 3, top ? 3 : 0, 4, top ? 29 : 32, Mix(panel, kBlack, 0.5));
        // Returns early so that an open door gets no panel bars or knob.
        return;
    }
    Ramp p = MakeRamp(panel);
    Bevel(c, 3, top ? 3 : 0, 26, top ? 29 : 32, p);
    // Horizontal bars every 10 rows: at 9, 19 and 29 on the upper half and at 4, 14 and 24 on the
    // lower one.
    for (int y = top ? 9 : 4; y < 32; y += 10) FillRect(c, 5, y, 22, 2, p.dark);
    // The upper half carries a larger shiny ornament; the lower half gets a smaller light one near
    // its top, where a handle would sit.
    if (top) FillCircle(c, 16, 18, 4, p.shine);
    else FillCircle(c, 16, 8, 3, p.light);
}

// Background tiles are dimmer and flatter than anything the player can stand on.
Colour Dim(Colour c, const AreaStyle& a) { return Mix(c, a.back, 0.65); }

// ---- one painter per role, in the order of the layout ----
void PaintEmpty(Canvas&, const TileInk&) {}

// The colours here are fixed rather than taken from the area, so this block looks the same in
// every sheet; only its speckle follows k.seed.
void PaintMagicBlock(Canvas& c, const TileInk& k) {
    StoneBlock(c, 0x9060D0, k.seed);
    FillStar(c, 16, 16, 9, 4, 0, 0xE8D0FF);
}

// A 12-pixel-high slab at the top of the cell with four rivets at x = 4, 12, 20, 28, each in a
// darker shade of the slab colour.
void Lift(Canvas& c, Colour col) {
    Bevel(c, 0, 0, 32, 12, MakeRamp(col));
    for (int x = 4; x < 32; x += 8) FillCircle(c, x, 6, 1.5, Shade(col, -0.5));
}

void PaintLift(Canvas& c, const TileInk& k) { Lift(c, k.area.accent); }

// Differs from the plain lift only in colour, blended toward a fixed tint with Mix weight 0.6.
void PaintBlinkLift(Canvas& c, const TileInk& k) { Lift(c, Mix(k.area.accent, 0x60E8F8, 0.6)); }

void PaintSign(Canvas& c, const TileInk& k) {
    // The post is drawn first so that the board's bevel covers its top end.
    FillRect(c, 14, 16, 4, 16, k.wood.dark);
    Bevel(c, 3, 3, 26, 15, k.wood);
    // Three text-like lines of 12, 18 and 12 pixels, from (i % 2) * 6.
    for (int i = 0; i < 3; ++i) FillRect(c, 7, 7 + i * 3, 12 + (i % 2) * 6, 1, k.wood.dark);
}

void PaintShopDoor(Canvas& c, const TileInk& k) {
    // A shut lower-half door; the coin drawn next covers the door's own knob circle at (16, 8).
    Door(c, k.area, 0xB87838, kLowerHalf, kShut);
    FillCircle(c, 16, 10, 7, 0xF0C040);
    DrawCoin(c, 16, 10, 6, 0, 0xF0C040);
}

// The cube's own picture is animated over this plinth by the game.
void CubePlinth(Canvas& c, const TileInk& k, Colour rune) {
    Bevel(c, 4, 22, 24, 10, k.wall);
    FillRect(c, 8, 25, 16, 3, rune);
}

void PaintRecoveryCube(Canvas& c, const TileInk& k) { CubePlinth(c, k, 0xF06890); }

void PaintReturnCube(Canvas& c, const TileInk& k) { CubePlinth(c, k, 0x58C8F8); }

// Dark recess, then an arch-shaped hollow (an ellipse top joined to a rectangle) and an upward
// arrow inside it.
void PaintPassage(Canvas& c, const TileInk& k) {
    FillRect(c, 2, 4, 28, 28, k.accent.dark);
    FillEllipse(c, 16, 12, 11, 9, kHollow);
    FillRect(c, 5, 12, 22, 20, kHollow);
    DrawArrowUp(c, 16, 22, 10, k.glow.light);
}

void PaintHomeDoor(Canvas& c, const TileInk& k) {
    Door(c, k.area, 0xA86838, kLowerHalf, kShut);
    FillRect(c, 10, 4, 12, 8, kLitWindow);
    FillRect(c, 15, 4, 2, 8, k.wood.dark);
}

void PaintStopper(Canvas& c, const TileInk&) {
    // Four 4-wide blocks at x = 4, 10, 16, 22 on the bottom rows, alternating between two colours.
    for (int i = 0; i < 4; ++i) FillRect(c, 4 + i * 6, 24, 4, 6, (i % 2) ? 0x282020 : 0xF0C030);
}

void PaintOneway(Canvas& c, const TileInk& k) {
    // Only the top 8 rows are drawn; the rest of the cell stays key, so the plank is thin.
    Bevel(c, 0, 0, 32, 8, k.wood);
    // Grooves at x = 7, 15, 23, 31 divide the plank into boards.
    for (int x = 7; x < 32; x += 8) FillRect(c, x, 1, 1, 6, k.wood.dark);
}

void PaintOnewayLeft(Canvas& c, const TileInk& k) {
    PaintOneway(c, k);
    // A brace slanting down from under the left end; the right variant mirrors it.
    Line(c, 3, 8, 10, 18, 2, k.wood.dark);
}

void PaintOnewayRight(Canvas& c, const TileInk& k) {
    PaintOneway(c, k);
    Line(c, 28, 8, 21, 18, 2, k.wood.dark);
}

void PaintBreakable(Canvas& c, const TileInk& k) {
    // k.wall is built by MakeRamp from the same k.area.wall colour that StoneBlock ramps
    // internally, so the cracks use the block's own dark shade.
    StoneBlock(c, k.area.wall, k.seed);
    Line(c, 6, 2, 14, 14, 1, k.wall.dark);
    Line(c, 14, 14, 10, 30, 1, k.wall.dark);
    Line(c, 14, 14, 28, 20, 1, k.wall.dark);
    Line(c, 20, 2, 18, 9, 1, k.wall.dark);
}

void PaintSpikes(Canvas& c, const TileInk& k) {
    FillRect(c, 0, 26, 32, 6, k.accent.dark);
    for (int i = 0; i < 4; ++i) {
        // Each spike is 8 wide with its base on row 27 and its tip at row 8; the second triangle
        // repaints the right half in mid so that each spike looks lit from the left.
        FillTriangle(c, i * 8, 27, i * 8 + 8, 27, i * 8 + 4, 8, k.accent.light);
        FillTriangle(c, i * 8 + 4, 27, i * 8 + 8, 27, i * 8 + 4, 8, k.accent.mid);
    }
}

void PaintPitMid(Canvas& c, const TileInk& k) {
    // A gradient from the area's back colour, darkened through Mix with black, down to pure black,
    // so a pit reads as depth and not as a solid.
    VerticalGradient(c, 0, 0, 32, 32, Mix(k.area.back, kBlack, 0.4), kBlack);
}

void PaintPitLeft(Canvas& c, const TileInk& k) {
    PaintPitMid(c, k);
    // The left and right pit pieces add a 3-pixel wall edge on their outer side over the same
    // gradient.
    FillRect(c, 0, 0, 3, 32, k.wall.dark);
}

void PaintPitRight(Canvas& c, const TileInk& k) {
    PaintPitMid(c, k);
    FillRect(c, 29, 0, 3, 32, k.wall.dark);
}

void PaintGround(Canvas& c, const TileInk& k) {
    Earth(c, k.area.earth, k.seed);
    // The crust is painted over the earth, so the walkable top always shows, whatever the earth's
    // clods did there.
    TopCrust(c, k.area.top, k.seed);
}

void PaintEarth(Canvas& c, const TileInk& k) { Earth(c, k.area.earth, k.seed); }

void PaintGroundLeft(Canvas& c, const TileInk& k) {
    PaintGround(c, k);
    // Rounds the top-left corner to transparent after the crust is drawn, cutting through both
    // earth and crust.
    CutCorner(c, true);
}

void PaintGroundRight(Canvas& c, const TileInk& k) {
    PaintGround(c, k);
    CutCorner(c, false);
}

// left puts the face on columns 0 to 5 with a 2-pixel mid line on 0 and 1; otherwise it sits on 26
// to 31 with the line on 30 and 31.
void WallFace(Canvas& c, const TileInk& k, bool left) {
    Earth(c, k.area.earth, k.seed);
    FillRect(c, left ? 0 : 26, 0, 6, 32, MakeRamp(k.area.top).dark);
    FillRect(c, left ? 0 : 30, 0, 2, 32, MakeRamp(k.area.top).mid);
}

void PaintWallLeft(Canvas& c, const TileInk& k) { WallFace(c, k, true); }

void PaintWallRight(Canvas& c, const TileInk& k) { WallFace(c, k, false); }

void PaintCeiling(Canvas& c, const TileInk& k) {
    Earth(c, k.area.earth, k.seed);
    // A dark band on the bottom six rows marks the underside of the ceiling.
    FillRect(c, 0, 26, 32, 6, MakeRamp(k.area.earth).dark);
    // Drip teeth start at x = 3, 12, 21, 30 on row 31.
    for (int x = 3; x < 32; x += 9) FillTriangle(c, x, 31, x + 5, 31, x + 2, 36, MakeRamp(k.area.earth).dark);
}

void PaintBrick(Canvas& c, const TileInk& k) { Bricks(c, k.area.wall, k.seed); }

void PaintStone(Canvas& c, const TileInk& k) { StoneBlock(c, k.area.wall, k.seed); }

void PaintPillar(Canvas& c, const TileInk& k) {
    // A 20-wide shaft with light and dark 4-pixel sides, then a wider cap and base (28 wide) drawn
    // over the shaft's ends.
    FillRect(c, 6, 0, 20, 32, k.wall.mid);
    FillRect(c, 6, 0, 4, 32, k.wall.light);
    FillRect(c, 22, 0, 4, 32, k.wall.dark);
    FillRect(c, 2, 0, 28, 4, k.wall.light);
    FillRect(c, 2, 28, 28, 4, k.wall.dark);
}

void PaintPlatform(Canvas& c, const TileInk& k) {
    Bevel(c, 0, 0, 32, 32, k.accent);
    // The inner bevel's colour is a Mix of the area's accent and wall, so the platform's face sits
    // between those two.
    Bevel(c, 4, 4, 24, 24, MakeRamp(Mix(k.area.accent, k.area.wall, 0.5)));
}

void PaintGirder(Canvas& c, const TileInk& k) {
    FillRect(c, 0, 0, 32, 5, k.accent.mid);
    FillRect(c, 0, 27, 32, 5, k.accent.mid);
    for (int i = 0; i < 2; ++i) {
        // Two bays of 16 pixels, each crossed by an X of 3-pixel lines between the top and bottom
        // flanges.
        Line(c, i * 16, 5, i * 16 + 16, 27, 3, k.accent.dark);
        Line(c, i * 16 + 16, 5, i * 16, 27, 3, k.accent.dark);
    }
    // The highlight row comes last so that it stays on top of the flange.
    FillRect(c, 0, 0, 32, 1, k.accent.light);
}

void PaintCrate(Canvas& c, const TileInk& k) {
    Bevel(c, 0, 0, 32, 32, k.wood);
    FrameRect(c, 3, 3, 26, 26, k.wood.dark);
    // A wide light diagonal and then a thin dark one over its centre give the brace a lit edge on
    // both sides.
    Line(c, 4, 4, 27, 27, 3, k.wood.light);
    Line(c, 4, 4, 27, 27, 1, k.wood.dark);
}

// A floor next to a pit shows the wall it drops away with on that side.
void Floor(Canvas& c, const TileInk& k) {
    StoneBlock(c, k.area.wall, k.seed);
    TopCrust(c, k.area.top, k.seed);
}

// Both edge strips use k.wall.dark, the same colour as the pit's side walls.
void DropOnTheLeft(Canvas& c, const TileInk& k) { FillRect(c, 0, 0, 3, 32, k.wall.dark); }

void DropOnTheRight(Canvas& c, const TileInk& k) { FillRect(c, 29, 0, 3, 32, k.wall.dark); }

void PaintFloorEndLeft(Canvas& c, const TileInk& k) {
    Floor(c, k);
    DropOnTheLeft(c, k);
}

void PaintFloorMid(Canvas& c, const TileInk& k) {
    Floor(c, k);
    // A one-tile floor between two pits drops away on both sides.
    DropOnTheLeft(c, k);
    DropOnTheRight(c, k);
}

void PaintFloorEndRight(Canvas& c, const TileInk& k) {
    Floor(c, k);
    DropOnTheRight(c, k);
}

void PaintGrass(Canvas& c, const TileInk& k) {
    Ramp blade = MakeRamp(k.area.top);
    for (int i = 0; i < 7; ++i) {
        // Seven blades rooted on row 31 at x = 3, 7, ..., 27; (i % 3 - 1) * 3 leans them -3, 0 or
        // +3 pixels, and tips stop at row 18 or 23 on alternate blades.
        Line(c, 3 + i * 4, 31, 3 + i * 4 + (i % 3 - 1) * 3, 18 + (i % 2) * 5, 2, i % 2 ? blade.mid : blade.light);
    }
}

void PaintFlower(Canvas& c, const TileInk&) {
    for (int i = 0; i < 3; ++i) {
        Line(c, 6 + i * 10, 31, 6 + i * 10, 20, 1, 0x48A040);
        // Three stems at x = 6, 16 and 26; the middle flower (i == 1) takes the other petal
        // colour.
        FillCircle(c, 6 + i * 10, 19, 3, i == 1 ? 0xF8E050 : 0xF070A0);
        // One white pixel marks each flower's centre.
        c.Set(6 + i * 10, 19, kWhite);
    }
}

void PaintTorch(Canvas& c, const TileInk& k) {
    FillRect(c, 14, 14, 4, 14, k.wood.dark);
    FillRect(c, 12, 12, 8, 3, k.area.accent);
    // The outer flame uses the glow mid colour and a smaller inner triangle the glow shine, both
    // based on row 13 just above the bracket.
    FillTriangle(c, 11, 13, 21, 13, 16, 0, k.glow.mid);
    FillTriangle(c, 13, 13, 19, 13, 16, 5, k.glow.shine);
}

void PaintWindow(Canvas& c, const TileInk& k) {
    FillRect(c, 4, 2, 24, 28, k.wall.dark);
    // An arch of night glass (ellipse top plus rectangle) inside a dark surround; the two
    // mid-coloured bars drawn next split it into four panes.
    FillEllipse(c, 16, 10, 10, 8, kNightGlass);
    FillRect(c, 6, 10, 20, 18, kNightGlass);
    FillRect(c, 15, 3, 2, 26, k.wall.mid);
    FillRect(c, 6, 15, 20, 2, k.wall.mid);
}

void PaintChain(Canvas& c, const TileInk& k) {
    // Links every 6 rows with height 7, so neighbours overlap by a row; alternate links are offset
    // by one pixel and 2 pixels narrower (width 5 or 3).
    for (int y = 0; y < 32; y += 6) FrameRect(c, 13 + (y / 6 % 2), y, 5 - (y / 6 % 2) * 2, 7, k.accent.light);
}

void PaintVines(Canvas& c, const TileInk& k) {
    for (int i = 0; i < 3; ++i) {
        Ramp leaf = MakeRamp(k.area.top);
        // Vine i starts at x = 6 + 9i, wanders by up to 2 pixels along sin(0.4y + i), and is 6i
        // rows shorter than the first.
        for (int y = 0; y < 32 - i * 6; ++y) c.Set(6 + i * 9 + static_cast<int>(std::sin(y * 0.4 + i) * 2), y, leaf.dark);
        // One leaf per vine, each lower than the last (y = 12, 17, 22).
        FillEllipse(c, 7 + i * 9, 12 + i * 5, 3, 2, leaf.mid);
    }
}

void PaintCrystal(Canvas& c, const TileInk& k) {
    // Points are given as a flat list of x,y pairs; the first shape is the whole crystal, the
    // second repaints its left facet in shine, and the third adds a small crystal at the lower
    // left.
    FillPolygon(c, {16, 2, 23, 14, 19, 31, 12, 31, 9, 14}, k.glow.mid);
    FillPolygon(c, {16, 2, 16, 31, 12, 31, 9, 14}, k.glow.shine);
    FillPolygon(c, {6, 18, 10, 24, 8, 31, 3, 31}, k.glow.light);
}

void PaintPost(Canvas& c, const TileInk& k) {
    FillRect(c, 13, 4, 6, 28, k.wood.mid);
    FillRect(c, 13, 4, 2, 28, k.wood.light);
    FillRect(c, 11, 2, 10, 4, k.wood.dark);
}

void PaintBarrel(Canvas& c, const TileInk& k) {
    // The bands and the stave highlight are drawn after the body, so they lie over it and cover
    // its edges on both sides.
    FillEllipse(c, 16, 18, 12, 13, k.wood.mid);
    FillRect(c, 5, 10, 22, 3, k.area.accent);
    FillRect(c, 5, 24, 22, 3, k.area.accent);
    FillRect(c, 9, 7, 3, 22, k.wood.light);
}

void PaintBones(Canvas& c, const TileInk&) {
    FillCircle(c, 10, 25, 5, kBone);
    // Two dark pixels on the skull for the eye holes.
    c.Set(9, 25, 0x302020);
    c.Set(12, 25, 0x302020);
    Line(c, 16, 29, 28, 25, 2, kBone);
    Line(c, 18, 24, 26, 30, 2, 0xD8D0B8);
}

// Decorations that also keep randomly spawned enemies away.
void Mark(Canvas& c, const TileInk& k, Colour star) {
    // A block 12 wide and 18 high rising from the cell's bottom, with a light left side and a
    // small star on it.
    FillRect(c, 10, 14, 12, 18, k.wall.mid);
    FillRect(c, 10, 14, 3, 18, k.wall.light);
    FillStar(c, 16, 22, 4, 2, 0, star);
}

void PaintMark8(Canvas& c, const TileInk& k) { Mark(c, k, k.glow.light); }

// Differs from mark 8 only in the star colour: a fixed colour here, the area's glow elsewhere.
void PaintMark9(Canvas& c, const TileInk& k) { Mark(c, k, 0xA0F0C0); }

// Every back tile passes its colours through Dim, which Mixes them toward the area's back colour
// with weight 0.65.
void PaintBackWall(Canvas& c, const TileInk& k) { StoneBlock(c, Dim(k.area.wall, k.area), k.seed); }

// Same stone pattern as back_wall but from the area's earth colour.
void PaintBackWall2(Canvas& c, const TileInk& k) { StoneBlock(c, Dim(k.area.earth, k.area), k.seed); }

void PaintBackPillar(Canvas& c, const TileInk& k) {
    FillRect(c, 0, 0, 32, 32, Dim(k.area.wall, k.area));
    // The light and dark parts of the pillar are dimmed from k.wall's ramp colours, not taken
    // straight from it.
    FillRect(c, 8, 0, 16, 32, Dim(k.wall.light, k.area));
    FillRect(c, 20, 0, 4, 32, Dim(k.wall.dark, k.area));
}

void PaintBackArch(Canvas& c, const TileInk& k) {
    FillRect(c, 0, 0, 32, 32, Dim(k.area.wall, k.area));
    // The opening uses the back colour darkened through Mix with black, not Dim, so it reads as
    // darker than the dimmed wall around it.
    FillEllipse(c, 16, 16, 13, 12, Mix(k.area.back, kBlack, 0.5));
    FillRect(c, 3, 16, 26, 16, Mix(k.area.back, kBlack, 0.5));
}

void PaintBackWindow(Canvas& c, const TileInk& k) {
    // The window shows the area's lower sky colour blended toward its glow.
    const Colour sky = Mix(k.area.skyBottom, k.area.glow, 0.3);
    FillRect(c, 0, 0, 32, 32, Dim(k.area.wall, k.area));
    FillEllipse(c, 16, 12, 8, 7, sky);
    FillRect(c, 8, 12, 16, 14, sky);
    // One mullion down the middle in the wall's dimmed colour.
    FillRect(c, 15, 5, 2, 21, Dim(k.area.wall, k.area));
}

void PaintBackBrick(Canvas& c, const TileInk& k) { Bricks(c, Dim(k.area.wall, k.area), k.seed); }

void PaintBackDark(Canvas& c, const TileInk& k) {
    // Pure darkness with slightly lighter dots; this back tile uses no wall or earth colour.
    FillRect(c, 0, 0, 32, 32, Mix(k.area.back, kBlack, 0.45));
    Speckle(c, Mix(k.area.back, kBlack, 0.25), k.seed, 0.05);
}

void PaintBackMoss(Canvas& c, const TileInk& k) {
    StoneBlock(c, Dim(k.area.wall, k.area), k.seed);
    // Moss hangs from the top in 2-pixel column pairs (x / 2), each 4 to 11 rows long from 4 plus
    // Hash2 times 8.
    for (int x = 0; x < 32; ++x) FillRect(c, x, 0, 1, 4 + static_cast<int>(Hash2(x / 2, 3, k.seed) * 8), Dim(0x58A048, k.area));
}

void PaintWater(Canvas& c, const TileInk& k) {
    // Water colours are fixed, so water looks the same in every area's sheet.
    FillRect(c, 0, 0, 32, 32, kWater);
    Speckle(c, 0x4C88D8, k.seed, 0.08);
}

void PaintWaterTop(Canvas& c, const TileInk& k) {
    PaintWater(c, k);
    // Clears the top six rows first; the wave loop then clears each column down to its own surface
    // height.
    FillRect(c, 0, 0, 32, 6, kKey);
    for (int x = 0; x < 32; ++x) {
        // A sine wave with a 16-pixel period and an amplitude of 2, truncated toward zero: x = 4
        // gives y = 8, x = 12 gives y = 4 and x = 1 gives 6 + 0.77, so 6.
        int y = 6 + static_cast<int>(std::sin(x * kPi / 8) * 2);
        // A 2-pixel foam line follows the wave surface.
        FillRect(c, x, y, 1, 2, 0xB0E0F8);
        // Everything above the surface becomes transparent, so the wave's crest shows against
        // whatever lies behind.
        FillRect(c, x, 0, 1, y, kKey);
    }
}

void PaintCloud(Canvas& c, const TileInk&) {
    FillEllipse(c, 16, 20, 14, 7, 0xF0F4FF);
    FillEllipse(c, 12, 15, 7, 6, 0xF0F4FF);
    // Three overlapping ellipses; the last one, drawn in white, brightens the upper right puff.
    FillEllipse(c, 20, 14, 8, 7, kWhite);
}

void PaintStar(Canvas& c, const TileInk&) {
    FillStar(c, 16, 16, 10, 4, 0, 0xF8E070);
    // A smaller white star drawn inside the first gives it a bright core.
    FillStar(c, 16, 16, 5, 2, 0, kWhite);
}

void PaintLamp(Canvas& c, const TileInk& k) {
    Line(c, 16, 0, 16, 10, 1, k.area.accent);
    // The shade's four points form a trapezoid 12 wide at the top and 8 at the bottom; the glowing
    // square is drawn inside it.
    FillPolygon(c, {10, 12, 22, 12, 20, 24, 12, 24}, k.accent.dark);
    FillRect(c, 12, 14, 8, 8, k.glow.shine);
}

void PaintSurfaceGrass(Canvas& c, const TileInk& k) {
    // Surface tiles use the fixed soil and meadow colours instead of the area's, so the surface
    // matches in every sheet.
    Earth(c, kSoil, k.seed);
    TopCrust(c, kMeadowGrass, k.seed);
}

void PaintSurfaceEndLeft(Canvas& c, const TileInk& k) {
    PaintSurfaceGrass(c, k);
    // The edge strip starts at row 4, below the thinnest part of the grass crust.
    FillRect(c, 0, 4, 2, 28, kSoilEdge);
}

void PaintSurfaceEndRight(Canvas& c, const TileInk& k) {
    PaintSurfaceGrass(c, k);
    FillRect(c, 30, 4, 2, 28, kSoilEdge);
}

void PaintSurfaceDirt(Canvas& c, const TileInk& k) { Earth(c, kSoil, k.seed); }

void PaintSurfacePath(Canvas& c, const TileInk& k) {
    Earth(c, kSoil, k.seed);
    // Three flat stones 10 wide at x = 0, 11 and 22 along the top seven rows, leaving 1-pixel gaps
    // between them.
    for (int i = 0; i < 3; ++i) Bevel(c, i * 11, 0, 10, 7, MakeRamp(0xB0A898));
}

void PaintHouseWall(Canvas& c, const TileInk&) {
    FillRect(c, 0, 0, 32, 32, kPlaster);
    // Siding lines on rows 7, 15, 23 and 31, then a timber post on the left three columns.
    for (int y = 7; y < 32; y += 8) FillRect(c, 0, y, 32, 1, 0xC8B898);
    FillRect(c, 0, 0, 3, 32, kTimber);
}

void PaintHouseRoof(Canvas& c, const TileInk&) {
    for (int y = 0; y < 32; y += 8) {
        // Shingles in rows of 8: even rows start at x = -8 and odd rows at 0, so their joints
        // alternate like bricks.
        for (int x = (y / 8 % 2) * 8 - 8; x < 32; x += 16) Bevel(c, x, y, 16, 8, MakeRamp(0xC84838));
    }
}

void PaintHouseWindow(Canvas& c, const TileInk&) {
    FillRect(c, 0, 0, 32, 32, kPlaster);
    // Timber frame, lit glass inside it, then a timber cross that splits it into four panes.
    FillRect(c, 5, 5, 22, 22, kTimber);
    FillRect(c, 7, 7, 18, 18, kLitWindow);
    FillRect(c, 15, 7, 2, 18, kTimber);
    FillRect(c, 7, 15, 18, 2, kTimber);
}

void PaintTreeTrunk(Canvas& c, const TileInk&) {
    FillRect(c, 10, 0, 12, 32, 0x6C4428);
    FillRect(c, 10, 0, 3, 32, 0x8C6038);
    // A 1-pixel dark line stands for a crack in the bark.
    FillRect(c, 18, 4, 1, 10, 0x402818);
}

void PaintTreeLeaves(Canvas& c, const TileInk&) {
    // A dark leaf ball, a lit patch at the upper left and a darker one at the lower right.
    FillCircle(c, 16, 16, 15, kLeaves);
    FillCircle(c, 11, 11, 7, kLitLeaves);
    FillCircle(c, 21, 20, 6, 0x2C7030);
}

void PaintFence(Canvas& c, const TileInk&) {
    // Three posts at x = 3, 14 and 25 from row 10, with two rails across them.
    for (int x : {3, 14, 25}) FillRect(c, x, 10, 5, 22, 0xD0B080);
    FillRect(c, 0, 15, 32, 3, 0xB89868);
    FillRect(c, 0, 24, 32, 3, 0xB89868);
}

void PaintBush(Canvas& c, const TileInk&) {
    FillEllipse(c, 16, 22, 15, 10, kLeaves);
    FillEllipse(c, 10, 18, 7, 6, kLitLeaves);
    // A single berry on the right side of the bush.
    FillCircle(c, 22, 20, 2, 0xF06080);
}

// ShadedEllipse takes a whole ramp; this rock's base colour is fixed.
void PaintRock(Canvas& c, const TileInk&) { ShadedEllipse(c, 16, 22, 13, 10, MakeRamp(0x8C8C94)); }

void PaintMushroom(Canvas& c, const TileInk&) {
    FillEllipse(c, 16, 20, 11, 7, 0xD84838);
    // Cuts the lower part of the cap's ellipse back to transparent, which leaves a dome; the stem
    // drawn next fills its middle.
    FillRect(c, 5, 21, 22, 6, kKey);
    FillRect(c, 13, 21, 6, 11, 0xF0E0C0);
    FillCircle(c, 12, 16, 2, kWhite);
    FillCircle(c, 19, 17, 2, kWhite);
}

// Pairs a layout role string with the function that draws it; PainterOf matches role by string
// comparison.
struct RolePainter {
    const char* role;
    TilePainter paint;
};

// Lookup goes by name, so the entry order does not affect which painter a role gets; if a name
// were listed twice the first entry would win. The door entries are captureless lambdas, which
// convert to TilePainter function pointers.
const RolePainter kPainters[] = {
    {"empty", PaintEmpty},
    {"magic_block", PaintMagicBlock},
    {"lift", PaintLift},
    {"blink_lift", PaintBlinkLift},
    {"sign", PaintSign},
    {"shop_door", PaintShopDoor},
    {"recovery_cube", PaintRecoveryCube},
    {"return_cube", PaintReturnCube},
    {"passage", PaintPassage},
    {"home_door", PaintHomeDoor},
    {"stopper", PaintStopper},
    {"oneway", PaintOneway},
    {"oneway_left", PaintOnewayLeft},
    {"oneway_right", PaintOnewayRight},
    {"breakable", PaintBreakable},
    {"spikes", PaintSpikes},
    {"pit_left", PaintPitLeft},
    {"pit_mid", PaintPitMid},
    {"pit_right", PaintPitRight},
    {"ground", PaintGround},
    {"earth", PaintEarth},
    {"ground_left", PaintGroundLeft},
    {"ground_right", PaintGroundRight},
    {"wall_left", PaintWallLeft},
    {"wall_right", PaintWallRight},
    {"ceiling", PaintCeiling},
    {"brick", PaintBrick},
    {"stone", PaintStone},
    {"pillar", PaintPillar},
    {"platform", PaintPlatform},
    {"girder", PaintGirder},
    {"crate", PaintCrate},
    {"floor_end_left", PaintFloorEndLeft},
    {"floor_mid", PaintFloorMid},
    {"floor_end_right", PaintFloorEndRight},
    {"grass", PaintGrass},
    {"flower", PaintFlower},
    {"torch", PaintTorch},
    {"window", PaintWindow},
    {"chain", PaintChain},
    {"vines", PaintVines},
    {"crystal", PaintCrystal},
    {"post", PaintPost},
    {"barrel", PaintBarrel},
    {"bones", PaintBones},
    {"mark_8", PaintMark8},
    {"mark_9", PaintMark9},
    {"back_wall", PaintBackWall},
    {"back_wall2", PaintBackWall2},
    {"back_pillar", PaintBackPillar},
    {"back_arch", PaintBackArch},
    {"back_window", PaintBackWindow},
    {"back_brick", PaintBackBrick},
    {"back_dark", PaintBackDark},
    {"back_moss", PaintBackMoss},
    {"water", PaintWater},
    {"water_top", PaintWaterTop},
    {"cloud", PaintCloud},
    {"star", PaintStar},
    {"lamp", PaintLamp},
    {"surface_end_left", PaintSurfaceEndLeft},
    {"surface_grass", PaintSurfaceGrass},
    {"surface_dirt", PaintSurfaceDirt},
    {"surface_end_right", PaintSurfaceEndRight},
    {"surface_path", PaintSurfacePath},
    {"house_wall", PaintHouseWall},
    {"house_roof", PaintHouseRoof},
    {"house_window", PaintHouseWindow},
    {"tree_trunk", PaintTreeTrunk},
    {"tree_leaves", PaintTreeLeaves},
    {"fence", PaintFence},
    {"bush", PaintBush},
    {"rock", PaintRock},
    {"mushroom_deco", PaintMushroom},
    // Doors come in halves, each shut and open.
    {"door_a_closed_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorA, kUpperHalf, kShut); }},
    {"door_a_open_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorA, kUpperHalf, kOpen); }},
    {"door_a_closed_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorA, kLowerHalf, kShut); }},
    {"door_a_open_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorA, kLowerHalf, kOpen); }},
    {"door_b_closed_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorB, kUpperHalf, kShut); }},
    {"door_b_open_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorB, kUpperHalf, kOpen); }},
    {"door_b_closed_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorB, kLowerHalf, kShut); }},
    {"door_b_open_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorB, kLowerHalf, kOpen); }},
    {"door_c_closed_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorC, kUpperHalf, kShut); }},
    {"door_c_open_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorC, kUpperHalf, kOpen); }},
    {"door_c_closed_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorC, kLowerHalf, kShut); }},
    {"door_c_open_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorC, kLowerHalf, kOpen); }},
    {"door_d_closed_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorD, kUpperHalf, kShut); }},
    {"door_d_open_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorD, kUpperHalf, kOpen); }},
    {"door_d_closed_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorD, kLowerHalf, kShut); }},
    {"door_d_open_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorD, kLowerHalf, kOpen); }},
    {"door_e_closed_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorE, kUpperHalf, kShut); }},
    {"door_e_open_top", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorE, kUpperHalf, kOpen); }},
    {"door_e_closed_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorE, kLowerHalf, kShut); }},
    {"door_e_open_bot", [](Canvas& c, const TileInk& k) { Door(c, k.area, kDoorE, kLowerHalf, kOpen); }},
};

// A linear search of kPainters; returns nullptr when no entry's role equals the string exactly,
// including an empty role.
TilePainter PainterOf(const std::string& role) {
    for (const RolePainter& p : kPainters) {
        if (role == p.role) return p.paint;
    }
    return nullptr;
}

}  // namespace

// area keeps a reference to style, so the AreaStyle must outlive this TileInk; the four ramps are
// computed here once, rather than by each painter.
TileInk::TileInk(const AreaStyle& style, int noiseSeed)
    : area(style),
      wall(MakeRamp(style.wall)),
      wood(MakeRamp(style.wood)),
      accent(MakeRamp(style.accent)),
      glow(MakeRamp(style.glow)),
      seed(noiseSeed) {}

bool FindTilePainters(const TileLayout& layout, std::vector<TilePainter>& painters, std::string& error) {
    // Cleared first, so on success painters[i] belongs to layout.tiles[i]; after a failure it
    // holds only the painters found before the failing tile.
    painters.clear();
    for (const LayoutTile& tile : layout.tiles) {
        TilePainter paint = PainterOf(tile.role);
        if (!paint) {
            // The message names the layout file, the role's line in it and the role, so the bad
            // entry can be found; FindTilePainters returns at the first such role.
            error = layout.path + ":" + std::to_string(tile.line) + ": no picture is drawn for role '" + tile.role + "'";
            return false;
        }
        painters.push_back(paint);
    }
    return true;
}
