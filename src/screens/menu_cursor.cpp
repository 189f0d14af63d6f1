#include "screens/menu_cursor.h"

#include "core/core_state.h"
#include "platform/platform.h"

namespace {

// Where a move goes: the entry, the cursor's destination and its per-frame step.
struct Move {
    int index;
    int targetY;
    int step;
};

int LastEntryY(const VerticalList& list) { return list.firstY + list.pitch * (list.count - 1); }

// A wrap glides the whole distance in `wrapSteps` steps.
Move MoveUp(int index, int y, const VerticalList& list, int wrapSteps) {
    if (index == 0) {
        const int target = LastEntryY(list);
        return {list.count - 1, target, (target - y) / wrapSteps};
    }
    return {index - 1, y - list.pitch, -list.step};
}

Move MoveDown(int index, int y, const VerticalList& list, int wrapSteps) {
    if (index == list.count - 1) return {0, list.firstY, (list.firstY - y) / wrapSteps};
    return {index + 1, y + list.pitch, list.step};
}

// The move the held directions ask for. Up is tested first and wins when both are held: taking
// both in turn would leave the index where it was and the target on the row below it.
bool PlanMove(int index, int y, const VerticalList& list, Move& move) {
    if (inputWord & kInputUp) {
        move = MoveUp(index, y, list, kWrapGlideSteps);
        return true;
    }
    if (inputWord & kInputDown) {
        move = MoveDown(index, y, list, kWrapGlideSteps);
        return true;
    }
    return false;
}

// The list screens test Down first, so it wins when both are held; either way the move names one
// entry. Their wraps take the glide's eight steps and land on the entry without a snap.
bool PlanImmediateMove(int index, int y, const VerticalList& list, Move& move) {
    if (inputWord & kInputDown) {
        move = MoveDown(index, y, list, kImmediateGlideLastFrame);
        return true;
    }
    if (inputWord & kInputUp) {
        move = MoveUp(index, y, list, kImmediateGlideLastFrame);
        return true;
    }
    return false;
}

void SetUpMove(MenuCursor& cursor, const Move& move) {
    cursor.index = move.index;
    cursor.targetY = move.targetY;
    cursor.stepY = move.step;
    cursor.frame = 0;
    cursor.moving = 1;
}

}  // namespace

void PlayScreenSound(int sound) { PlaySound(sound, kPlayBackground, 1); }

int StartMenuMove(MenuCursor& cursor, const VerticalList& list) {
    Move move;
    if (!PlanMove(cursor.index, cursor.y, list, move)) return 0;
    SetUpMove(cursor, move);
    return 1;
}

int StartImmediateMove(MenuCursor& cursor, const VerticalList& list) {
    Move move;
    if (!PlanImmediateMove(cursor.index, cursor.y, list, move)) return 0;
    SetUpMove(cursor, move);
    return 1;
}

int StartBoxMove(BoxCursor& cursor, const VerticalList& list) {
    Move move;
    if (!PlanMove(cursor.index, cursor.y, list, move)) return 0;
    cursor.index = move.index;
    cursor.targetY = move.targetY;
    cursor.step = move.step;
    cursor.frame = 0;
    cursor.moving = 1;
    return 1;
}

void GlideDeferred(MenuCursor& cursor) {
    cursor.y += cursor.stepY;
    cursor.frame += 1;
    if (cursor.frame <= kDeferredGlideLastFrame) return;
    cursor.moving = 0;
    cursor.y = cursor.targetY;
}

void GlideBox(BoxCursor& cursor) {
    cursor.y += cursor.step;
    cursor.frame += 1;
    if (cursor.frame <= kDeferredGlideLastFrame) return;
    cursor.moving = 0;
    cursor.y = cursor.targetY;
}

void GlideImmediate(MenuCursor& cursor) {
    if (cursor.frame == 0) PlayScreenSound(seSelect);
    cursor.frame += 1;
    if (cursor.frame <= kImmediateGlideLastFrame) {
        cursor.x += cursor.stepX;
        cursor.y += cursor.stepY;
        return;
    }
    cursor.x = cursor.targetX;
    cursor.y = cursor.targetY;
    cursor.moving = 0;
    cursor.frame = 0;
}
