// Laying out an archive: a tree of directories and files into the bytes of one archive file, in
// the layout and with the key of src/platform/archive_format.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive_format.h"

struct ArchiveNode {
    std::string name;                     // as stored: code page 932, its own letter case
    bool directory = false;
    std::vector<uint8_t> bytes;           // a file's contents
    std::vector<uint8_t> packedAsIs;      // when not empty: stored as the file's packed data (head
                                          // and stream) instead of packing `bytes` (for tests)
    std::vector<ArchiveNode> children;    // a directory's entries, in the order they are stored
};

struct ArchiveOptions {
    int version = kArchiveNewestVersion;  // 0..4; packing needs 2 or later
    bool pack = true;                     // pack a file where that makes it smaller
    uint32_t codePage = kCodePageShiftJis;   // written from version 4
};

// The archive of the root directory's contents. Every file time is the same fixed time, so the
// same tree always gives the same bytes. False, with `error` saying why, when a name is too long,
// two names of a directory differ only in letter case, or the archive would pass 4 GiB.
bool WriteArchive(const ArchiveNode& root, const ArchiveOptions& options, std::vector<uint8_t>& out, std::string& error);
