// The new-game/continue box over the title: the window's zoom, the box cursor, what a choice and a
// cancel give, and the slot labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/progress.h"
#include "core/resources.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "screens/slot_box.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// ReadPixel's result is compared whole in this file, with no mask, so both colours carry a full
// alpha byte.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr int kNone = 0;
// The zoom takes sixteen frames both ways: Open runs this many frames before the box chooses, and
// Close is expected to count the same number.
constexpr int kZoomFrameCount = 16;
// After the frame of the press, the cursor moves on this many frames and stops on the last one.
constexpr int kGlideFrames = 8;

// Half-open: x1 and y1 lie inside, x2 and y2 just outside, as ExpectCovers checks.
struct Rect {
    int x1, y1, x2, y2;
};

// The window's pictures as plain opaque red, so that where the window lies is plain to see.
class WindowZoom : public ::testing::Test {
protected:
    void SetUp() override {
        // 480 by 104 is the box's own size (560 - 80 by 292 - 188), so the open box's picture
        // fills its rectangle exactly.
        windowFrame = MakeOffscreen(480, 104, 0);
        SetDrawTarget(windowFrame);
        DrawBox(0, 0, 480, 104, ColorOf(255, 0, 0), 1);
        SetDrawTarget(kBackBuffer);
        windowBack = kNoHandle;
    }
    void TearDown() override {
        // The handle is cleared after deleting so that no later test draws a deleted picture.
        DeleteImage(windowFrame);
        windowFrame = kNoHandle;
    }
    // The red area's corners lie exactly on the rectangle: inside at its corners, outside just
    // beyond them.
    static void ExpectCovers(const Rect& r, const std::string& what) {
        // Six pixels decide it: the top-left and bottom-right pixels inside, and one pixel just
        // beyond each of the four edges, on the row or column of those corners.
        EXPECT_EQ(ReadPixel(kBackBuffer, r.x1, r.y1), kRed) << what;
        EXPECT_EQ(ReadPixel(kBackBuffer, r.x2 - 1, r.y2 - 1), kRed) << what;
        EXPECT_EQ(ReadPixel(kBackBuffer, r.x1 - 1, r.y1), kBlack) << what;
        EXPECT_EQ(ReadPixel(kBackBuffer, r.x1, r.y1 - 1), kBlack) << what;
        EXPECT_EQ(ReadPixel(kBackBuffer, r.x2, r.y2 - 1), kBlack) << what;
        EXPECT_EQ(ReadPixel(kBackBuffer, r.x2 - 1, r.y2), kBlack) << what;
    }
};

TEST_F(WindowZoom, EachFrameCoversItsRectangle) {
    // In the cases, each frame short of full size moves every edge in by 15 across and by the last
    // value down. Closing frame 1 of the box gives 80+15=95 to 545 and 188+3=191 to 289. Opening
    // frame n matches closing frame 15-n: opening frame 7 is eight steps in, 80+8·15=200 and
    // 188+8·3=212.
    const ZoomWindow box = {80, 188, 560, 292, 15, 3};
    const ZoomWindow config = {80, 92, 560, 388, 15, 9};
    struct Case {
        const char* what;
        const ZoomWindow* window;
        bool closing;
        int frame;
        Rect covers;
    };
    const Case cases[] = {
        {"the box opening, frame 0", &box, false, 0, {305, 233, 335, 247}},
        {"the box opening, frame 7", &box, false, 7, {200, 212, 440, 268}},
        {"the box opening, frame 15", &box, false, 15, {80, 188, 560, 292}},
        {"the box closing, frame 0", &box, true, 0, {80, 188, 560, 292}},
        {"the box closing, frame 1", &box, true, 1, {95, 191, 545, 289}},
        {"the box closing, frame 15", &box, true, 15, {305, 233, 335, 247}},
        {"the configuration opening, frame 0", &config, false, 0, {305, 227, 335, 253}},
        {"the configuration closing, frame 4", &config, true, 4, {140, 128, 500, 352}},
    };
    for (const Case& c : cases) {
        // Each case starts from a cleared target, so red left by the previous case cannot pass the
        // black checks outside the edges.
        ClearTarget();
        if (c.closing) {
            DrawWindowClosing(*c.window, c.frame);
        } else {
            DrawWindowOpening(*c.window, c.frame);
        }
        ExpectCovers(c.covers, c.what);
    }
    ClearTarget();
    DrawWindowOpen(box);
    ExpectCovers({80, 188, 560, 292}, "the open box, its picture at its own size");
}

// The box over the title, in a game directory with the built pictures and sounds.
class SlotBox : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's built data and sound are linked into the test's own directory, and
        // baseDirectory points there, so saves land in a fresh directory for each test.
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        // The save directory has to exist before SaveGame writes slot files into it.
        dir.Write("save/.keep", "");
        baseDirectory.Assign(dir.Path().c_str());
        // The sound catalogue is loaded only once, by the first test of the fixture, and stays
        // loaded for the tests that follow.
        static bool soundsLoaded = false;
        if (!soundsLoaded) LoadSoundCatalogue();
        soundsLoaded = true;
        ResetBox();
    }
    // Slot 2's box about to open.
    void ResetBox() {
        ResetProgressRecord();
        // Slot 2 is set so that the tests can see a choice or a cancel put saveSlot back to 0.
        progress.saveSlot = 2;
        boxPhase = kBoxOpening;
        boxFrame = 0;
        slotChoice = kSlotChoiceNone;
    }

    void Frame(int input, int decide = 0, int cancel = 0) {
        inputWord = input;
        // A fresh Actions clears every action, and only decide and cancel are then set.
        action = Actions{};
        action.decide = decide;
        action.cancel = cancel;
        ClearTarget();
        SlotBoxFrame();
    }
    void Open() {
        for (int f = 0; f < kZoomFrameCount; ++f) Frame(kNone);
        ASSERT_EQ(boxPhase, kBoxChoosing);
        ASSERT_EQ(boxCursor.y, 210);
        ASSERT_EQ(boxCursor.index, 0);
    }
    void MoveTo(int entry) {
        // Only Down is pressed, so a target above the cursor is reached by wrapping. Each step
        // takes the press frame and eight glide frames.
        while (boxCursor.index != entry) {
            Frame(kInputDown);
            for (int f = 0; f < kGlideFrames; ++f) Frame(kNone);
        }
    }
    // Plays the closing to its end; the frames it took.
    int Close() {
        int frames = 0;
        // The cap of 100 ends the loop if the box never leaves its closing phase.
        while (boxPhase == kBoxClosing && frames < 100) {
            Frame(kNone);
            ++frames;
        }
        return frames;
    }

    TempDir dir;
};

TEST_F(SlotBox, TheCursorGlidesAndSnapsOnTheEighthFrame) {
    Open();
    struct Case {
        const char* what;
        int fromIndex;
        int fromY;
        int input;
        int toIndex;
        int step;
        int ys[kGlideFrames];
    };
    // Wrapping crosses two entries, 210 to 258, so each step is 48/8 = 6. A neighbour is 24 away,
    // so each step is 3.
    const Case cases[] = {
        {"Up on 続きから始める wraps to キャンセル", 0, 210, kInputUp, 2, 6, {216, 222, 228, 234, 240, 246, 252, 258}},
        {"Down on キャンセル wraps to 続きから始める", 2, 258, kInputDown, 0, -6, {252, 246, 240, 234, 228, 222, 216, 210}},
        {"Down to 最初から始める", 0, 210, kInputDown, 1, 3, {213, 216, 219, 222, 225, 228, 231, 234}},
        {"Up to 最初から始める", 2, 258, kInputUp, 1, -3, {255, 252, 249, 246, 243, 240, 237, 234}},
    };
    for (const Case& c : cases) {
        boxCursor.index = c.fromIndex;
        boxCursor.y = c.fromY;
        Frame(c.input);
        EXPECT_EQ(boxCursor.index, c.toIndex) << c.what;
        EXPECT_EQ(boxCursor.step, c.step) << c.what;
        // The press frame picks the new index and step but does not move the picture yet.
        EXPECT_EQ(boxCursor.y, c.fromY) << c.what;
        for (int f = 0; f < kGlideFrames; ++f) {
            // Decide and cancel arrive on every glide frame; the phase staying on choosing shows
            // they are ignored.
            Frame(kNone, 1, 1);   // decide and cancel are not read while it glides
            EXPECT_EQ(boxCursor.y, c.ys[f]) << c.what << ", frame " << f + 1;
            EXPECT_EQ(boxCursor.moving, f + 1 < kGlideFrames ? 1 : 0) << c.what << ", frame " << f + 1;
            EXPECT_EQ(boxPhase, kBoxChoosing) << c.what << ", frame " << f + 1;
        }
    }
}

// What the box gives the title once it has closed. A direction held with the choice does not
// move the choice away from the entry that was selected.
TEST_F(SlotBox, AChoiceClosesTheBoxWithItsResult) {
    struct Case {
        const char* what;
        int entry;
        int input;
        int decide;
        int cancel;
        int choice;
    };
    const Case cases[] = {
        {"decide on 続きから始める", 0, kNone, 1, 0, kSlotChoiceContinue},
        {"decide on 最初から始める", 1, kNone, 1, 0, kSlotChoiceNewGame},
        {"decide on キャンセル", 2, kNone, 1, 0, kSlotChoiceNone},
        {"cancel on 最初から始める", 1, kNone, 0, 1, kSlotChoiceNone},
        {"decide with Down held", 0, kInputDown, 1, 0, kSlotChoiceContinue},
        {"decide with Up held", 1, kInputUp, 1, 0, kSlotChoiceNewGame},
    };
    for (const Case& c : cases) {
        ResetBox();
        Open();
        MoveTo(c.entry);
        // The held direction arrives in the same frame as the choice, and the expected result is
        // still the entry reached by MoveTo.
        Frame(c.input, c.decide, c.cancel);
        EXPECT_EQ(boxPhase, kBoxClosing) << c.what;
        EXPECT_EQ(Close(), kZoomFrameCount) << c.what;
        EXPECT_EQ(slotChoice, c.choice) << c.what;
        EXPECT_EQ(progress.saveSlot, 0) << c.what << ": back to the title menu";
        // Both window pictures are released by the end of the closing, not only hidden.
        EXPECT_EQ(windowFrame, kNoHandle) << c.what << ": the box's pictures are let go";
        EXPECT_EQ(windowBack, kNoHandle) << c.what;
    }
}

// Cancel closes the box with the decide sound and the window's closing sound, never the cancel
// sound.
TEST_F(SlotBox, CancelClosesWithTheDecideSound) {
    // Without loaded handles, the IsSoundPlaying checks below would prove nothing.
    ASSERT_NE(seOk, kNoHandle);
    ASSERT_NE(seCansel, kNoHandle);
    Frame(kNone);
    EXPECT_EQ(IsSoundPlaying(seOk), 1) << "the box opens with the decide sound";
    EXPECT_EQ(IsSoundPlaying(seWindowopen), 1);
    EXPECT_NE(windowFrame, kNoHandle) << "the box's sheet is loaded in its first frame";
    for (int f = 1; f < kZoomFrameCount; ++f) Frame(kNone);
    // The opening sounds are stopped so that the checks below see only the sounds started by the
    // cancel frame.
    for (int sound : {seOk, seCansel, seWindowclose}) StopSound(sound);

    Frame(kNone, 0, 1);
    EXPECT_EQ(IsSoundPlaying(seOk), 1);
    EXPECT_EQ(IsSoundPlaying(seWindowclose), 1);
    EXPECT_EQ(IsSoundPlaying(seCansel), 0);
    // Cancel selects キャンセル as the index, yet y stays at the first entry's 210.
    EXPECT_EQ(boxCursor.index, 2);
    EXPECT_EQ(boxCursor.y, 210) << "the cursor picture stays where it was";
    Close();
    EXPECT_EQ(slotChoice, kSlotChoiceNone);
    EXPECT_EQ(progress.saveSlot, 0);
}

TEST_F(SlotBox, LabelsShowTheSavedMaximumLifeOrNoData) {
    progress.maxLifePoints = 160;
    // Slot 1 is written with a maximum life of 160. Slot 3 gets a file four bytes short, and slot
    // 2 has no file at all.
    ASSERT_EQ(SaveGame(1), 1);
    dir.Write("save/SaveData03.sav", std::string(kSaveFileBytes - 4, '\0'));   // one int short
    // Progress is reset first, so seeing 160 again afterwards proves that MakeSlotLabel loaded the
    // slot into progress.
    ResetProgressRecord();
    EXPECT_TRUE(MakeSlotLabel(1) == "データ1 [LIFE:160]");
    EXPECT_EQ(progress.maxLifePoints, 160) << "the label loads the slot as it reads it";
    EXPECT_TRUE(MakeSlotLabel(2) == "データ2 [NO DATA]");
    EXPECT_TRUE(MakeSlotLabel(3) == "データ3 [NO DATA]");
}

}  // namespace
