// The status screen's cursor: the moves between its entries in three rows (two rows of stats
// side by side with a third, and the item row below them).
#pragma once

#include "screens/screen_state.h"

// Sets up the move the held directions of `input` (the input word) ask for from the cursor's
// place: entry, destination, per-frame steps, frame 0 and moving 1. Returns 1 when a move was set
// up, 0 at a dead end (the cursor never wraps) or with no direction held. Down wins over Up and
// Right over Left; a vertical move wins over a horizontal one, and a horizontal direction held
// with a vertical one at its dead end still moves, so the target is always the selected entry's
// place.
int StartStatusMove(MenuCursor& cursor, int input);
