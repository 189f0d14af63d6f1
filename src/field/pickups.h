// What defeated enemies drop: coins, life, magic and keys.
#pragma once

// A defeated enemy's drop, by its chance and table.
void DropPickup(int enemySlot);
// Step 10 of the field frame: collection, drawing and expiry.
void UpdatePickups();
// 1 when the player collects the pickup in `slot` this frame (its gift is given).
int CollectPickup(int slot);
