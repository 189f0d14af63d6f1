// The named colours of the enemy variants and the few shared hues of the user interface.
#pragma once

#include "canvas.h"

namespace hue {
constexpr Colour kBlue = 0x3C78DC;
constexpr Colour kGreen = 0x3CB446;
constexpr Colour kRed = 0xDC3C3C;
constexpr Colour kGold = 0xE6B428;
constexpr Colour kBlack = 0x3E3650;  // lifted from true black so that shading still reads
constexpr Colour kPurple = 0x9646C8;
constexpr Colour kYellow = 0xF0D23C;
constexpr Colour kWhite = 0xE8E8EE;
constexpr Colour kBrown = 0x966432;
constexpr Colour kGrey = 0x8C8C96;

constexpr Colour kSkin = 0xF8D0B0;
constexpr Colour kBone = 0xECE6D2;
constexpr Colour kEyeWhite = 0xFAFAFA;
constexpr Colour kDarkEye = 0x201828;
constexpr Colour kFrameLight = 0xE8EEFF;
constexpr Colour kFrameMid = 0x98A8D8;
constexpr Colour kWindowBack = 0x101838;
}  // namespace hue
