// The settings file, \save\config.ini, section "Config".
#pragma once

// Values before any file is read.
void DefaultSettings();
// Reads the twelve keys (and our own vsync key) when the file exists; otherwise the values of
// DefaultSettings stay.
void ReadSettings();
// A volume setting within 0..100: a hand-edited file may hold anything.
int ClampVolume(int volume);

constexpr const char* kConfigPath = "\\save\\config.ini";
constexpr const char* kConfigSection = "Config";
