// Hooks of the world data into the game's shared routines.
#pragma once

class JsonWriter;

// New-game values for the map and the area (part of ResetProgress).
void ResetWorldState();
// The map and area fields of the harness's state dump.
void DumpWorldState(JsonWriter& json);
