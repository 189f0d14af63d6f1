// The title's slot labels, the new-game/continue box over the title, and the zoom of a centred
// window that the boxes over the title share.
#pragma once

#include "core/game_string.h"

// A centred window that zooms open and shut: its rectangle when open, and how many pixels each
// side moves per frame of the zoom. Its pictures are the world's windowFrame and windowBack.
struct ZoomWindow {
    int left, top, right, bottom;
    int dx, dy;
};

constexpr int kZoomFrames = 16;   // frames 0..15 of an opening or a closing

// Frame 0..15 of the window's opening (frame 0 the smallest) or closing (frame 15 the smallest),
// drawn stretched with its back translucent.
void DrawWindowOpening(const ZoomWindow& window, int frame);
void DrawWindowClosing(const ZoomWindow& window, int frame);
// The open window at its own size.
void DrawWindowOpen(const ZoomWindow& window);

// "データ1 [LIFE:160]" for a slot holding a save, "データ2 [NO DATA]" otherwise. Loads the slot's
// save into the progress record as a side effect (every game start resets it first).
GameString MakeSlotLabel(int slot);

// One frame of the box over the title while saveSlot is 1..3: it opens, lets the player choose
// to continue, start anew or cancel, and closes; then it sets slotChoice and saveSlot = 0.
void SlotBoxFrame();
