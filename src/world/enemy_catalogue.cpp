#include "world/enemy_catalogue.h"

#include "world/world_state.h"

void BuildEnemyCatalogue() {}

void FillCatalogueSlot(const char* /*kind*/, int /*colour*/, int /*slot*/) {}

void FillNeedleTraps(int needleTrapImage) { enemyImages[kNeedleTrapImageRow][0] = needleTrapImage; }
