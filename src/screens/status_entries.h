// The entries of the status screen: where each stands, its icon, the level it shows, whether the
// player has it, and the text that describes it.
#pragma once

// Entry indexes, in the order the cursor counts them: three columns of three stats and three of
// shots (top to bottom, left to right), then the item row left to right, the ninth event item
// last although it stands before the first (below).
constexpr int kEntryLife = 0;
constexpr int kEntryMagic = 1;
constexpr int kEntryMagicRecovery = 2;
constexpr int kEntryShield = 6;
constexpr int kEntryNormalShot = 7;
constexpr int kEntryLastStat = 11;
constexpr int kEntryPotion = 12;
constexpr int kEntryCrystal = 13;
constexpr int kEntryFirstEventItem = 14;
// デストロイパワー, the ninth event item.
constexpr int kEntryDestroyPower = 22;
constexpr int kStatusEntries = 23;

// The three rows of the cursor and its columns.
constexpr int kTopRowY = 120;
constexpr int kStatRowPitch = 48;
constexpr int kBottomStatRowY = kTopRowY + 2 * kStatRowPitch;   // 216
constexpr int kItemRowY = 296;
constexpr int kFirstColumnX = 48;
constexpr int kStatColumnPitch = 136;
constexpr int kLastStatColumnX = kFirstColumnX + 3 * kStatColumnPitch;   // 456
constexpr int kStatsPerColumn = 3;
constexpr int kItemPitch = 48;
constexpr int kCrystalX = kFirstColumnX + kItemPitch;           // 96
constexpr int kFirstEventItemX = 208;
constexpr int kLastItemX = kFirstEventItemX + kItemPitch * (kEntryDestroyPower - 1 - kEntryFirstEventItem);   // 544, the eighth
// The ninth event item has no room after the eighth: at x 592 its cursor would reach x 640 and
// hang over the window's frame, which ends at 624. It stands in the gap before the first instead,
// one pitch to its left, so the nine event items make one even run.
constexpr int kDestroyPowerX = kFirstEventItemX - kItemPitch;   // 160

// An icon stands 8 pixels right and below the cursor's corner; pips 48 right and 12 below it.
constexpr int kIconOffset = 8;
constexpr int kPipOffsetX = 48;
constexpr int kPipOffsetY = 12;

struct EntryPlace {
    int x, y;   // the cursor's corner on the entry
};

// The cursor's corner on entry `index` (0..22).
EntryPlace StatusEntryPlace(int index);
// The cell of st_itemicon that stands for the entry.
int StatusEntryIcon(int index);
// 1 when the entry shows a level with pips.
int StatusEntryHasLevel(int index);
// The level the entry shows; 0 for an entry without one.
int StatusEntryLevel(int index);
// 1 when the entry's icon, pips and description show: always for the points, the four basic
// levels and the normal shot; the shield and the other shots once learnt; items while held.
int StatusEntryShown(int index);

// The description of an entry: a title (with the level in "(LVn)" where it has one) and two
// lines. Built into the caller's buffer, so that a frame allocates nothing.
constexpr int kDescriptionTitleBytes = 96;
struct EntryDescription {
    char title[kDescriptionTitleBytes];   // empty: nothing is described
    const char* line1;
    const char* line2;
};
void DescribeStatusEntry(int index, EntryDescription& out);
