// The field frame: event points and their dispatch, the recovery point, the cube overlay, item
// boxes and switches, the pools, the new-game reset and the state dump.
#include "field_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "game/harness.h"
#include "field/new_game.h"
#include "core/resources.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// Runs whole field frames on small hand-made maps to check what one frame does around the player.
// It covers the icon and event request of an event point, when a requested event is carried out,
// and the recovery point's refill and fades. It also covers the animated, semi-transparent cubes
// and the drawing of item boxes and switches. Slot allocation, the new-game and map-load resets
// and the state dump are called directly. Drawing is checked by putting solid-colour pictures into
// the sprite tables, reading back-buffer pixels and clearing the tables afterwards.
constexpr const char* kEmpty = "";
constexpr const char* kFloor = "########################################";
constexpr double kStandY = 352;

// A one-screen map with a floor on row 13 and `point` at column 10 of row 11, where the player
// standing at x 300 samples its event point.
void EventMap(char point) {
    // The point covers pixels 320 to 351, where the player at x 300 has its centre x 332; row 11
    // begins at y 352, the y the player is placed at.
    char row11[] = "..........X";
    row11[10] = point;
    BuildMap(20, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                  kEmpty, row11, kEmpty, kFloor});
    PlacePlayer(300, kStandY);
}

unsigned Red(unsigned rgb) { return (rgb >> 16) & 0xFF; }

}  // namespace

class FieldFrameTest : public FieldTest {
protected:
    // Leaves the boss countdown at zero after each test, since a nonzero countdown holds back
    // event dispatch.
    void TearDown() override { bossDefeatTimer = 0; }
};

TEST_F(FieldFrameTest, UpOnAnEventPointRequestsItsEvent) {
    struct Case {
        char point;
        int event;
        int icon;
    };
    // Icons run 1 to 6 for message, shop, recovery, return, passage and home; the event numbers
    // differ from them, and empty or solid cells give neither.
    constexpr Case kCases[] = {{'M', 1, 1}, {'S', 5, 2}, {'R', 2, 3}, {'T', 3, 4},
                               {'P', 6, 5}, {'H', 7, 6}, {'.', 0, 0}, {'#', 0, 0}};
    for (const Case& c : kCases) {
        for (int sideways : {0, kInputLeft, kInputRight}) {
            EventMap(c.point);
            bossDefeatTimer = 100;   // holds the dispatch, so the request stays visible
            Press(kInputUp | sideways, 0);
            RunFrames(1);
            EXPECT_EQ(fieldIcon, c.icon) << c.point;
            // The icon shows whatever is held, but only up alone requests the event; up with left
            // or right requests nothing.
            EXPECT_EQ(eventType, sideways ? 0 : c.event) << c.point << " sideways " << sideways;
        }
    }
}

TEST_F(FieldFrameTest, EventIconGrowsOutOfTheSprite) {
    EventMap('M');
    const int icon = SolidImage(32, 32, 0xFF0000);
    // Entry 0 of the icon table is drawn for icon 1, the message point's.
    stFieldIcon[0] = icon;
    RunFrames(1);
    // The rise grows by one a frame and stops at 8, eight steps of 4 pixels making the full 32.
    EXPECT_EQ(fieldIconRise, 1);
    EXPECT_EQ(BackPixel(320, 350), 0xFF0000u);   // the first frame: 4 pixels tall
    EXPECT_EQ(BackPixel(320, 346), 0u);
    RunFrames(7);
    EXPECT_EQ(fieldIconRise, 8);
    RunFrames(5);
    EXPECT_EQ(fieldIconRise, 8);
    EXPECT_EQ(BackPixel(316, 320), 0xFF0000u);   // full size from (sx + 16, y - 32)
    EXPECT_EQ(BackPixel(347, 351), 0xFF0000u);
    EXPECT_EQ(BackPixel(315, 320), 0u);
    // Stepping off and on again grows it anew.
    PlacePlayer(100, kStandY);
    RunFrames(1);
    EXPECT_EQ(fieldIcon, 0);
    PlacePlayer(300, kStandY);
    RunFrames(1);
    EXPECT_EQ(fieldIconRise, 1);
    stFieldIcon[0] = 0;
    DeleteImage(icon);
}

TEST_F(FieldFrameTest, DispatchWaitsForTheBossCountdownAndSubScreens) {
    struct Case {
        int bossTimer;
        int defer;
        int dispatched;
    };
    // Dispatch needs both a zero boss countdown and no deferred transition; while held, eventType
    // keeps the recovery point's request, 2.
    constexpr Case kCases[] = {{0, 0, 1}, {50, 0, 0}, {0, 1, 0}};
    for (const Case& c : kCases) {
        EventMap('R');
        progress.lifePoints = 40;
        bossDefeatTimer = c.bossTimer;
        deferTransition = c.defer;
        Press(kInputUp, 0);
        RunFrames(1);
        // A dispatched recovery raises life from 40 to 128.
        EXPECT_EQ(progress.lifePoints, c.dispatched ? 128 : 40);
        EXPECT_EQ(eventType, c.dispatched ? 0 : 2);
        deferTransition = 0;
    }
}

TEST_F(FieldFrameTest, RecoveryPointRefillsBehindTwoWhiteFades) {
    EventMap('R');
    progress.lifePoints = 17;
    progress.magicPoints = 3.5;
    progress.maxMagicPoints = 144;
    enemyBarTimer = 200;
    Press(kInputUp, 0);
    // The fades present frames of their own inside the one field frame, so presented frames are
    // counted around it.
    const int64_t before = PresentedFrames();
    RunFrames(1);
    EXPECT_EQ(progress.lifePoints, 128);
    EXPECT_DOUBLE_EQ(progress.magicPoints, 144.0);
    EXPECT_EQ(eventType, 0);
    EXPECT_EQ(enemyBarTimer, 0);
    EXPECT_EQ(PresentedFrames() - before, 2 * (8 + 1));   // two fades of kind 3
    int w = 0, h = 0;
    // GetImageSize returns 0 on success; the backdrop is 640 wide after the event.
    EXPECT_EQ(GetImageSize(windowBackdrop, &w, &h), 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(ReadPixel(windowBackdrop, 320, 240) & 0xFFFFFF, 0u);   // made anew, blank
}

TEST_F(FieldFrameTest, CubeOverlayAnimatesEverySixFrames) {
    BuildMap(40, {});
    PlacePlayer(200, 0);
    int lowest = 99, highest = -99;
    for (int i = 1; i <= 240; ++i) {
        const int frame = overlayFrame;
        const int bob = overlayBob;
        RunFrames(1);
        // The overlay steps only on every sixth frame: the frame index wraps after 6 and the bob
        // moves by exactly one, staying between 0 and 9 over the 240 frames.
        if (i % 6 != 0) {
            EXPECT_EQ(overlayFrame, frame);
            EXPECT_EQ(overlayBob, bob);
        } else {
            EXPECT_EQ(overlayFrame, (frame + 1) % 6);
            EXPECT_EQ(std::abs(overlayBob - bob), 1);
        }
        lowest = std::min(lowest, overlayBob);
        highest = std::max(highest, overlayBob);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 9);
}

TEST_F(FieldFrameTest, CubeOverlayOpacityAndSheetRow) {
    const int recovery = SolidImage(32, 32, 0xFF0000);
    const int back = SolidImage(32, 32, 0x0000FF);
    // The recovery cube is drawn from entry 0 and the return cube from entry 6, red and blue so
    // each is read from its own channel.
    chipCube[0] = recovery;
    chipCube[6] = back;
    struct Case {
        int width;
        char cube;
        int recoveryRow;
        unsigned opacity;
    };
    // Drawn over black, the channel reads back as the opacity: 216 on the 40-wide map and 200 on
    // the 20-wide one, for either cube, within 1 for rounding.
    constexpr Case kCases[] = {{40, 'R', 1, 216}, {20, 'R', 1, 200}, {40, 'T', 0, 216}, {20, 'T', 0, 200}};
    for (const Case& c : kCases) {
        char row[] = "...X";
        row[3] = c.cube;
        BuildMap(c.width, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, row});
        PlacePlayer(200, 0);
        RunFrames(1);
        const unsigned pixel = BackPixel(3 * 32 + 10, 5 * 32 + 10);
        const unsigned level = c.recoveryRow ? Red(pixel) : (pixel & 0xFF);
        EXPECT_NEAR(static_cast<double>(level), c.opacity, 1.0) << c.width << " " << c.cube;
    }
    chipCube[0] = 0;
    chipCube[6] = 0;
    DeleteImage(recovery);
    DeleteImage(back);
}

TEST_F(FieldFrameTest, ItemBoxesAndSwitchesShowUnlessBuried) {
    const int closed = SolidImage(32, 32, 0x110000);
    const int open = SolidImage(32, 32, 0x220000);
    const int switchIcon = SolidImage(32, 32, 0x330000);
    BuildMap(40, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, ".....B", kEmpty});
    itemBoxImages[0] = closed;
    itemBoxImages[3] = open;
    // Switch n is drawn from icon entry 32 + n.
    stItemicon[32 + 1] = switchIcon;
    stItemicon[32 + 2] = switchIcon;
    // A box whose last flag is 0 is drawn from the opened picture, entry 3; otherwise from entry
    // 0.
    itemBoxes[0] = {3, 3, 1, 1};     // closed
    itemBoxes[1] = {4, 3, 1, 0};     // opened
    itemBoxes[2] = {5, 5, 1, 1};     // inside the breakable block
    itemBoxes[3] = {0, 6, 1, 1};     // column 0: no box
    itemBoxCount = 4;
    switches[1] = {0, 0, 1};         // a switch may stand at column 0, row 0
    switches[2] = {5, 5, 1};         // buried
    PlacePlayer(200, 0);
    RunFrames(1);
    EXPECT_EQ(BackPixel(3 * 32 + 5, 3 * 32 + 5), 0x110000u);
    EXPECT_EQ(BackPixel(4 * 32 + 5, 3 * 32 + 5), 0x220000u);
    // Neither the box under the breakable block nor its switch is drawn while the block stands.
    EXPECT_EQ(BackPixel(5 * 32 + 5, 5 * 32 + 5), 0u);
    EXPECT_EQ(BackPixel(5, 6 * 32 + 5), 0u);
    EXPECT_EQ(BackPixel(5, 5), 0x330000u);

    tileGrid[5 * kMapRows + 5] = 0;   // the block is broken
    RunFrames(1);
    EXPECT_EQ(BackPixel(5 * 32 + 5, 5 * 32 + 5), 0x330000u);   // switch drawn over the box

    switches[2].present = 0;          // the switch taken, the box shows under it
    RunFrames(1);
    EXPECT_EQ(BackPixel(5 * 32 + 5, 5 * 32 + 5), 0x110000u);

    itemBoxCount = 0;                 // a map without boxes draws none
    RunFrames(1);
    EXPECT_EQ(BackPixel(3 * 32 + 5, 3 * 32 + 5), 0u);
    EXPECT_EQ(BackPixel(5 * 32 + 5, 5 * 32 + 5), 0u);
    // The tables are cleared so they hold no picture deleted below.
    for (int& cell : itemBoxImages) cell = kNoHandle;
    stItemicon[33] = stItemicon[34] = 0;
    DeleteImage(closed);
    DeleteImage(open);
    DeleteImage(switchIcon);
}

TEST_F(FieldFrameTest, AllocSlotFindsTheFirstFreeSlotOrNone) {
    BuildMap(20, {});
    struct Case {
        FieldPool pool;
        int slots;
    };
    constexpr Case kCases[] = {{kPoolShots, kShotSlots},     {kPoolBullets, kBulletSlots},
                               {kPoolEffects, kEffectSlots}, {kPoolEnemies, kEnemySlots},
                               {kPoolPickups, kPickupSlots}};
    // Enemies have no live flag: a slot is taken while hitPoints is 1 and free at 0.
    auto setLive = [](FieldPool pool, int slot, int live) {
        switch (pool) {
        case kPoolShots: playerShots[slot].live = live; break;
        case kPoolBullets: enemyBullets[slot].live = live; break;
        case kPoolEffects: effects[slot].live = live; break;
        case kPoolEnemies: enemies[slot].hitPoints = live; break;
        case kPoolPickups: pickups[slot].live = live; break;
        }
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(AllocSlot(c.pool), 0);
        for (int i = 0; i < c.slots; ++i) setLive(c.pool, i, 1);
        EXPECT_EQ(AllocSlot(c.pool), -1);
        // Freeing the last slot and the middle one shows that the lowest free slot wins.
        setLive(c.pool, c.slots - 1, 0);
        setLive(c.pool, c.slots / 2, 0);
        EXPECT_EQ(AllocSlot(c.pool), c.slots / 2);
        // Every slot is freed again so the next pool and later tests start empty.
        for (int i = 0; i < c.slots; ++i) setLive(c.pool, i, 0);
    }
}

TEST_F(FieldFrameTest, NewGameResetsThePlayerAndPools) {
    BuildMap(20, {});
    player = {};
    player.facing = -1;
    player.passRow = 3;
    player.lift = 2;
    player.invincible = 9;
    player.shieldTimer = 4;
    player.jumpLatch = 1;
    player.animState = kAnimCrouch;
    eventType = 5;
    gameOver = 1;
    demoPlay = 1;
    StartEffect(8, 16, 1, 2, 1, 0, 1);
    playerShots[7].live = 1;
    shotCount = 1;
    spawnTimer = 77;
    bossDefeatTimer = 30;
    // The player and pools are set to non-default values first, so every field the reset touches
    // shows a change.
    ResetProgress();
    EXPECT_EQ(player.facing, 1);
    // The reset puts passRow at 99 and lift at -1, not at zero.
    EXPECT_EQ(player.passRow, 99);
    EXPECT_EQ(player.lift, -1);
    EXPECT_EQ(player.invincible, 0);
    EXPECT_EQ(player.shieldTimer, 0);
    EXPECT_EQ(player.jumpLatch, 0);
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.crouching, 0);
    EXPECT_DOUBLE_EQ(player.vx, 0.0);
    EXPECT_EQ(player.animState, kAnimStand);
    EXPECT_EQ(player.animFrames[0], 0);
    // The standing animation's first cell lasts 8 frames; duration entry 4 is cleared.
    EXPECT_EQ(player.animDurations[0], 8);
    EXPECT_EQ(player.animDurations[4], 0);
    EXPECT_EQ(eventType, 0);
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(demoPlay, 0);
    EXPECT_EQ(effectCount, 0);
    EXPECT_EQ(effects[0].live, 0);
    EXPECT_EQ(shotCount, 0);
    EXPECT_EQ(playerShots[7].live, 0);
    EXPECT_EQ(spawnTimer, 0);
    EXPECT_EQ(bossDefeatTimer, 0);
}

TEST_F(FieldFrameTest, MapLoadEmptiesEnemiesAndPickupsOnly) {
    BuildMap(20, {});
    enemies[3].hitPoints = 10;
    enemyCount = 1;
    pickups[5].live = 1;
    pickupCount = 1;
    effects[2].live = 1;
    effectCount = 1;
    // Loading a map clears enemies and pickups with their counts but leaves effects running.
    EmptyMapObjects();
    EXPECT_EQ(enemies[3].hitPoints, 0);
    EXPECT_EQ(pickups[5].live, 0);
    EXPECT_EQ(enemyCount, 0);
    EXPECT_EQ(pickupCount, 0);
    EXPECT_EQ(effects[2].live, 1);
    EXPECT_EQ(effectCount, 1);
    // The remaining pools are emptied so the live effect does not reach later tests.
    EmptyObjectPools();
}

TEST_F(FieldFrameTest, StateDumpHoldsThePlayer) {
    EventMap('.');
    player.fx = 300.25;
    player.shotKind = 3;
    player.invincible = 12;
    cameraX = 0;
    eventType = 4;
    char path[] = "/tmp/field_dumpXXXXXX";
    // mkstemp makes a unique file that already exists when WriteStateDump writes to it by path;
    // the descriptor is closed at once.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    WriteStateDump(path);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The file is removed as soon as its text is read.
    std::remove(path);
    const std::string dump = text.str();
    constexpr const char* kKeys[] = {"\"x\": 300", "\"fx\": 300.25", "\"y\": 352", "\"vx\"", "\"vy\"",
                                     "\"facing\": 1", "\"airborne\"", "\"crouching\"", "\"animState\": 0",
                                     "\"lift\": -1", "\"invincible\": 12", "\"shotKind\": 3",
                                     "\"passRow\": 99", "\"shieldTimer\"", "\"shotPose\"",
                                     "\"eventType\": 4", "\"cameraX\": 0"};
    const size_t playerAt = dump.find("\"player\"");
    ASSERT_NE(playerAt, std::string::npos) << dump;
    // Each key is searched from the player entry on, so a same-named key earlier in the dump
    // cannot satisfy it; some keys are checked for presence only.
    for (const char* key : kKeys) EXPECT_NE(dump.find(key, playerAt), std::string::npos) << key << "\n" << dump;
}

TEST_F(FieldFrameTest, DemoCaptionOnlyInDemoPlay) {
    auto captionInk = []() {
        int ink = 0;
        // Counts non-black pixels in a strip near the bottom of the screen, where the caption is
        // drawn.
        for (int x = 58; x < 600; ++x) {
            for (int y = 452; y < 472; ++y) ink += BackPixel(x, y) != 0;
        }
        return ink;
    };
    BuildMap(20, {});
    PlacePlayer(100, 0);
    RunFrames(1);
    EXPECT_EQ(captionInk(), 0);
    demoPlay = 1;
    RunFrames(1);
    // More than 100 inked pixels count as the caption being drawn.
    EXPECT_GT(captionInk(), 100);
    // Turned off so demo play does not carry into later tests.
    demoPlay = 0;
}
