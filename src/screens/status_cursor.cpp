// Moves of the status screen's cursor. Its rows and columns are told apart by the cursor's place;
// the entry index follows the move.
#include "screens/status_cursor.h"

#include "core/core_state.h"
#include "screens/status_entries.h"

namespace {

struct Move {
    int index;
    int targetX, targetY;
    int stepX, stepY;
};

// A move between neighbours of a stat column or row glides in eight steps of these.
constexpr int kRowStepY = 6;
constexpr int kColumnStepX = 17;
constexpr int kItemStepX = 6;
constexpr int kGlideSteps = 8;
// Between the crystal and the ninth event item, which stands before the first, the row has a gap
// of 64 pixels.
constexpr int kGapStepX = (kDestroyPowerX - kCrystalX) / kGlideSteps;   // 8
// Between the bottom stat row and the item row.
constexpr int kItemRowStepY = 10;

// Up from the item row: the stat column above, by the cursor's x.
struct ColumnAbove {
    int belowX;   // the cursor's x is below this
    int index;
};
constexpr ColumnAbove kColumnsAbove[] = {{184, 2}, {248, 5}, {384, 8}};
constexpr int kLastColumnAboveIndex = kEntryLastStat;

// Down from the bottom stat row: the item below each column.
struct ItemBelow {
    int fromX;
    int index;
};
constexpr ItemBelow kItemsBelow[] = {{48, 12}, {184, 14}, {320, 16}, {456, 19}};

bool OnItemRow(const MenuCursor& c) { return c.y == kItemRowY; }

// A move across rows glides straight down or up and sideways by a whole step per frame; the
// snap at its end makes up what the truncated step leaves.
Move AcrossRows(const MenuCursor& c, int index, int stepY) {
    const EntryPlace to = StatusEntryPlace(index);
    return {index, to.x, to.y, (to.x - c.x) / kGlideSteps, stepY};
}

bool MoveUp(const MenuCursor& c, Move& move) {
    if (c.y == kTopRowY) return false;
    if (!OnItemRow(c)) {
        move = {c.index - 1, c.x, c.y - kStatRowPitch, 0, -kRowStepY};
        return true;
    }
    int index = kLastColumnAboveIndex;
    for (const ColumnAbove& column : kColumnsAbove) {
        if (c.x < column.belowX) {
            index = column.index;
            break;
        }
    }
    move = AcrossRows(c, index, -kItemRowStepY);
    return true;
}

bool MoveDown(const MenuCursor& c, Move& move) {
    if (OnItemRow(c)) return false;
    if (c.y != kBottomStatRowY) {
        move = {c.index + 1, c.x, c.y + kStatRowPitch, 0, kRowStepY};
        return true;
    }
    for (const ItemBelow& item : kItemsBelow) {
        if (c.x != item.fromX) continue;
        move = AcrossRows(c, item.index, kItemRowStepY);
        return true;
    }
    return false;
}

bool MoveLeft(const MenuCursor& c, Move& move) {
    if (c.x <= kFirstColumnX) return false;
    if (!OnItemRow(c)) {
        move = {c.index - kStatsPerColumn, c.x - kStatColumnPitch, c.y, -kColumnStepX, 0};
    } else if (c.x == kDestroyPowerX) {
        move = {kEntryCrystal, kCrystalX, c.y, -kGapStepX, 0};
    } else if (c.x == kFirstEventItemX) {
        move = {kEntryDestroyPower, kDestroyPowerX, c.y, -kItemStepX, 0};
    } else {
        move = {c.index - 1, c.x - kItemPitch, c.y, -kItemStepX, 0};
    }
    return true;
}

bool MoveRight(const MenuCursor& c, Move& move) {
    if (!OnItemRow(c)) {
        if (c.x == kLastStatColumnX) return false;
        move = {c.index + kStatsPerColumn, c.x + kStatColumnPitch, c.y, kColumnStepX, 0};
        return true;
    }
    if (c.x == kLastItemX) return false;
    if (c.x == kCrystalX) {
        move = {kEntryDestroyPower, kDestroyPowerX, c.y, kGapStepX, 0};
        return true;
    }
    if (c.x == kDestroyPowerX) {
        move = {kEntryFirstEventItem, kFirstEventItemX, c.y, kItemStepX, 0};
        return true;
    }
    move = {c.index + 1, c.x + kItemPitch, c.y, kItemStepX, 0};
    return true;
}

bool PlanVertical(const MenuCursor& c, int input, Move& move) {
    if (input & kInputDown) return MoveDown(c, move);
    if (input & kInputUp) return MoveUp(c, move);
    return false;
}

bool PlanHorizontal(const MenuCursor& c, int input, Move& move) {
    if (input & kInputRight) return MoveRight(c, move);
    if (input & kInputLeft) return MoveLeft(c, move);
    return false;
}

}  // namespace

int StartStatusMove(MenuCursor& cursor, int input) {
    Move move;
    if (!PlanVertical(cursor, input, move) && !PlanHorizontal(cursor, input, move)) return 0;
    cursor.index = move.index;
    cursor.targetX = move.targetX;
    cursor.targetY = move.targetY;
    cursor.stepX = move.stepX;
    cursor.stepY = move.stepY;
    cursor.frame = 0;
    cursor.moving = 1;
    return 1;
}
