// The heroine: one body drawn from per-pose part offsets. The plain sheet and the six shooting
// sheets share every pose; the shooting sheets replace the front arm with the arm and gun aimed
// forward, up or down ("b" sheets add the muzzle flash of the middle frames).
#include <algorithm>
#include <cmath>

#include "player.h"

#include "common/pi.h"
#include "palette.h"
#include "sheet.h"

namespace {

constexpr int kCells = 19;
constexpr SheetShape kPlayerSheet = {5, 4, kCells, 64, 64};

constexpr Colour kHair = 0x3848A8;
constexpr Colour kHairLight = 0x6A80E0;
constexpr Colour kDress = 0xF2F2FA;
constexpr Colour kDressShade = 0xB8BED8;
constexpr Colour kTrim = 0x4870E0;
constexpr Colour kBoot = 0x6A3C2A;
constexpr Colour kStar = 0xF8D848;
constexpr Colour kGun = 0x484C60;

struct Point {
    double x, y;
};

struct Pose {
    double dy;          // how far the head and shoulders sink below standing
    double hipDrop;     // how far the hips sink; less than dy when she bends over her knees
    Point frontFoot;
    Point backFoot;
    double kneeForward; // how far the knees bend forwards
    double hairLift;    // 0 hangs, 1 streams upwards (falling)
    double hairSway;
    Point freeHand;     // back hand, relative to the shoulder
    Point frontHand;    // front hand when not shooting
};

enum class Aim { None, Forward, Up, Down };

Pose PoseOf(int cell) {
    Pose p{0, 0, {37, 63}, {27, 63}, 1, 0, 0, {-4, 13}, {5, 13}};
    if (cell <= 2) {
        static constexpr double kBreath[] = {0, 1, 1};
        p.dy = kBreath[cell];
        p.hairSway = cell == 2 ? 1 : 0;
        p.hipDrop = p.dy;
        return p;
    }
    if (cell <= 8) {
        double a = (cell - 3) * 2 * kPi / 6;
        double s = std::sin(a), k = std::cos(a);
        p.dy = -std::fabs(s) + 1;
        p.frontFoot = {32 + 10 * s, 63 - std::max(0.0, 4 * k)};
        p.backFoot = {32 - 10 * s, 63 - std::max(0.0, -4 * k)};
        p.kneeForward = 3;
        p.freeHand = {-7 * s, 12};
        p.frontHand = {7 * s, 12};
        p.hairSway = -s;
        p.hipDrop = p.dy;
        return p;
    }
    switch (cell) {
        case 9: p.dy = 3; p.frontFoot = {38, 63}; p.backFoot = {26, 63}; p.kneeForward = 5; break;
        case 10: p.dy = -2; p.frontFoot = {36, 62}; p.backFoot = {28, 63}; p.hairLift = -0.3; p.freeHand = {-9, 6}; break;
        case 11: p.dy = -2; p.frontFoot = {40, 52}; p.backFoot = {28, 61}; p.kneeForward = 6; p.hairLift = -0.5; p.freeHand = {-10, 4}; p.frontHand = {8, 6}; break;
        case 12: p.dy = -1; p.frontFoot = {38, 58}; p.backFoot = {27, 61}; p.kneeForward = 4; p.hairLift = 0.3; p.freeHand = {-10, 2}; break;
        case 13: p.dy = -1; p.frontFoot = {37, 60}; p.backFoot = {27, 62}; p.kneeForward = 3; p.hairLift = 0.6; p.freeHand = {-11, -2}; p.frontHand = {9, 0}; break;
        case 14: p.dy = -1; p.frontFoot = {36, 62}; p.backFoot = {27, 62}; p.kneeForward = 2; p.hairLift = 0.9; p.freeHand = {-12, -4}; p.frontHand = {10, -2}; break;
        case 15: p.dy = 8; p.hipDrop = 4; p.frontFoot = {39, 63}; p.backFoot = {26, 63}; p.kneeForward = 7; break;
        default: {  // 16 to 18: crouching, breathing
            static constexpr double kBreath[] = {16, 17, 17};
            p.dy = kBreath[cell - 16];
            p.hipDrop = 8;
            p.frontFoot = {40, 63};
            p.backFoot = {25, 63};
            p.kneeForward = 10;
            p.freeHand = {-3, 9};
            p.frontHand = {7, 9};
            break;
        }
    }
    if (cell < 15) p.hipDrop = p.dy;  // only the crouch bends at the waist
    return p;
}

void Leg(Canvas& c, Point hip, Point foot, double kneeForward, Colour sock) {
    Point knee{(hip.x + foot.x) / 2 + kneeForward, (hip.y + foot.y) / 2};
    Line(c, hip.x, hip.y, knee.x, knee.y, 4, hue::kSkin);
    Line(c, knee.x, knee.y, foot.x, foot.y - 2, 4, sock);
    FillRect(c, static_cast<int>(foot.x) - 2, static_cast<int>(foot.y) - 4, 7, 4, kBoot);
}

void Arm(Canvas& c, Point shoulder, Point hand, Colour sleeve) {
    Point elbow{shoulder.x + (hand.x - shoulder.x) * 0.45, shoulder.y + (hand.y - shoulder.y) * 0.45};
    // A dark rim first: the arm crosses the white dress and would vanish into it otherwise.
    Line(c, shoulder.x, shoulder.y, elbow.x, elbow.y, 6, kOutline);
    Line(c, elbow.x, elbow.y, hand.x, hand.y, 5, kOutline);
    Line(c, shoulder.x, shoulder.y, elbow.x, elbow.y, 4, sleeve);
    Line(c, elbow.x, elbow.y, hand.x, hand.y, 3, hue::kSkin);
}

Point AimVector(Aim aim) {
    switch (aim) {
        // Both lean forwards so that the arm clears the face and the body.
        case Aim::Up: return {0.6, -1};
        case Aim::Down: return {0.55, 1};
        default: return {1, 0};
    }
}

void GunArm(Canvas& c, Point shoulder, Aim aim, bool flash) {
    Point d = AimVector(aim);
    double len = std::hypot(d.x, d.y);
    d = {d.x / len, d.y / len};
    double recoil = flash ? -1.5 : 0;
    Point hand{shoulder.x + d.x * (12 + recoil), shoulder.y + d.y * (12 + recoil)};
    Arm(c, shoulder, hand, kDress);
    Point tip{hand.x + d.x * 8, hand.y + d.y * 8};
    Line(c, hand.x, hand.y, tip.x, tip.y, 3, kGun);
    FillCircle(c, hand.x, hand.y, 2, kGun);
    if (!flash) return;
    FillStar(c, tip.x + d.x * 4, tip.y + d.y * 4, 5, 2, 0.3, kStar);
    FillCircle(c, tip.x + d.x * 4, tip.y + d.y * 4, 1.5, kWhite);
}

void DrawHeroine(Canvas& c, int cell, Aim aim, bool flash) {
    Pose p = PoseOf(cell);
    double top = 4 + p.dy;
    Point hip{32, 42 + p.hipDrop};
    Point shoulder{33, 22 + top};
    Point head{34, 13 + top};

    // long hair behind everything, swinging and lifting with the motion
    double tipX = 20 + p.hairSway * 3, tipY = 40 + top - 4 - p.hairLift * 22;
    FillPolygon(c, {head.x - 6, head.y - 6, head.x + 2, head.y - 2, head.x - 2, head.y + 16, tipX + 4, tipY, tipX - 2, tipY - 4,
                    head.x - 10, head.y + 4},
                kHair);
    Arm(c, {shoulder.x - 3, shoulder.y + 1}, {shoulder.x - 3 + p.freeHand.x, shoulder.y + p.freeHand.y}, kDressShade);
    Leg(c, {hip.x - 3, hip.y}, p.backFoot, p.kneeForward, kDressShade);
    Leg(c, {hip.x + 2, hip.y}, p.frontFoot, p.kneeForward, kDress);

    // dress: bodice and a flared skirt with a trimmed hem
    double hem = std::min(hip.y + 4, 60.0);
    FillPolygon(c, {28, shoulder.y - 2, 39, shoulder.y - 2, 40, hip.y - 4, 27, hip.y - 4}, kDress);
    FillPolygon(c, {27, hip.y - 5, 40, hip.y - 5, 45, hem, 21, hem}, kDress);
    FillPolygon(c, {27, hip.y - 5, 31, hip.y - 5, 26, hem, 21, hem}, kDressShade);
    FillRect(c, 21, static_cast<int>(hem) - 2, 25, 2, kTrim);
    FillRect(c, 28, static_cast<int>(shoulder.y) + 5, 12, 2, kTrim);
    FillStar(c, 36, shoulder.y + 1, 3, 1.3, 0, kStar);

    // A hanging arm goes behind the chin; an aimed one is held out in front of everything.
    if (aim == Aim::None) {
        Arm(c, {shoulder.x + 2, shoulder.y + 1}, {shoulder.x + 2 + p.frontHand.x, shoulder.y + p.frontHand.y}, kDress);
    }

    // head: face, fringe and the star hair clip
    FillCircle(c, head.x, head.y, 8, hue::kSkin);
    FillPolygon(c, {head.x - 9, head.y, head.x - 8, head.y - 7, head.x - 2, head.y - 10, head.x + 6, head.y - 9, head.x + 9,
                    head.y - 4, head.x + 8, head.y - 1, head.x + 4, head.y - 5, head.x - 1, head.y - 3, head.x - 4, head.y + 3},
                kHair);
    Line(c, head.x - 4, head.y - 8, head.x + 4, head.y - 8, 1, kHairLight);
    FillRect(c, static_cast<int>(head.x) + 3, static_cast<int>(head.y), 2, 3, 0x283060);
    c.Set(static_cast<int>(head.x) + 3, static_cast<int>(head.y), kWhite);
    c.Set(static_cast<int>(head.x) + 6, static_cast<int>(head.y) + 4, 0xE89090);
    FillStar(c, head.x - 5, head.y - 8, 3.5, 1.5, 0.2, kStar);

    if (aim != Aim::None) GunArm(c, {shoulder.x + (aim == Aim::Up ? 5 : 2), shoulder.y + 1}, aim, flash);
}

struct PlayerSheet {
    const char* file;
    Aim aim;
    bool flash;
};

constexpr PlayerSheet kSheets[] = {
    {"pat_player.png", Aim::None, false},
    {"pat_player_shot1a.png", Aim::Forward, false},
    {"pat_player_shot1b.png", Aim::Forward, true},
    {"pat_player_shot2a.png", Aim::Up, false},
    {"pat_player_shot2b.png", Aim::Up, true},
    {"pat_player_shot3a.png", Aim::Down, false},
    {"pat_player_shot3b.png", Aim::Down, true},
};

}  // namespace

Canvas HeroineCell(int cell) {
    Canvas c(64, 64, kKey);
    DrawHeroine(c, cell, Aim::None, false);
    OutlineSprite(c, kOutline);
    return c;
}

int GeneratePlayerPictures(const std::string& dataDir) {
    int failures = 0;
    for (const PlayerSheet& s : kSheets) {
        Canvas sheet = PaintSheet(kPlayerSheet, kKey, true, [&](Canvas& cell, int i) { DrawHeroine(cell, i, s.aim, s.flash); });
        failures += SavePicture(dataDir, s.file, sheet) != 0;
    }
    return failures == 0 ? 0 : 1;
}
