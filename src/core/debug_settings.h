// The developer's start file, \debug.ini: skip the title and start on any map, at any position,
// with any player data, or run the field in demo play.
#pragma once

constexpr const char* kDebugSettingsPath = "\\debug.ini";

// Where the start file puts the player, top-left in map pixels (a column and a row until
// StartFromDebugSettings converts them); the field places the player there when it starts.
extern int debugStartX;
extern int debugStartY;

// Applies the file when its switch is on: 1 applied, 0 switched off (nothing read but the switch).
int ReadDebugSettings();
// Carries out the start the file asked for: the position in pixels, LP and MP full, the map loaded.
void StartFromDebugSettings();
