// Item boxes: opening one with a key, the item it grants, the stones and the ending they start.
#pragma once

// Step 15 of the field frame: a box the player touches with a key in hand opens.
void CheckItemBoxes();
