// The player: walking, jumping, floors, spikes, walls, the animation and the drawing.
#include "field_fixture.h"

#include <cmath>

#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "field/new_game.h"
#include "core/resources.h"
#include "field/field_frame.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

constexpr const char* kEmpty = "";
constexpr const char* kFloor = "####################################################################################################";
constexpr int kStandY = 352;          // feet on row 13
constexpr int kOnRow8Y = 192;         // feet on row 8
constexpr int kArc = 80;              // frames enough for any jump to come down

// Empty rows 0..12 and the floor on row 13.
void FloorMap() {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                   kEmpty, kEmpty, kEmpty, kFloor});
}

// A floor on row 13 and, on row 8, a stretch of `row8` across columns 0..19.
void TwoFloorMap(const char* row8) {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, row8, kEmpty,
                   kEmpty, kEmpty, kEmpty, kFloor});
}

void Update(int frames) {
    for (int i = 0; i < frames; ++i) UpdatePlayer();
}

}  // namespace

class PlayerTest : public FieldTest {};

TEST_F(PlayerTest, TopSpeedGrowsWithSpeedLevel) {
    struct Case {
        int level;
        double top;
    };
    constexpr Case kCases[] = {{1, 2.5}, {2, 2.75}, {5, 3.5}, {10, 4.75}};
    for (const Case& c : kCases) {
        for (int direction : {kInputRight, kInputLeft}) {
            FloorMap();
            progress.speedLevel = c.level;
            PlacePlayer(1000, kStandY);
            Press(direction, 0);
            Update(30);
            const double expected = direction == kInputRight ? c.top : -c.top;
            EXPECT_DOUBLE_EQ(player.vx, expected) << "level " << c.level;
            EXPECT_EQ(player.facing, direction == kInputRight ? 1 : -1);
            EXPECT_EQ(player.animState, kAnimWalk);
        }
    }
}

TEST_F(PlayerTest, FrictionStopsTheWalk) {
    FloorMap();
    PlacePlayer(1000, kStandY);
    Press(kInputRight, 0);
    Update(10);
    Press(0, 0);
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(player.vx, 2.0);
    Update(4);
    EXPECT_DOUBLE_EQ(player.vx, 0.0);
    EXPECT_EQ(player.animState, kAnimStand);
}

// The jump leaves at -(9 + LV); gravity already acts on the frame of the jump.
TEST_F(PlayerTest, JumpStrengthGrowsWithJumpLevel) {
    struct Case {
        int level;
        double fy;     // after the first frame, from y 352
        double vy;
    };
    constexpr Case kCases[] = {{1, 342.0, -9.2}, {2, 341.0, -10.2}, {5, 338.0, -13.2}};
    for (const Case& c : kCases) {
        FloorMap();
        progress.jumpLevel = c.level;
        PlacePlayer(1000, kStandY);
        Press(0, 1);
        UpdatePlayer();
        EXPECT_DOUBLE_EQ(player.fy, c.fy) << "level " << c.level;
        EXPECT_DOUBLE_EQ(player.vy, c.vy) << "level " << c.level;
        EXPECT_EQ(player.airborne, 1);
        EXPECT_EQ(player.animState, kAnimRise);
    }
}

TEST_F(PlayerTest, HeldJumpJumpsOnceUntilReleased) {
    FloorMap();
    PlacePlayer(1000, kStandY);
    Press(0, 1);
    int jumps = 0;
    for (int i = 0; i < 3 * kArc; ++i) {
        const int wasAirborne = player.airborne;
        UpdatePlayer();
        if (!wasAirborne && player.vy < 0) ++jumps;
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.y, kStandY);
    Press(0, 0);
    UpdatePlayer();
    Press(0, 1);
    UpdatePlayer();
    EXPECT_EQ(player.airborne, 1);
    EXPECT_LT(player.vy, 0);
}

// A jump pressed in the air and held through the landing is no new jump: the button must be let
// go first, as after a jump from the ground.
TEST_F(PlayerTest, JumpHeldFromTheAirDoesNotJumpOnLanding) {
    FloorMap();
    PlacePlayer(1000, 200);
    Press(0, 0);
    UpdatePlayer();
    ASSERT_EQ(player.airborne, 1);
    Press(0, 1);
    for (int i = 0; i < kArc; ++i) UpdatePlayer();
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.y, kStandY);
    for (int i = 0; i < kArc; ++i) UpdatePlayer();
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.y, kStandY);
    Press(0, 0);
    UpdatePlayer();
    Press(0, 1);
    UpdatePlayer();
    EXPECT_EQ(player.airborne, 1);
    EXPECT_DOUBLE_EQ(player.vy, -9.2);
}

// Walls inside the map: walking into one stops the player at the same place every frame, from
// either side; a tile above the head is no wall.
TEST_F(PlayerTest, WallsInsideTheMapStopTheWalk) {
    struct Case {
        const char* row12;
        double startX;
        int direction;
        int stopsAt;
    };
    //                                   column 20 is a one-tile step on the floor
    constexpr const char* kStep = "....................#";
    constexpr Case kCases[] = {
        {kStep, 400, kInputRight, 592},   // the right probe (x + 48) stays left of x 640
        {kStep, 800, kInputLeft, 656},    // the left probe (x + 16) stays right of x 671
    };
    for (const Case& c : kCases) {
        BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                       kEmpty, kEmpty, c.row12, kFloor});
        PlacePlayer(c.startX, kStandY);
        Press(c.direction, 0);
        for (int i = 0; i < 200; ++i) {
            UpdatePlayer();
            if (i > 120) {
                ASSERT_EQ(player.x, c.stopsAt) << "frame " << i;
            }
        }
        EXPECT_EQ(player.y, kStandY);
    }
    // The same tile two rows higher passes over the head.
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kStep,
                   kEmpty, kEmpty, kFloor});
    PlacePlayer(400, kStandY);
    Press(kInputRight, 0);
    Update(200);
    EXPECT_GT(player.x, 700);
}

TEST_F(PlayerTest, ReleasingJumpCutsTheRise) {
    FloorMap();
    PlacePlayer(1000, kStandY);
    Press(0, 1);
    UpdatePlayer();
    const double fy = player.fy;
    Press(0, 0);
    UpdatePlayer();
    EXPECT_NEAR(player.fy - fy, -0.8, 1e-9);
    EXPECT_DOUBLE_EQ(player.vy, 0.0);

    // After entering a map from below the rise is never cut.
    FloorMap();
    PlacePlayer(1000, kStandY);
    Press(0, 1);
    UpdatePlayer();
    player.forcedRise = 1;
    Press(0, 0);
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(player.vy, -10 + 0.8 + 0.8);
}

// Jumping up through a one-way floor: a high jump lands on it; a jump whose top ends with the
// feet still in the floor's row falls back through it.
TEST_F(PlayerTest, OneWayFloorFromBelow) {
    struct Case {
        int jumpLevel;
        int landsAt;
    };
    constexpr Case kCases[] = {{10, kOnRow8Y}, {6, kStandY}, {1, kStandY}};
    for (const Case& c : kCases) {
        TwoFloorMap("====================");
        progress.jumpLevel = c.jumpLevel;
        PlacePlayer(200, kStandY);
        Press(0, 1);
        Update(kArc);
        EXPECT_EQ(player.airborne, 0) << "jump level " << c.jumpLevel;
        EXPECT_EQ(player.y, c.landsAt) << "jump level " << c.jumpLevel;
    }
}

// Down and jump drops through a one-way floor but jumps from a solid one.
TEST_F(PlayerTest, DownAndJumpDropsOnlyThroughOneWayFloors) {
    struct Case {
        const char* row8;
        int drops;
    };
    constexpr Case kCases[] = {{"====================", 1}, {"####################", 0},
                               {"BBBBBBBBBBBBBBBBBBBB", 0}, {"^^^^^^^^^^^^^^^^^^^^", 0}};
    for (const Case& c : kCases) {
        TwoFloorMap(c.row8);
        PlacePlayer(200, kOnRow8Y);
        player.invincible = 1000;   // keep the spikes out of it
        Press(kInputDown, 1);
        UpdatePlayer();
        if (c.drops) {
            EXPECT_DOUBLE_EQ(player.vy, 1.6) << c.row8;
            EXPECT_EQ(player.passRow, 8);
            Press(0, 0);
            Update(kArc);
            EXPECT_EQ(player.y, kStandY) << c.row8;
        } else {
            EXPECT_LT(player.vy, 0) << c.row8;
        }
    }
}

// Feet at x + 18 (column 0) and x + 44 (column 1) with the player at x 0.
TEST_F(PlayerTest, SpikesHurtUnlessTheOtherFootIsOnSolidGround) {
    struct Case {
        const char* row13;
        int hurts;
    };
    constexpr Case kCases[] = {{"^^", 1}, {"^.", 1}, {".^", 1}, {"^#", 0},
                               {"#^", 0}, {"^=", 0}, {"B^", 0}, {"##", 0}};
    for (const Case& c : kCases) {
        BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                       kEmpty, kEmpty, kEmpty, kEmpty, c.row13});
        PlacePlayer(0, kStandY);
        UpdatePlayer();
        EXPECT_EQ(progress.lifePoints, c.hurts ? 120 : 128) << c.row13;
        EXPECT_EQ(player.invincible, c.hurts ? 40 : 0) << c.row13;
        EXPECT_EQ(progress.lifeTrailHold, c.hurts ? 24 : 0) << c.row13;
        EXPECT_DOUBLE_EQ(player.vx, 0.0) << "spikes do not knock back";
        UpdatePlayer();
        EXPECT_EQ(progress.lifePoints, c.hurts ? 120 : 128) << "hurt again while invincible";
    }
}

TEST_F(PlayerTest, SpikesNeverTakeLifeBelowZero) {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                   kEmpty, kEmpty, kEmpty, "^^^^"});
    progress.lifePoints = 5;
    PlacePlayer(0, kStandY);
    UpdatePlayer();
    EXPECT_EQ(progress.lifePoints, 0);
}

// Above y -48 both walls hold: the player stays in the middle of its column.
TEST_F(PlayerTest, WallsLockThePlayerAboveTheMap) {
    constexpr int kStartXs[] = {65, 70, 95, 100, 300};
    for (int startX : kStartXs) {
        for (int direction : {kInputRight, kInputLeft}) {
            FloorMap();
            PlacePlayer(startX, -300);
            player.airborne = 1;
            Press(direction, 0);
            for (int i = 0; i < 12; ++i) {
                UpdatePlayer();
                ASSERT_LT(player.y, -48);
                EXPECT_EQ(player.x, 32 * (startX / 32) + 16) << "from " << startX << " frame " << i;
            }
        }
    }
}

TEST_F(PlayerTest, WalksOffAnEdgeAndFallsAtMostTwelvePixels) {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                   kEmpty, kEmpty, kEmpty, "##########"});
    PlacePlayer(200, kStandY);
    Press(kInputRight, 0);
    int before = player.x;
    while (!player.airborne) {
        before = player.x;
        ASSERT_LT(before, 320) << "never left the edge";
        const double fy = player.fy;
        UpdatePlayer();
        if (!player.airborne) continue;
        EXPECT_NEAR(player.fy - fy, 0.8, 1e-9);
        EXPECT_DOUBLE_EQ(player.vy, 1.6);
    }
    // The first frame without floor under the right foot's column 10 ... and the left foot.
    EXPECT_GE(before + 18, 320);
    EXPECT_LT(before + 18 - 3, 320);
    Press(0, 0);
    Update(60);   // far below the map: the map change finds nothing and the fall goes on
    const int y = player.y;
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(player.vy, 12.0);
    EXPECT_EQ(player.y - y, 12);
    EXPECT_GT(player.y, 480);
}

TEST_F(PlayerTest, LandingSnapsToTheTile) {
    FloorMap();
    PlacePlayer(1000, 100.3);
    player.airborne = 1;
    Update(kArc);
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.y, kStandY);      // the fraction of the fall stays in fy
    EXPECT_EQ(player.animState, kAnimStand);
}

TEST_F(PlayerTest, HeadBumpEndsTheRise) {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "#####################",
                   kEmpty, kEmpty, kEmpty, kFloor});
    PlacePlayer(200, kStandY);
    Press(0, 1);
    double lowest = kStandY;
    for (int i = 0; i < kArc; ++i) {
        UpdatePlayer();
        lowest = std::fmin(lowest, player.fy);
    }
    EXPECT_GE(lowest, 10 * 32);   // never above the ceiling's underside
    EXPECT_EQ(player.y, kStandY);
}

TEST_F(PlayerTest, CrouchAndStandUpAnimation) {
    FloorMap();
    PlacePlayer(1000, kStandY);
    Press(kInputDown, 0);
    UpdatePlayer();
    EXPECT_EQ(player.animState, kAnimCrouch);
    EXPECT_EQ(player.crouching, 1);
    constexpr int kCrouchCells[] = {15, 16, 17, 18, 17};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(player.animFrames[i], kCrouchCells[i]);
    EXPECT_EQ(player.animDurations[5], 0);
    EXPECT_EQ(player.animLoopFromOne, 1);

    Press(kInputRight, 0);
    UpdatePlayer();
    EXPECT_EQ(player.animState, kAnimWalk);
    EXPECT_EQ(player.crouching, 0);
    EXPECT_EQ(player.animFrames[0], 15);
    EXPECT_EQ(player.animDurations[0], 2);
    constexpr int kWalkCells[] = {3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(player.animFrames[i + 1], kWalkCells[i]);
    EXPECT_EQ(player.animDurations[7], 0);
    EXPECT_EQ(player.animLoopFromOne, 1);

    // Walking on: the list is not written again.
    player.animTick = 3;
    UpdatePlayer();
    EXPECT_EQ(player.animTick, 3);
}

TEST_F(PlayerTest, StandingListLoops) {
    FloorMap();
    PlacePlayer(1000, kStandY);
    constexpr int kStepAfter[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};   // step after call i
    for (int i = 1; i < 10; ++i) {
        DrawPlayer();
        EXPECT_EQ(player.animStep, kStepAfter[i]) << "call " << i;
    }
    for (int i = 10; i <= 32; ++i) DrawPlayer();
    EXPECT_EQ(player.animStep, 3);
    DrawPlayer();
    EXPECT_EQ(player.animStep, 0);
}

class PlayerDrawTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        FloorMap();
        PlacePlayer(100, 100);
        body_ = SolidImage(64, 64, 0x0000FF);
        for (int& cell : patPlayer) cell = body_;
    }
    void TearDown() override {
        for (int& cell : patPlayer) cell = 0;
        DeleteImage(body_);
    }
    int BodyShown() {
        ClearTarget();
        DrawPlayer();
        return BackPixel(132, 132) != 0;
    }
    int body_ = kNoHandle;
};

TEST_F(PlayerDrawTest, BlinksWhileInvincible) {
    struct Case {
        int invincible;
        int shown;
    };
    // Drawn when the decremented value is 0 or a multiple of 3.
    constexpr Case kCases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {7, 1}, {40, 1}, {39, 0}};
    for (const Case& c : kCases) {
        player.invincible = c.invincible;
        EXPECT_EQ(BodyShown(), c.shown) << "invincible " << c.invincible;
    }
}

TEST_F(PlayerDrawTest, FacingLeftMirrorsTheBody) {
    const int half = SolidImage(32, 64, 0xFF0000);
    SetDrawTarget(body_);
    DrawImage(0, 0, half, 0);
    SetDrawTarget(kBackBuffer);
    player.facing = 1;
    ClearTarget();
    DrawPlayer();
    EXPECT_EQ(BackPixel(101, 132), 0xFF0000u);
    player.facing = -1;
    ClearTarget();
    DrawPlayer();
    EXPECT_EQ(BackPixel(101, 132), 0x0000FFu);
    EXPECT_EQ(BackPixel(162, 132), 0xFF0000u);
    DeleteImage(half);
}

TEST_F(PlayerDrawTest, ShieldPictureFollowsItsTick) {
    const int cells[] = {SolidImage(80, 80, 0x800000), SolidImage(80, 80, 0x000080),
                         SolidImage(80, 80, 0x808080)};
    for (int i = 0; i < 3; ++i) patShield[i] = cells[i];
    struct Case {
        int tick;
        unsigned colour;
    };
    constexpr Case kCases[] = {{0, 0x800000}, {3, 0x800000}, {4, 0x000080},
                               {7, 0x000080}, {8, 0x808080}, {30, 0x808080}};
    for (const Case& c : kCases) {
        player.shieldTimer = 5;
        player.shieldTick = c.tick;
        ClearTarget();
        DrawPlayer();
        EXPECT_EQ(BackPixel(94, 94), c.colour) << "tick " << c.tick;
        EXPECT_EQ(player.shieldTimer, 4);
        EXPECT_EQ(player.shieldTick, c.tick + 1);
    }
    player.shieldTimer = 0;
    ClearTarget();
    DrawPlayer();
    EXPECT_EQ(BackPixel(94, 94), 0u);
    for (int i = 0; i < 3; ++i) {
        patShield[i] = 0;
        DeleteImage(cells[i]);
    }
}

TEST_F(PlayerDrawTest, ShootingPoseUsesItsSheets) {
    int* const sheets[] = {patPlayerShot1a, patPlayerShot1b, patPlayerShot2a,
                           patPlayerShot2b, patPlayerShot3a, patPlayerShot3b};
    constexpr unsigned kColours[] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
    int images[6];
    for (int s = 0; s < 6; ++s) {
        images[s] = SolidImage(64, 64, kColours[s]);
        for (int c = 0; c < 19; ++c) sheets[s][c] = images[s];
    }
    struct Case {
        int pose;
        int timer;      // before the draw, which counts it down first
        unsigned colour;
    };
    constexpr Case kCases[] = {
        {1, 20, 0x100000}, {1, 19, 0x100000}, {1, 18, 0x200000}, {1, 10, 0x200000}, {1, 4, 0x200000},
        {1, 3, 0x100000},  {2, 12, 0x400000}, {2, 2, 0x300000},  {3, 18, 0x600000},
        {3, 19, 0x500000}, {3, 1, 0x0000FF},
    };
    for (const Case& c : kCases) {
        player.shotPose = c.pose;
        player.shotPoseTimer = c.timer;
        ClearTarget();
        DrawPlayer();
        EXPECT_EQ(BackPixel(132, 132), c.colour) << "pose " << c.pose << " timer " << c.timer;
    }
    EXPECT_EQ(player.shotPose, 0);
    for (int s = 0; s < 6; ++s) {
        for (int c = 0; c < 19; ++c) sheets[s][c] = 0;
        DeleteImage(images[s]);
    }
}

TEST_F(PlayerDrawTest, DrawnAtItsScreenX) {
    BuildMap(100, {});
    PlacePlayer(1000, 100);
    UpdateCamera();
    ASSERT_EQ(cameraX, 712);
    ClearTarget();
    DrawPlayer();
    EXPECT_EQ(BackPixel(288, 132), 0x0000FFu);
    EXPECT_EQ(BackPixel(288 + 63, 132), 0x0000FFu);
    EXPECT_EQ(BackPixel(287, 132), 0u);
    EXPECT_EQ(BackPixel(288 + 64, 132), 0u);
}
