// Nothing in a field frame allocates: every operator new and every GameString buffer made while
// RunFieldFrame runs is counted.
#include "field_fixture.h"
#include "../support/alloc_counter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/game_string.h"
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

// What a walk went through: a frame that allocates nothing proves little if it never rode a
// lift, stood on an event point or had a box and a switch on the screen.
struct WalkCoverage {
    bool rodeLift = false;
    bool sawBoxAndSwitch = false;
    int eventPoints = 0;      // bit c set: stood on an event point of class c
    int farthestX = 0;
};

WalkCoverage coverage;

int CountFrames(int frames) {
    ResetAllocationCounts();
    for (int i = 0; i < frames; ++i) {
        ClearTarget();
        // Walk right, hop now and then, and stand on the event points on the way.
        inputWord = (i % 90 < 60) ? kInputRight : kInputUp;
        action.jump = (i % 45) < 20;
        CountAllocations(true);
        RunFieldFrame();
        CountAllocations(false);
        coverage.rodeLift = coverage.rodeLift || player.lift != kNoLift;
        coverage.sawBoxAndSwitch = coverage.sawBoxAndSwitch || cameraX < kTileSize * 6;
        coverage.eventPoints |= 1 << fieldIcon;
        coverage.farthestX = std::max(coverage.farthestX, player.x);
    }
    return CountedAllocations().Total();
}

}  // namespace


class FieldAllocTest : public FieldTest {
protected:
    void SetUpWalk();
    int tileImage = -1;
    int backdrop = -1;
};

// Walks the map from the start: past an item box and a switch, over the event points (the
// recovery point runs its fades inside the frame), onto a lift that shuttles over a pit and
// beyond it, under a blinking lift.
void FieldAllocTest::SetUpWalk() {
    BuildMap(120, {"", "", "", "", "", "", "", "", "", "....====......####", "", "..MM.....RR...TT...HH...SS...PP",
                   "", "##################################....####################################",
                   "##########################################################################"});
    for (int t = 1; t < kTileCount; ++t) tileImages[t] = tileImage;
    backdropImage = backdrop;
    itemBoxes[0] = {6, 12, 1, 1};
    itemBoxCount = 1;
    // The box is passed and drawn; opening one is an event whose window waits for decide.
    progress.keys = 0;
    switches[0] = {8, 12, 1};
    lifts[0] = {34 * kTileSize, 13 * kTileSize, 1, 1};
    lifts[1] = {40 * kTileSize, 11 * kTileSize, 4, 1};
    liftCount = 2;
    PlacePlayer(32, 352);
    coverage = {};
}

TEST_F(FieldAllocTest, FieldFramesAllocateNothing) {
    tileImage = SolidImage(32, 32, 0x4040C0);
    backdrop = SolidImage(640, 480, 0x102030);

    // The platform's own tables (free image slots, rendered texts) grow on their first use; a
    // first walk lets them, the second must allocate nothing at all.
    for (int pass = 0; pass < 2; ++pass) {
        SetUpWalk();
        const int walking = CountFrames(600);
        demoPlay = 1;
        const int inDemo = CountFrames(200);
        demoPlay = 0;
        if (pass == 0) continue;
        EXPECT_EQ(walking, 0);
        EXPECT_EQ(inDemo, 0);
        EXPECT_TRUE(coverage.rodeLift);
        EXPECT_TRUE(coverage.sawBoxAndSwitch);
        for (int cellClass = kClassMessage; cellClass <= kClassHome; ++cellClass) {
            EXPECT_NE(coverage.eventPoints & (1 << cellClass), 0) << "event point of class " << cellClass;
        }
        EXPECT_GT(coverage.farthestX, 38 * kTileSize);   // across the pit
    }

    DeleteImage(backdrop);
    DeleteImage(tileImage);
    for (int& t : tileImages) t = kNoHandle;
}

// The counter itself sees both kinds, or every "allocates nothing" above would pass unseen.
TEST(AllocationCounter, CountsNewsAndGameStrings) {
    ResetAllocationCounts();
    CountAllocations(true);
    // Kept in a volatile, or clang may drop the new and delete as a pair.
    int* volatile p = new int(3);
    GameString text;
    text.Assign("a text longer than the string's first buffer holds, so that it grows");
    CountAllocations(false);
    delete p;
    EXPECT_EQ(CountedAllocations().news, 1);
    EXPECT_GE(CountedAllocations().strings, 1);
}
