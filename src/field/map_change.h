// Moving between maps: the neighbour above or below, or a map by name.
#pragma once

constexpr int kChangeByPosition = 0;   // ChangeMap: the map above or below, by the player's y
constexpr int kChangeByName = 1;       // ChangeMap: the map named by mapName

// Loads the next map when its file exists, places the player when it came by position, and
// clears the projectiles; a missing map changes nothing.
void ChangeMap(int mode);
