/*
 * Runs the box over the title that asks whether to continue, start anew or cancel, and draws the
 * zoom of a centred window that other boxes share. SlotBoxFrame dispatches on boxPhase. The
 * opening loads the two-cell sheet into windowFrame and windowBack and zooms out over 16 frames.
 * Choosing draws the entries and the cursor and reads input. The closing zooms back in, sets
 * slotChoice, clears saveSlot and releases the pictures. boxFrame counts the frames of a zoom and
 * goes back to 0 at every phase change.
 */
#include "screens/slot_box.h"

#include "core/core_state.h"
#include "core/helpers.h"
#include "platform/platform.h"
#include "screens/menu_cursor.h"
#include "screens/screen_state.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

constexpr int kWindowAlpha = 216;
// With kZoomFrames at 16 this is 15, the last frame a zoom draws before its phase ends.
constexpr int kLastZoomFrame = kZoomFrames - 1;

// The box: 480 x 104 at (80, 188), its sheet two cells one above the other, frame first.
constexpr ZoomWindow kSlotBox = {80, 188, 560, 292, 15, 3};
// Cell 0 of this sheet becomes windowFrame and cell 1 becomes windowBack; each is 480 x 104, the
// size of the open box.
constexpr const char* kSlotBoxSheet = "\\data\\st_msg_window03.png";
constexpr int kSheetCells = 2;
constexpr int kSheetColumns = 1;
constexpr int kSheetRows = 2;
constexpr int kSheetCellWidth = 480;
constexpr int kSheetCellHeight = 104;

constexpr int kTextX = 152;
constexpr int kCursorX = 96;
constexpr int kWhite = 0;
constexpr int kEntryCancel = 2;
constexpr const char* kEntryTexts[] = {"続きから始める", "最初から始める", "キャンセル"};
constexpr int kEntryCount = sizeof kEntryTexts / sizeof kEntryTexts[0];
constexpr int kFirstTextY = 206;
// The cursor picture stands a little below its entry's text.
constexpr VerticalList kBoxEntries = {kEntryCount, 210, 24, 3};

// Each side moves inward by dx or dy per inset step. With kSlotBox at inset 15 that gives (305,
// 233)-(335, 247), a 30 x 14 sliver, and inset 0 gives the full box. The back is drawn
// translucent, then blending is turned off so the frame is drawn opaque over it.
void DrawWindowAt(const ZoomWindow& window, int inset) {
    const int x1 = window.left + window.dx * inset;
    const int y1 = window.top + window.dy * inset;
    const int x2 = window.right - window.dx * inset;
    const int y2 = window.bottom - window.dy * inset;
    SetBlend(kBlendAlpha, kWindowAlpha);
    DrawImageStretched(x1, y1, x2, y2, windowBack, 1);
    SetBlend(kBlendNone, 0);
    DrawImageStretched(x1, y1, x2, y2, windowFrame, 1);
}

// The handles are set to kNoHandle so that a later release or reload does not act on pictures that
// are already deleted.
void ReleaseWindowPictures() {
    DeleteImage(windowFrame);
    DeleteImage(windowBack);
    windowFrame = kNoHandle;
    windowBack = kNoHandle;
}

// Any earlier pair is released first, so reopening the box does not keep the previous handles.
void LoadWindowPictures() {
    ReleaseWindowPictures();
    int cells[kSheetCells] = {kNoHandle, kNoHandle};
    LoadImageSheet((baseDirectory + kSlotBoxSheet).Text(), kSheetCells, kSheetColumns, kSheetRows, kSheetCellWidth,
                   kSheetCellHeight, cells, 0);
    windowFrame = cells[0];
    windowBack = cells[1];
}

// Frames 0..15 are drawn. After frame 15, boxFrame reaches 16, which is past kLastZoomFrame, so
// the same call switches to choosing.
void BoxOpeningFrame() {
    if (boxFrame == 0) {
        LoadWindowPictures();
        PlayScreenSound(seOk);
        PlayScreenSound(seWindowopen);
    }
    DrawWindowOpening(kSlotBox, boxFrame);
    boxFrame += 1;
    if (boxFrame <= kLastZoomFrame) return;
    boxPhase = kBoxChoosing;
    boxFrame = 0;
    // The cursor restarts on the first entry, at y 210, each time the box opens.
    boxCursor = BoxCursor{};
    boxCursor.y = kBoxEntries.firstY;
}

// Decide takes the entry under the cursor, cancel takes "キャンセル" without moving the cursor.
// A choice ends the frame's reading: a direction held with it must not move the choice away
// from the entry the player saw selected.
void ReadBoxInput() {
    // Decide keeps the index under the cursor; cancel overrides it with entry 2 even when both are
    // pressed.
    if (action.decide) boxCursor.chosen = 1;
    if (action.cancel) {
        boxCursor.chosen = 1;
        boxCursor.index = kEntryCancel;
    }
    if (boxCursor.chosen) {
        boxPhase = kBoxClosing;
        // A cancel closes with the same sounds as a choice.
        PlayScreenSound(seOk);
        PlayScreenSound(seWindowclose);
        return;
    }
    // A move is only started when no choice was made, and the sound plays only when StartBoxMove
    // reports one.
    if (StartBoxMove(boxCursor, kBoxEntries)) PlayScreenSound(seSelect);
}

// The box and cursor are drawn before the early return, so they stay on screen during a glide;
// input is not read until the glide ends.
void BoxChoosingFrame() {
    DrawWindowOpen(kSlotBox);
    for (int i = 0; i < kEntryCount; ++i) {
        // The texts stand at y 206, 230 and 254.
        DrawShadowText(kTextX, kFirstTextY + kBoxEntries.pitch * i, kEntryTexts[i], kWhite);
    }
    DrawImage(kCursorX, boxCursor.y, stCursor1, 1);
    if (boxCursor.moving) {
        GlideBox(boxCursor);
        return;
    }
    ReadBoxInput();
}

void BoxClosingFrame() {
    DrawWindowClosing(kSlotBox, boxFrame);
    boxFrame += 1;
    if (boxFrame <= kLastZoomFrame) return;
    boxPhase = kBoxOpening;
    boxFrame = 0;
    // Entry 0 maps to kSlotChoiceContinue and entry 1 to the value after it; cancel gives
    // kSlotChoiceNone.
    slotChoice = boxCursor.index == kEntryCancel ? kSlotChoiceNone : kSlotChoiceContinue + boxCursor.index;
    // Back to the title menu, whose cursor still stands on the chosen slot.
    progress.saveSlot = 0;
    ReleaseWindowPictures();
}

}  // namespace

// Opening frame 0 uses inset 15, the smallest, and frame 15 uses inset 0; closing runs the other
// way.
void DrawWindowOpening(const ZoomWindow& window, int frame) { DrawWindowAt(window, kLastZoomFrame - frame); }

void DrawWindowClosing(const ZoomWindow& window, int frame) { DrawWindowAt(window, frame); }

// Drawn unstretched at its top-left corner, so it relies on the sheet cells matching the window's
// size.
void DrawWindowOpen(const ZoomWindow& window) {
    SetBlend(kBlendAlpha, kWindowAlpha);
    DrawImage(window.left, window.top, windowBack, 1);
    SetBlend(kBlendNone, 0);
    DrawImage(window.left, window.top, windowFrame, 1);
}

GameString MakeSlotLabel(int slot) {
    GameString label("データ");
    label.AppendNumber(slot);
    label.Append(" [");
    // A return value of 1 means the load succeeded, and the label then reads maxLifePoints from
    // the freshly loaded progress.
    if (LoadGame(slot) == 1) {
        label.Append("LIFE:");
        label.AppendNumber(progress.maxLifePoints);
        label.Append("]");
    } else {
        label.Append("NO DATA]");
    }
    return label;
}

// Any boxPhase other than the three phases draws nothing and changes nothing.
void SlotBoxFrame() {
    switch (boxPhase) {
        case kBoxOpening: BoxOpeningFrame(); break;
        case kBoxChoosing: BoxChoosingFrame(); break;
        case kBoxClosing: BoxClosingFrame(); break;
        default: break;
    }
}
