// The items the boxes hold: their texts, their icons and what they do to the progress record.
#pragma once

constexpr int kItemCount = 32;        // ids 0..31
constexpr int kItemLines = 3;

// Applies item `id` to the progress record and gives its three lines (null for none) and its
// icon cell of st_itemicon. An id outside 0..31 gives nothing and changes nothing.
void ApplyItem(int id, const char* lines[kItemLines], int* icon);
// 1 for the four stones.
int IsStone(int id);
