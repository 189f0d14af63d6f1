// The settings file, config.ini in the save directory, section "Config".
#pragma once

#include "core/game_string.h"

// Values before any file is read.
void DefaultSettings();
// Reads the twelve keys (and our own vsync key) when the file exists; otherwise the values of
// DefaultSettings stay.
void ReadSettings();
// A volume setting within 0..100: a hand-edited file may hold anything.
int ClampVolume(int volume);

// The save directory: saveDirectory once start-up has set it, the base's "\save" before that.
GameString SaveDirectory();

constexpr const char* kPortableSavePath = "\\save";       // under baseDirectory
constexpr const char* kConfigPath = "\\config.ini";       // under the save directory
constexpr const char* kConfigSection = "Config";
