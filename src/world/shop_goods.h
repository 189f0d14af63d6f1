// What a shop can sell: the name and two lines the shop shows for an item code, and what buying
// it does to the progress record.
#pragma once

struct GoodsText {
    const char* name;
    const char* line1;
    const char* line2;
};

// The texts of goods `code`; all three empty for a code that is not goods (the coins, the stones,
// デストロイパワー, the switch cells and anything else).
GoodsText GoodsTextOf(int code);
// 1 when a shop has goods for `code`.
int IsGoods(int code);
// Gives goods `code` to the player at once; a code that is not goods changes nothing.
void ApplyGoods(int code);
