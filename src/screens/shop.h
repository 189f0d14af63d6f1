// The shop (scene 3): the goods of a shop door's file with their prices, the cursor over them,
// buying through a question and a notice, and the way back to the field.
#pragma once

#include "screens/screen_state.h"

// Called by the field for a shop door in the middle of a field frame: opens the shop of the door
// under the player when its file is there and sound. A missing or refused file leaves the player
// in the field and nothing else happens.
void EnterShop();
// The handler of scene 3.
void ShopFrame();

// The price a shop asks for goods priced `filePrice` in its file: a fifth off, rounded toward
// zero, while the player holds the gold card.
int ShopPrice(int filePrice);
// `price` in decimal, padded on the left with spaces to four characters.
void FormatPriceText(int price, char (&out)[kPriceTextBytes]);

// Once the player has said yes to buying entry `index`: runs the checks in their order and, when
// none fails, takes the coins, marks the stock number and gives the goods. Writes the notice to
// show into `notice` and returns 1 when the goods were sold.
int SellGoods(int index, char* notice, int size);
