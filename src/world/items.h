// The items the boxes hold: their texts, their icons and what they do to the progress record.
#pragma once

#include "core/progress.h"

constexpr int kItemCount = 32;        // ids 0..31
constexpr int kItemLines = 3;

// How an item is kept: upgrades act at once; the status screen lists the other two kinds.
constexpr int kNoItemKind = -1;
constexpr int kItemKindUpgrade = 0;
constexpr int kItemKindConsumable = 1;   // "消費アイテム"
constexpr int kItemKindEvent = 2;        // "イベントアイテム"

// The icon cell of an id that names no item: none is drawn.
constexpr int kNoItemIcon = -1;

// The LP or MP a life up or a magic up adds to its maximum.
constexpr int kUpgradeStep = 16;

// The most of any one upgrade (a life up, a magic up, one of the levels) the world may give, its
// boxes and its shops together. Every box opens once and every upgrade a shop sells, sells once,
// so no game can hold a maximum or a level beyond the new game's and this many steps: a saved
// game is held to that (world/save_data.cpp), and the content test counts the world against it.
// 29 life ups make 592 LP, the longest life bar the HUD has room for.
constexpr int kMostOfOneUpgrade = 29;
constexpr int kMostLifePoints = kNewGameLife + kUpgradeStep * kMostOfOneUpgrade;
constexpr int kMostMagicPoints = kNewGameMagic + kUpgradeStep * kMostOfOneUpgrade;
// The highest a level can be, from its new-game value.
constexpr int MostLevelFrom(int newGameLevel) { return newGameLevel + kMostOfOneUpgrade; }

// Applies item `id` to the progress record and gives its three lines (null for none) and its
// icon cell of st_itemicon. An id outside 0..31 gives no lines, no icon and changes nothing.
void ApplyItem(int id, const char* lines[kItemLines], int* icon);
// 1 for the four stones.
int IsStone(int id);
// kItemKind... of an id; kNoItemKind outside 0..31.
int ItemKind(int id);
// 1 for the upgrades that raise a maximum or a level for good (of which the world holds at most
// kMostOfOneUpgrade each); 0 for coins, keys, the consumables, the event items and unknown ids.
int RaisesALimit(int id);
