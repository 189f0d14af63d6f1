// The developer's start file, \debug.ini: skip the title and start on any map, at any position,
// with any player data, or run the field in demo play.
#pragma once

constexpr const char* kDebugSettingsPath = "\\debug.ini";

// Applies the file when its switch is on: 1 applied, 0 switched off (nothing read but the switch).
// The start column and row are left in the player's position until the start converts them.
int ReadDebugSettings();
// Carries out the start the file asked for: the position in pixels, LP and MP full, the map loaded.
void StartFromDebugSettings();
