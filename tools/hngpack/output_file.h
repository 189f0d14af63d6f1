// Files the packer writes (archives, extracted files): whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a temporary file beside `path`, syncs it and renames it over `path`, then
// syncs the directory. False when any step fails; the temporary file is then removed.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
