// The items the boxes hold: their texts, their icons and what they do to the progress record.
#pragma once

constexpr int kItemCount = 32;        // ids 0..31
constexpr int kItemLines = 3;

// How an item is kept: upgrades act at once; the status screen lists the other two kinds.
constexpr int kNoItemKind = -1;
constexpr int kItemKindUpgrade = 0;
constexpr int kItemKindConsumable = 1;   // "消費アイテム"
constexpr int kItemKindEvent = 2;        // "イベントアイテム"

// The icon cell of an id that names no item: none is drawn.
constexpr int kNoItemIcon = -1;

// Applies item `id` to the progress record and gives its three lines (null for none) and its
// icon cell of st_itemicon. An id outside 0..31 gives no lines, no icon and changes nothing.
void ApplyItem(int id, const char* lines[kItemLines], int* icon);
// 1 for the four stones.
int IsStone(int id);
// kItemKind... of an id; kNoItemKind outside 0..31.
int ItemKind(int id);
