// What an archive holds, read back with the game's own reading of the format: for --list and
// --extract, and for checking what the packer wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArchivedItem {
    std::string path;             // code page 932, '/' between directories
    uint32_t size = 0;            // bytes once unpacked
    uint32_t packedSize = 0;      // kNotPacked when stored as it is
    std::vector<uint8_t> bytes;   // the file's bytes, when they were asked for
};

struct ArchiveSummary {
    int version = 0;
    int codePage = 0;
    std::vector<ArchivedItem> files;   // in table order, directory by directory
};

// Reads the archive in `raw` (its bytes as stored, still under the key). False, with `error`
// saying why, when it is not an archive, its tables or a file's data lie outside it, a directory
// is its own ancestor, or (with `withBytes`) a file does not unpack.
bool ReadArchiveContents(const std::vector<uint8_t>& raw, bool withBytes, ArchiveSummary& summary, std::string& error);
