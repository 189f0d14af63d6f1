// The settings file, config.ini in the save directory, section "Config".
#pragma once

#include "core/game_string.h"

// The volume of a first run: the shipped settings file's, and a file's without that key.
constexpr int kFirstRunVolume = 80;

// Values before any file is read.
void DefaultSettings();
// The settings a fresh game directory ships with (tools/configgen writes them as its config.ini):
// the values before any file is read, at the first-run volume.
void ShippedSettings();
// Reads the twelve keys (and our own vsync and focus keys) when the file exists; otherwise the
// values of DefaultSettings stay. A value the game has no use for (a button that does not exist,
// a volume outside 0..100, a screen mode or a switch other than 0 and 1) is said on stderr and
// that key takes its default for a key missing from the file. A file that is there but refused
// (too large, not a regular file, unreadable) is said on stderr and the game starts with the
// shipped settings.
void ReadSettings();
// A volume setting within 0..100: a hand-edited file may hold anything.
int ClampVolume(int volume);

// The save directory: saveDirectory once start-up has set it, the base's "\save" before that.
GameString SaveDirectory();

constexpr const char* kPortableSavePath = "\\save";       // under baseDirectory
constexpr const char* kConfigPath = "\\config.ini";       // under the save directory
constexpr const char* kConfigSection = "Config";
