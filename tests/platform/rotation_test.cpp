// Turned small pictures come from a cache of cells, one per picture and angle step. These tests
// hold each cell to the picture it stands for: the exact turn wherever the angle step cannot
// change the nearest pixel, the same bits whatever the cache held, and never the pixels of a
// picture that was deleted or drawn over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "platform/pixel_spans.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kGreenKey = 0x00FF00;
constexpr uint32_t kBackground = 0x203040;
constexpr int kSide = 24;             // the game's bullets
constexpr int kHalf = kSide / 2;
constexpr int kPatch = 64;            // each draw lands on a fresh patch this big at the origin
// A sample point this close to a pixel edge may fall either side once the angle is stepped.
constexpr double kEdgeSlack = 0.05;

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// Every pixel its own colour, so a wrong sample shows; the two left columns and the bottom row
// are key green, so a mirrored draw and the clear ends of the rows show too.
uint32_t Texel(int x, int y) {
    constexpr int kStep = 10;
    constexpr uint32_t kBlue = 0x55;
    constexpr int kFirst = 8;
    if (x < 2 || y == kSide - 1) return kGreenKey;
    return static_cast<uint32_t>(kFirst + x * kStep) << 16 | static_cast<uint32_t>(kFirst + y * kStep) << 8 | kBlue;
}

// Loads a picture through a file, as the game's own are: a loaded picture is never drawn on.
int LoadPicture(const TempDir& dir, const std::string& name, uint32_t (*colour)(int x, int y)) {
    const int canvas = MakeOffscreen(kSide, kSide, 0);
    SetDrawTarget(canvas);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) DrawBox(x, y, x + 1, y + 1, colour(x, y), 1);
    }
    SetDrawTarget(kBackBuffer);
    const std::string path = dir.Path() + "/" + name;
    EXPECT_EQ(SaveImagePng(canvas, path.c_str()), 0);
    DeleteImage(canvas);
    return LoadImage(path.c_str(), 0);
}

uint32_t AddChannels(uint32_t a, uint32_t b) {
    uint32_t sum = 0;
    for (int shift : {0, 8, 16}) sum |= std::min<uint32_t>(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF), 0xFF) << shift;
    return sum;
}

enum class Mode { Over, Source, Add };

struct Turn {
    int cx, cy;
    double angle;
    bool mirrored;
    Mode mode;
};

void Draw(int image, const Turn& t) {
    DrawBox(0, 0, kPatch, kPatch, kBackground, 1);
    SetBlend(t.mode == Mode::Add ? kBlendAdd : kBlendNone, 255);
    DrawImageRotated(t.cx, t.cy, 1.0, t.angle, image, t.mode == Mode::Source ? 0 : 1, t.mirrored ? 1 : 0);
    SetBlend(kBlendNone, 0);
}

bool NearEdge(double c) { return std::fabs(c - std::round(c)) < kEdgeSlack; }

// What the exact turn puts at (x, y); false where the angle step may move it to a neighbour.
bool Expected(const Turn& t, int x, int y, uint32_t& want) {
    const double dx = x + 0.5 - t.cx;
    const double dy = y + 0.5 - t.cy;
    double u = std::cos(t.angle) * dx + std::sin(t.angle) * dy;
    const double v = -std::sin(t.angle) * dx + std::cos(t.angle) * dy + kHalf;
    u = (t.mirrored ? -u : u) + kHalf;
    if (NearEdge(u) || NearEdge(v)) return false;
    want = kBackground;
    if (u < 0 || v < 0 || u >= kSide || v >= kSide) return true;
    const uint32_t texel = Texel(static_cast<int>(u), static_cast<int>(v));
    if (t.mode == Mode::Source) want = texel;
    else if (texel != kGreenKey) want = t.mode == Mode::Add ? AddChannels(kBackground, texel) : texel;
    return true;
}

// Each angle is drawn plain and mirrored in every mode, so a cell found for the wrong mirroring
// or transparency shows, and there are more cells than the cache keeps. Centres near the
// patch's top and left edges clip the turned box against the target.
std::vector<Turn> Turns() {
    constexpr int kModes = 3;
    constexpr int kWays = 2 * kModes;
    constexpr int kAngles = 160;
    constexpr double kFrom = -3.1;
    constexpr double kSpacing = 0.039;      // many steps apart, none exactly 0
    constexpr int kCentre = kPatch / 2;
    constexpr int kClipped = 5;
    std::vector<Turn> turns;
    for (int i = 0; i < kAngles * kWays; ++i) {
        const Mode mode = static_cast<Mode>(i % kModes);
        const bool mirrored = i / kModes % 2 == 1;
        const double angle = kFrom + i / kWays * kSpacing;
        turns.push_back({i % 4 == 0 ? kClipped : kCentre + i % 3, i % 5 == 0 ? kClipped : kCentre, angle, mirrored, mode});
    }
    for (double a : {1.0e-7, M_PI / 2, M_PI, -M_PI / 2, 2 * M_PI, 1.0e10}) turns.push_back({kCentre, kCentre, a, false, Mode::Over});
    return turns;
}

uint64_t PatchHash() {
    constexpr uint64_t kBasis = 1469598103934665603ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = kBasis;
    for (int y = 0; y < kPatch; ++y) {
        for (int x = 0; x < kPatch; ++x) h = (h ^ ReadPixel(kBackBuffer, x, y)) * kPrime;
    }
    return h;
}

int WrongPixels(const Turn& t, std::string& first) {
    int wrong = 0;
    for (int y = 0; y < kPatch; ++y) {
        for (int x = 0; x < kPatch; ++x) {
            uint32_t want = 0;
            if (!Expected(t, x, y, want)) continue;
            const uint32_t got = ReadPixel(kBackBuffer, x, y);
            if (got == (kOpaque | want)) continue;
            if (wrong++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return wrong;
}

TEST(TurnedCells, MatchTheExactTurnAndDoNotDependOnWhatTheCacheHeld) {
    TempDir dir;
    const int image = LoadPicture(dir, "bullet.png", Texel);
    ASSERT_NE(image, kNoHandle);
    const std::vector<Turn> turns = Turns();
    std::vector<uint64_t> hashes;
    for (const Turn& t : turns) {
        Draw(image, t);
        std::string first;
        EXPECT_EQ(WrongPixels(t, first), 0) << "angle " << t.angle << " mirrored " << t.mirrored << " mode "
                                            << static_cast<int>(t.mode) << ": first at " << first;
        hashes.push_back(PatchHash());
    }
    // Backwards, the cells kept from the first pass are found first and the rest were given up.
    for (size_t i = turns.size(); i-- > 0;) {
        Draw(image, turns[i]);
        EXPECT_EQ(PatchHash(), hashes[i]) << "angle " << turns[i].angle << " drew differently the second time";
    }
    DeleteImage(image);
}

uint32_t Red(int, int) { return 0xFF0000; }
uint32_t Blue(int, int) { return 0x0000FF; }

constexpr double kSomeAngle = 0.3;
constexpr int kAt = 32;

uint32_t TurnedCentre(int image) {
    Draw(image, {kAt, kAt, kSomeAngle, false, Mode::Over});
    return ReadPixel(kBackBuffer, kAt, kAt) & ~kOpaque;
}

TEST(TurnedCells, APictureInADeletedPicturesPlaceIsTurnedFromItsOwnPixels) {
    TempDir dir;
    const int red = LoadPicture(dir, "red.png", Red);
    EXPECT_EQ(TurnedCentre(red), 0xFF0000u);
    DeleteImage(red);
    // The new picture takes the freed slot, and likely the freed memory too.
    const int blue = LoadPicture(dir, "blue.png", Blue);
    EXPECT_EQ(TurnedCentre(blue), 0x0000FFu);
    DeleteImage(blue);
}

TEST(TurnedCells, APictureDrawnOnOrCopiedIntoIsTurnedWithItsNewPixels) {
    TempDir dir;
    const int drawnOn = LoadPicture(dir, "drawn.png", Red);
    EXPECT_EQ(TurnedCentre(drawnOn), 0xFF0000u);
    SetDrawTarget(drawnOn);
    DrawBox(0, 0, kSide, kSide, 0x0000FF, 1);
    SetDrawTarget(kBackBuffer);
    EXPECT_EQ(TurnedCentre(drawnOn), 0x0000FFu);

    const int copiedInto = LoadPicture(dir, "copied.png", Red);
    EXPECT_EQ(TurnedCentre(copiedInto), 0xFF0000u);
    constexpr uint32_t kYellow = 0xFFFF00;
    DrawBox(0, 0, kSide, kSide, kYellow, 1);
    CopyTargetToImage(0, 0, kSide, kSide, copiedInto, 0);
    EXPECT_EQ(TurnedCentre(copiedInto), kYellow);
    DeleteImage(drawnOn);
    DeleteImage(copiedInto);
}

// The vector blend must give the scalar reference's bits, or pictures would differ between
// machines that take different paths.
TEST(SpanBlend, GivesTheScalarReferencesBitsForEveryAmount) {
    constexpr int kLongest = 19;      // every tail length after whole groups of four
    constexpr uint32_t kAmounts = 256;
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> any;
    // Groups of four all clear, all opaque, of mixed alpha, and not premultiplied at all.
    constexpr int kKinds = 4;
    auto sourcePixel = [&](int group) {
        const uint32_t p = any(random);
        const int kind = group % kKinds;
        if (kind == kKinds - 1) return p;
        const uint32_t alpha = kind == 0 ? 0 : (kind == 1 ? 0xFF : p >> 24);
        return (alpha << 24) | (MulPixel(p | kOpaque, alpha) & 0xFFFFFF);
    };
    int wrong = 0;
    for (PixelOp op : {PixelOp::Source, PixelOp::Over, PixelOp::Add}) {
        for (uint32_t amount = 0; amount < kAmounts; ++amount) {
            for (int n = 0; n <= kLongest; ++n) {
                std::vector<uint32_t> src(n), dst(n), want(n);
                for (int i = 0; i < n; ++i) {
                    src[i] = sourcePixel(i / 4 + n);
                    dst[i] = any(random) | kOpaque;
                    want[i] = BlendPixel(dst[i], src[i], op, amount);
                }
                BlendSpan(dst.data(), src.data(), n, op, amount);
                wrong += dst != want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
