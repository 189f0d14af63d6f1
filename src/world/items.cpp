#include "world/items.h"

void ApplyItem(int /*id*/, const char* lines[kItemLines], int* icon) {
    for (int i = 0; i < kItemLines; ++i) lines[i] = nullptr;
    *icon = 0;
}

int IsStone(int /*id*/) { return 0; }
