// The shared state of the screens: the title's pictures, its scrolling and its sub-screens, the
// box over it, and the cursors of the list screens. Everything here is global, one instance
// each, and lives for the whole run; EnterTitle sets the title's part afresh every time the title
// is shown. The core's state is in core/core_state.h, the world's in world/world_state.h, the
// field's in field/field_state.h (the save slot in use is the progress record's saveSlot, the
// centred window's two pictures are the world's windowFrame and windowBack).
#pragma once

#include "core/game_string.h"

class JsonWriter;

// ---- Cursors: one record per list screen ---------------------------------------------------

// The cursor of a menu: the picture's top-left corner, the selected entry, and the glide that
// takes it from one entry to the next (per-frame step, destination, frame counter, flag).
struct MenuCursor {
    int x, y;
    int index;
    int stepX, stepY;
    int targetX, targetY;
    int frame;
    int moving;
};

// The cursor of a box over a screen (the slot box, the configuration window, questions):
// vertical only, with the slot box's flag that a choice was made.
struct BoxCursor {
    int y;
    int index;
    int step;
    int targetY;
    int frame;
    int moving;
    int chosen;
};

// ---- The full-screen pictures: from EnterTitle until a game starts or the title comes again ----

constexpr int kBackgroundImages = 3;

// The title's back layer, front layer and logo; element 0 also holds the opening picture and the
// ending's pictures while those show. -1: none.
extern int backgroundImages[kBackgroundImages];
extern int titleWindowFrame;      // the title menu's window frame
extern int titleWindowBack;       // its translucent back

// ---- The title: set by EnterTitle, advanced by every frame of scene 0 -----------------------

constexpr int kSlotLabels = 3;    // one per save slot 1..3

extern int titleSkyScroll;        // 0..1280: the back layer is shifted by half of it
extern int titleFrontScroll;      // 0..640: the front layer's shift
extern GameString slotLabels[kSlotLabels];   // "データ1 [LIFE:160]", rebuilt on every entry
extern MenuCursor titleCursor;    // the title menu's cursor: its index names the slot

// ---- The box over the title: from its first opening frame to its last closing frame --------

// boxPhase
constexpr int kBoxOpening = 0;
constexpr int kBoxChoosing = 1;
constexpr int kBoxClosing = 2;

// slotChoice
constexpr int kSlotChoiceNone = 0;     // nothing yet, or cancelled
constexpr int kSlotChoiceContinue = 1;
constexpr int kSlotChoiceNewGame = 2;

extern int boxPhase;              // kBoxOpening, kBoxChoosing, kBoxClosing
extern int boxFrame;              // frames of the opening or closing, 0..15
extern int slotChoice;            // what the slot box chose, read by the title in the same frame
extern BoxCursor boxCursor;       // the cursor of the box open over the title

// ---- The ending: from the fourth stone until the title comes again ---------------------------

constexpr int kEndingPages = 7;   // bg_ending_01 .. bg_ending_07

extern int endingPage;            // 0..6: the picture shown, page p showing bg_ending_0(p + 1)
extern int endingFrames;          // frames the current picture has been shown, counted from 1

// ---- The status screen: set when it opens, moved by every frame of scene 2 ----------------

extern MenuCursor statusCursor;   // the cursor over the status screen's entries

// ---- The home: set by EnterHome, moved by every frame of scene 4 ----------------------------

extern MenuCursor homeCursor;     // entries 0 save, 1 tutorial dungeon, 2 title, 3 leaving

// ---- The shop: filled from its file when it opens, read by every frame of scene 3 --------

constexpr int kShopEntries = 4;       // the goods; the cursor's fifth entry is "店を出る"
constexpr int kPriceTextBytes = 16;   // four characters, room for any int, and the zero
constexpr int kPriceLabelBytes = 24;  // the price text and "コイン"
constexpr int kSoldOut = -1;          // ShopEntry price: nothing more to sell

// One of the four goods on the shop's list.
struct ShopEntry {
    int code;                             // item code: the icon cell and the goods
    int stockId;                          // its shopBought flag, -1 for goods that never sell out
    int price;                            // coins, the discount taken off; kSoldOut once gone
    char priceText[kPriceTextBytes];      // the price padded on the left to four characters
    char priceLabel[kPriceLabelBytes];    // what the list shows: priceText and "コイン"
    const char* name;                     // from the goods table, "" for a code that is not goods
    const char* line1;
    const char* line2;
};

extern ShopEntry shopEntries[kShopEntries];
extern MenuCursor shopCursor;     // entries 0..3 the goods, 4 leaving

// The title's, the status screen's, the home's and the shop's part of the harness's state dump.
void DumpScreenState(JsonWriter& json);
