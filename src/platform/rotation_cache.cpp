// The cells live in static storage and are found through an open-addressed table; a full cache
// gives up the cell a clock hand finds unused since it last passed, so cells drawn every frame
// stay. Which cell is given up never changes a picture: a claimed cell is always filled anew.
#include "rotation_cache.h"

namespace {

constexpr int kCellSlots = 512;
constexpr int kTableSize = 1024;          // twice the slots keeps probe runs short
constexpr int kTableMask = kTableSize - 1;
static_assert((kTableSize & kTableMask) == 0 && kTableSize >= 2 * kCellSlots);
constexpr int kEmpty = 0;                 // table entries hold slot + 1

struct Slot {
    CellKey key = {};
    bool used = false;
    bool recent = false;                  // drawn since the clock hand last passed
    TurnedCell cell = {};
};

uint32_t cellPixels[kCellSlots][kCellMaxSide * kCellMaxSide];
CellRow cellRows[kCellSlots][kCellMaxSide];
Slot slots[kCellSlots];
int table[kTableSize];
int hand = 0;

int Home(const CellKey& k) {
    constexpr uint32_t kMixIndex = 0x9E3779B1u;
    constexpr uint32_t kMixGeneration = 0x85EBCA77u;
    constexpr uint32_t kMixStep = 0xC2B2AE3Du;
    constexpr uint32_t kMixFlags = 0x27D4EB2Fu;
    constexpr int kFold = 15;
    uint32_t h = static_cast<uint32_t>(k.index) * kMixIndex ^ static_cast<uint32_t>(k.generation) * kMixGeneration ^
                 static_cast<uint32_t>(k.step) * kMixStep ^ static_cast<uint32_t>(k.mirrored * 2 + k.opaque) * kMixFlags;
    h ^= h >> kFold;
    return static_cast<int>(h & kTableMask);
}

int Next(int position) { return (position + 1) & kTableMask; }

int PositionOf(int slot) {
    int p = Home(slots[slot].key);
    while (table[p] != slot + 1) p = Next(p);
    return p;
}

// Takes a slot out of the table, moving later entries of its probe run back so that every
// lookup still reaches them without tombstones.
void Unlink(int slot) {
    int gap = PositionOf(slot);
    for (int p = Next(gap); table[p] != kEmpty; p = Next(p)) {
        const int home = Home(slots[table[p] - 1].key);
        const bool reachable = gap <= p ? (gap < home && home <= p) : (gap < home || home <= p);
        if (reachable) continue;
        table[gap] = table[p];
        gap = p;
    }
    table[gap] = kEmpty;
    slots[slot].used = false;
}

int Victim() {
    while (slots[hand].used && slots[hand].recent) {
        slots[hand].recent = false;
        hand = (hand + 1) % kCellSlots;
    }
    const int victim = hand;
    hand = (hand + 1) % kCellSlots;
    return victim;
}

}  // namespace

TurnedCell* FindTurnedCell(const CellKey& key) {
    for (int p = Home(key); table[p] != kEmpty; p = Next(p)) {
        Slot& s = slots[table[p] - 1];
        if (s.key == key) {
            s.recent = true;
            return &s.cell;
        }
    }
    return nullptr;
}

TurnedCell* ClaimTurnedCell(const CellKey& key, int side) {
    if (side <= 0 || side > kCellMaxSide) return nullptr;
    const int victim = Victim();
    if (slots[victim].used) Unlink(victim);
    Slot& s = slots[victim];
    s.key = key;
    s.used = true;
    s.recent = true;
    s.cell = {side, cellPixels[victim], cellRows[victim]};
    int p = Home(key);
    while (table[p] != kEmpty) p = Next(p);
    table[p] = victim + 1;
    return &s.cell;
}

void ForgetTurnedCells(int index) {
    for (int i = 0; i < kCellSlots; ++i) {
        if (slots[i].used && slots[i].key.index == index) Unlink(i);
    }
}

void ForgetAllTurnedCells() {
    for (Slot& s : slots) s.used = false;
    for (int& entry : table) entry = kEmpty;
    hand = 0;
}
