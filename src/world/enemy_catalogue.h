// The enemy catalogue: every variant of the seventeen enemy kinds, which of them each area has,
// and the five needle traps. The catalogue itself (enemyCatalogue, enemyImages) is in
// world_state.h.
#pragma once

// Rebuilds slots 0..8 for the area now in areaName: the old sheets released, the defaults, the
// area's variants with their sheets, then the derived values (scaled sizes, damages, fire wait).
// The field's enemies are emptied by the map load that leads here.
void BuildEnemyCatalogue();
// Writes one variant (kind name as the tables give it, code page 932, and colour index) into a
// slot and loads its sheet; a kind or colour the tables do not list writes nothing.
void FillCatalogueSlot(const char* kind, int colour, int slot);
// The five built-in needle traps, slots 9..13, drawn with the needle-trap picture (a handle the
// caller loaded). Once, at start-up.
void FillNeedleTraps(int needleTrapImage);
