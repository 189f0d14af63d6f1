// A map file read, checked and applied to the map tables. The field's map load (LoadMap) runs
// these steps between its own: the world knows the file and the tables, the field its objects.
#pragma once

struct MapFile;

// Reads the map named by mapName and checks it whole: the format's limits, every position inside
// the map, every name it gives staying in its directory. The map in play is not touched. Returns
// the parsed map, or null when the file is missing, damaged or refused (refusals are reported on
// stderr). The map stays valid until the next call.
const MapFile* ReadMapFile();
// Replaces the tile grid, the class table, the spawn flags, the item boxes, the switches and the
// lifts with the file's.
void ApplyMapTables(const MapFile& map);
// Loads the chip sheet, the backdrop and the item box sheet the file names, each only when its
// name changed; the pictures they replace are released.
void LoadMapPictures(const MapFile& map);
// Boxes opened and switches used on earlier visits (with the switches' edits made again), and
// whether any kind may spawn at random.
void ApplyMapProgress();
