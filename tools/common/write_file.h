// Writing a whole file at once, the way every tool hands over its output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Replaces the file with the bytes. False when it cannot be written; a half-written file is
// removed, so that a build never takes it for finished output.
bool WriteFileBytes(const std::string& path, const uint8_t* bytes, size_t size);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
