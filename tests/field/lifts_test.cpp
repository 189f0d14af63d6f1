// Lifts: shuttling, turning, blinking and carrying the player.
#include "field_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <unistd.h>

#include "core/resources.h"
#include "field/field_frame.h"
#include "field/lifts.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

constexpr const char* kEmpty = "";
constexpr int kLiftLeft = 0;
constexpr int kLiftRight = 1;
constexpr int kLiftUp = 2;

void PutLift(int kind, int column, int row) {
    lifts[liftCount] = {column * kTileSize, row * kTileSize, kind, 1};
    ++liftCount;
}

// A tiny silent WAV for counting plays of a sound effect headless.
int MakeSound() {
    char path[] = "/tmp/field_lift_soundXXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return kNoHandle;
    close(fd);
    FILE* f = std::fopen(path, "wb");
    constexpr uint32_t kRate = 8000;
    constexpr uint32_t kSamples = 800;
    const uint32_t dataBytes = kSamples * 2;
    const uint32_t riff = 36 + dataBytes;
    const uint32_t fmtSize = 16;
    const uint16_t pcm = 1, channels = 1, align = 2, bits = 16;
    const uint32_t byteRate = kRate * 2;
    std::fwrite("RIFF", 1, 4, f);
    std::fwrite(&riff, 4, 1, f);
    std::fwrite("WAVEfmt ", 1, 8, f);
    std::fwrite(&fmtSize, 4, 1, f);
    std::fwrite(&pcm, 2, 1, f);
    std::fwrite(&channels, 2, 1, f);
    std::fwrite(&kRate, 4, 1, f);
    std::fwrite(&byteRate, 4, 1, f);
    std::fwrite(&align, 2, 1, f);
    std::fwrite(&bits, 2, 1, f);
    std::fwrite("data", 1, 4, f);
    std::fwrite(&dataBytes, 4, 1, f);
    for (uint32_t i = 0; i < kSamples; ++i) std::fputc(0, f), std::fputc(0, f);
    std::fclose(f);
    const int sound = LoadSound(path, 1, -1);
    std::remove(path);
    return sound;
}

}  // namespace

class LiftTest : public FieldTest {};

// Stoppers at columns 5 and 10: the lift runs between x 192 and x 288, turning as soon as its
// leading corner reaches a stopper.
TEST_F(LiftTest, ShuttlesBetweenStoppers) {
    for (int kind : {kLiftRight, kLiftLeft}) {
        BuildMap(40, {kEmpty, kEmpty, kEmpty, kEmpty, ".....|....|"});
        PutLift(kind, 7, 4);
        int lowest = lifts[0].x;
        int highest = lifts[0].x;
        int turns = 0;
        for (int i = 0; i < 400; ++i) {
            const int before = lifts[0].kind;
            UpdateLifts();
            lowest = std::min(lowest, lifts[0].x);
            highest = std::max(highest, lifts[0].x);
            if (lifts[0].kind != before) ++turns;
            ASSERT_EQ(lifts[0].y, 4 * kTileSize);
        }
        EXPECT_EQ(lowest, 192);
        EXPECT_EQ(highest, 288);
        EXPECT_GE(turns, 6);
    }
}

// Every class from 10 up turns a lift as a stopper does; events and free classes do not.
TEST_F(LiftTest, TurnsAtStoppersOneWayFloorsAndSolidTiles) {
    struct Case {
        const char* row;
        int turnsAtX;
    };
    constexpr Case kCases[] = {{"|", 32}, {"=", 32}, {"#", 32}, {"B", 32}, {"^", 32}, {"M", -1}, {"R", -1}};
    for (const Case& c : kCases) {
        BuildMap(40, {kEmpty, kEmpty, kEmpty, c.row});
        PutLift(kLiftLeft, 4, 3);
        int turnedAt = -1;
        for (int i = 0; i < 60 && turnedAt < 0; ++i) {
            UpdateLifts();
            if (lifts[0].kind == kLiftRight) turnedAt = lifts[0].x;
        }
        EXPECT_EQ(turnedAt, c.turnsAtX) << c.row;
    }
}

// A solid ceiling on row 2 (y 64..95): the rising lift turns once the tile 64 pixels above its
// top is solid, and goes down to the floor on row 12.
TEST_F(LiftTest, RisingLiftTurnsBelowTheCeiling) {
    BuildMap(40, {kEmpty, kEmpty, "##########", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                  kEmpty, kEmpty, kEmpty, "##########"});
    PutLift(kLiftUp, 3, 10);
    int top = lifts[0].y;
    int bottom = lifts[0].y;
    for (int i = 0; i < 300; ++i) {
        UpdateLifts();
        top = std::min(top, lifts[0].y);
        bottom = std::max(bottom, lifts[0].y);
    }
    EXPECT_EQ(top, 158);                  // 158 - 64 = 94 is the ceiling's row
    EXPECT_EQ(bottom, 12 * kTileSize - 30);   // its bottom edge at 32 * 12 + 1 turns it
}

TEST_F(LiftTest, BlinkingRhythms) {
    constexpr int kCycles[] = {0, 59, 60, 119, 120, 179, 180, 239};
    struct Case {
        int kind;
        int visible[8];
    };
    constexpr Case kCases[] = {
        {4, {1, 1, 1, 1, 0, 0, 0, 0}},
        {5, {0, 0, 1, 1, 1, 1, 0, 0}},
        {6, {0, 0, 0, 0, 1, 1, 1, 1}},
        {7, {1, 1, 0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : kCases) {
        for (int i = 0; i < 8; ++i) {
            BuildMap(40, {});
            PutLift(c.kind, 3, 3);
            liftCycle = kCycles[i];
            UpdateLifts();
            EXPECT_EQ(lifts[0].visible, c.visible[i]) << "kind " << c.kind << " cycle " << kCycles[i];
            EXPECT_EQ(liftCycle, (kCycles[i] + 1) % kLiftCycleLength);
        }
    }
}

TEST_F(LiftTest, CarriesItsRiderAlong) {
    struct Case {
        int kind;
        int dx;
    };
    constexpr Case kCases[] = {{kLiftRight, 2}, {kLiftLeft, -2}};
    for (const Case& c : kCases) {
        BuildMap(40, {});
        PutLift(c.kind, 10, 8);
        PlacePlayer(10 * kTileSize - 16, 8 * kTileSize - 64);
        RunFrames(2);
        ASSERT_EQ(player.lift, 0);
        const double fx = player.fx;
        RunFrames(10);
        EXPECT_DOUBLE_EQ(player.fx - fx, 10 * c.dx);
        EXPECT_EQ(player.lift, 0);
        EXPECT_EQ(player.animState, kAnimStand);
        EXPECT_EQ(player.y, lifts[0].y - 64);
    }
}

// A lift going up and down carries its rider the whole way: up to where the ceiling leaves the
// rider room, and back down to the floor.
TEST_F(LiftTest, CarriesItsRiderUpAndDown) {
    BuildMap(40, {kEmpty, kEmpty, "##########", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                  kEmpty, "##########"});
    PutLift(kLiftUp, 5, 10);
    PlacePlayer(5 * kTileSize - 16, 10 * kTileSize - 64);
    RunFrames(1);
    ASSERT_EQ(player.lift, 0);
    int highest = lifts[0].y;
    int lowest = lifts[0].y;
    for (int i = 0; i < 400; ++i) {
        RunFrames(1);
        ASSERT_EQ(player.lift, 0) << "frame " << i;
        // Put on the lift, then carried a step the way it now goes: two pixels ahead of it.
        const double offset = lifts[0].kind == kLiftUp ? -66 : -62;
        ASSERT_DOUBLE_EQ(player.fy, lifts[0].y + offset) << "frame " << i;
        highest = std::min(highest, lifts[0].y);
        lowest = std::max(lowest, lifts[0].y);
    }
    EXPECT_EQ(highest, 158);   // the first step whose point 64 pixels up lies in the ceiling (y 64..95)
    EXPECT_EQ(lowest, 354);    // the first step whose bottom edge (y + 31) reaches the floor at 384
}

TEST_F(LiftTest, RiderFallsThroughAVanishedLift) {
    BuildMap(40, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                  kEmpty, kEmpty, kEmpty, "########################################"});
    PutLift(4, 10, 8);
    liftCycle = 100;
    PlacePlayer(10 * kTileSize - 16, 8 * kTileSize - 64);
    RunFrames(19);   // cycles 100..118: still there
    EXPECT_EQ(player.lift, 0);
    EXPECT_EQ(player.y, 8 * kTileSize - 64);
    RunFrames(2);    // 119 shows it a last time, 120 hides it
    EXPECT_EQ(player.lift, kNoLift);
    RunFrames(60);
    EXPECT_EQ(player.y, 13 * kTileSize - 64);
    EXPECT_EQ(player.airborne, 0);
}

TEST_F(LiftTest, LandingSoundPlaysOnceOnALift) {
    BuildMap(40, {});
    const int sound = MakeSound();
    ASSERT_NE(sound, kNoHandle);
    seJump02 = sound;
    PutLift(kLiftRight, 4, 10);
    PlacePlayer(5 * kTileSize - 16, 5 * kTileSize);
    player.airborne = 1;
    int plays = 0;
    int landedAt = -1;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        if (IsSoundPlaying(sound) == 1) {
            ++plays;
            StopSound(sound);
        }
        if (landedAt < 0 && player.lift == 0) landedAt = i;
    }
    EXPECT_GE(landedAt, 0);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(player.lift, 0);
    seJump02 = 0;
    DeleteSound(sound);
}

// Standing on a lift counts as standing: the rider jumps from it as from the ground.
TEST_F(LiftTest, JumpsFromALift) {
    BuildMap(40, {});
    PutLift(kLiftLeft, 20, 8);
    PlacePlayer(20 * kTileSize - 16, 8 * kTileSize - 64);
    RunFrames(3);
    ASSERT_EQ(player.lift, 0);
    EXPECT_EQ(player.animState, kAnimStand);
    Press(0, 1);
    RunFrames(1);
    EXPECT_EQ(player.lift, kNoLift);
    EXPECT_EQ(player.airborne, 1);
    EXPECT_DOUBLE_EQ(player.vy, -10 + 0.8);
    // The player still rode the lift when its animation was chosen; the rise shows a frame later.
    EXPECT_EQ(player.animState, kAnimStand);
    RunFrames(1);
    EXPECT_EQ(player.animState, kAnimRise);
}
