// The settings file, \save\config.ini, section "Config".
#pragma once

// Values before any file is read.
void DefaultSettings();
// Reads the twelve keys (and our own vsync key) when the file exists; otherwise the values of
// DefaultSettings stay.
void ReadSettings();

constexpr const char* kConfigPath = "\\save\\config.ini";
constexpr const char* kConfigSection = "Config";
