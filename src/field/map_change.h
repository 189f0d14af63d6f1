// Moving between maps: the neighbour above or below, or a map by name.
#pragma once

constexpr int kChangeByPosition = 0;   // ChangeMap: the map above or below, by the player's y
constexpr int kChangeByName = 1;       // ChangeMap: the map named by mapName

// Loads the next map when its file exists, places the player when it came by position, and
// clears the projectiles. A missing or refused map changes nothing (by name, mapName goes back to
// the map in play). Returns 1 when the new map is in play, 0 otherwise; callers by name place the
// player themselves after a change.
int ChangeMap(int mode);
// Where an edge's change puts the player in the new map: at its bottom rising (upward = 1), or
// at its top. x is kept.
void PlaceAfterEdge(int upward);
