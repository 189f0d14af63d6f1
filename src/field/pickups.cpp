#include "field/pickups.h"

void DropPickup(int /*enemySlot*/) {}
void UpdatePickups() {}
int CollectPickup(int /*slot*/) { return 0; }
