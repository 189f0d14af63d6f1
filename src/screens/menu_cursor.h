// The cursor of every list screen: moving it from entry to entry, and its two glide styles.
//
// Directions are read from the held bits of the input word, not from edges, so a held direction
// repeats a move whenever the cursor stands still again; a screen reads its input only in a
// frame that begins with the cursor standing still.
#pragma once

#include "screens/screen_state.h"

// A vertical list of entries: where they stand and how a move to a neighbour glides.
struct VerticalList {
    int count;      // entries
    int firstY;     // the cursor's y on entry 0
    int pitch;      // pixels from one entry to the next
    int step;       // per-frame step of a move to a neighbouring entry
};

// A wrap from one end of a list to the other glides the whole way in this many steps (the step
// is the distance divided by it, truncated toward zero; the last frame snaps onto the entry).
constexpr int kWrapGlideSteps = 7;
// The deferred glide snaps onto its target when its frame counter exceeds this.
constexpr int kDeferredGlideLastFrame = 7;
// The immediate glide snaps onto its target when its frame counter exceeds this.
constexpr int kImmediateGlideLastFrame = 8;

// The menu sounds play in the background from their start.
void PlayScreenSound(int sound);

// Up or Down held: sets up a move of the cursor to the entry above or below, wrapping at the
// ends (frame 0, moving 1). Returns 1 when a move was set up. With both held, Up wins: the move
// always names one entry, and the target stays that entry's row.
int StartMenuMove(MenuCursor& cursor, const VerticalList& list);
int StartBoxMove(BoxCursor& cursor, const VerticalList& list);
// The same for the list screens of the immediate glide (home, shop, status): Down wins when both
// are held, and a wrap's step is the distance over the glide's eight steps (the shop's 176 pixels
// in steps of 22), so the cursor arrives without a jump.
int StartImmediateMove(MenuCursor& cursor, const VerticalList& list);

// Deferred glide (the title menu and the boxes): the move was set up in the frame of the press
// and the cursor drawn at its old place; each following frame draws the cursor first and then
// calls this, which steps it and snaps it onto the target after eight steps.
void GlideDeferred(MenuCursor& cursor);
void GlideBox(BoxCursor& cursor);

// Immediate glide (home, shop and status screens): called in the frame of the press as well,
// before the cursor is drawn. Plays se_select on the first step; steps both ways and snaps onto
// the target on the ninth call, whatever the steps add up to.
void GlideImmediate(MenuCursor& cursor);
