// LoadMap: replaces the map in play, with everything the field keeps of it, by the map named by
// mapName.
#pragma once

// A file that is missing, damaged or refused leaves the previous map loaded and playable (mapName
// goes back to it) and returns 0; 1 when the new map is in play.
int LoadMap();
// The map edit of boss flag 0..31 when that boss is defeated and its map is the one in play; the
// edit also empties the map of enemies and their bullets.
void ApplyBossEdit(int flag);
