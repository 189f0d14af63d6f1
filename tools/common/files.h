// The file system as the tools use it: whole files read and written at once, and the directories
// their output goes in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file, byte for byte. False when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// Replaces the file with the bytes. False when it cannot be written; a half-written file is
// removed, so that a build never takes it for finished output.
bool WriteFileBytes(const std::string& path, const uint8_t* bytes, size_t size);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Creates a directory and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);
