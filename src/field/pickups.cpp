// What defeated enemies drop: coins, life, magic and keys; their drop tables, their drawing,
// their 1201 frames in the field and what collecting one gives.
#include "field/pickups.h"

#include "core/core_state.h"
#include "field/field_frame.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

// Pickup kinds.
constexpr int kCoin = 0;
constexpr int kCoins5 = 1;
constexpr int kCoins10 = 2;
constexpr int kLifeSmall = 3;
constexpr int kLifeLarge = 4;
constexpr int kMagic = 5;
constexpr int kKey = 6;
constexpr int kPickupKinds = 7;

// One roll of 0..100 picks a pickup from the enemy's table: the first row whose upper bound the
// roll does not pass. Every table ends with a row up to 100, so no roll reads past it.
constexpr int kDropRoll = 100;
struct DropRow {
    int upTo;
    int kind;
};
constexpr int kDropTables = 3;
constexpr int kDropRows = 7;
constexpr DropRow kDropTable[kDropTables][kDropRows] = {
    {{58, kCoin}, {68, kLifeSmall}, {78, kMagic}, {93, kCoins5}, {98, kLifeLarge}, {99, kCoins10}, {100, kKey}},
    {{30, kCoin}, {70, kCoins5}, {80, kLifeSmall}, {90, kMagic}, {95, kLifeLarge}, {98, kCoins10}, {100, kKey}},
    {{50, kCoins5}, {65, kLifeSmall}, {80, kMagic}, {88, kLifeLarge}, {96, kCoins10}, {100, kKey}},
};

constexpr int kPickupSize = 32;
constexpr int kPickupHalf = kPickupSize / 2;
constexpr int kPickupLife = 1200;
constexpr int kCellsPerKind = 6;
constexpr int kLastCell = kCellsPerKind - 1;
constexpr int kCellTicks = 5;            // the cell advances when the tick goes past this

// The player's reach for pickups, from the sprite's top-left corner.
constexpr int kReachLeft = 22;
constexpr int kReachRight = 42;
constexpr int kReachTop = 4;
constexpr int kReachBottom = 56;
constexpr int kCrouchReachDrop = 16;

constexpr int kLifeSmallGift = 16;
constexpr int kLifeLargeGift = 48;
constexpr int kMagicGift = 48;
constexpr int kCoins5Gift = 5;
constexpr int kCoins10Gift = 10;
// Keys of this many or more are held at the most the HUD can show.
constexpr int kKeyOverflow = 100;

// The kind of table `table` for the roll, -1 for a table the game does not have.
int DropKind(int table, int roll) {
    if (table < 0 || table >= kDropTables) return -1;
    for (const DropRow& row : kDropTable[table]) {
        if (roll <= row.upTo) return row.kind;
    }
    return -1;
}

void EndPickup(Pickup& p) {
    p.live = 0;
    --pickupCount;
}

void DrawPickup(Pickup& p) {
    const int cell = p.kind * kCellsPerKind + p.frame;
    if (p.kind >= 0 && p.kind < kPickupKinds) DrawImage(ScreenX(p.x), p.y, patItem[cell], 1);
    if (++p.tick <= kCellTicks) return;
    p.tick = 0;
    if (++p.frame > kLastCell) p.frame = 0;
}

int Reaches(const Pickup& p) {
    const int px = player.x;
    const int py = player.y;
    return p.x < px + kReachRight && px + kReachLeft < p.x + kPickupSize && p.y < py + kReachBottom &&
           py + kReachTop + kCrouchReachDrop * player.crouching < p.y + kPickupSize;
}

void Give(int kind) {
    switch (kind) {
    case kCoin: ++progress.coins; break;
    case kCoins5: progress.coins += kCoins5Gift; break;
    case kCoins10: progress.coins += kCoins10Gift; break;
    case kLifeSmall: progress.lifePoints += kLifeSmallGift; break;
    case kLifeLarge: progress.lifePoints += kLifeLargeGift; break;
    case kMagic: progress.magicPoints += kMagicGift; break;
    case kKey: ++progress.keys; break;
    default: break;
    }
    PlaySound(kind <= kCoins10 ? seItemget01 : seItemget02, kPlayBackground, 1);
}

void Cap() {
    if (progress.coins > kMaxCoins) progress.coins = kMaxCoins;
    if (progress.lifePoints > progress.maxLifePoints) progress.lifePoints = progress.maxLifePoints;
    if (progress.magicPoints > progress.maxMagicPoints) progress.magicPoints = progress.maxMagicPoints;
    if (progress.keys >= kKeyOverflow) progress.keys = kMaxKeys;
}

}  // namespace

// Both rolls are made whatever comes of them, so a replay stays in step with the first run.
void DropPickup(int enemySlot) {
    if (pickupCount > kPickupSlots) return;
    const Enemy& e = enemies[enemySlot];
    if (Random(kDropRoll) > e.dropChance) return;
    const int slot = AllocSlot(kPoolPickups);
    const int roll = Random(kDropRoll);
    const int kind = DropKind(e.dropTable, roll);
    if (slot < 0 || kind < 0) return;
    Pickup& p = pickups[slot];
    p.x = e.x + e.width / 2 - kPickupHalf;
    p.y = e.y + e.height / 2 - kPickupHalf;
    p.kind = kind;
    p.life = kPickupLife;
    p.frame = 0;
    p.tick = 0;
    p.live = 1;
    ++pickupCount;
}

void UpdatePickups() {
    const int live = pickupCount;
    int seen = 0;
    for (int slot = 0; slot < kPickupSlots && seen < live; ++slot) {
        Pickup& p = pickups[slot];
        if (!p.live) continue;
        ++seen;
        if (CollectPickup(slot) == 1) {
            EndPickup(p);
            continue;
        }
        DrawPickup(p);
        if (--p.life < 0) EndPickup(p);
    }
}

int CollectPickup(int slot) {
    if (transitionRequest > 0) return 0;
    const Pickup& p = pickups[slot];
    if (!Reaches(p)) return 0;
    Give(p.kind);
    Cap();
    return 1;
}
