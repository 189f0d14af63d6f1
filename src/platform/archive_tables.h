// Reading an archive's header and its table block, and finding a file in it by path.
//
// Everything here works on bytes already decoded with the key and never trusts them: every
// record is checked against the bounds of its own table before it is read, in 64-bit sums, so
// that a hostile archive can make a lookup fail but never read outside the block.
#pragma once

#include <cstddef>
#include <cstdint>

struct ArchiveHeader {
    int version = 0;
    int codePage = 0;
    uint32_t tableSize = 0;
    uint32_t dataStart = 0;
    uint32_t tableOffset = 0;
    uint32_t entryTable = 0;        // inside the block; the name table runs from 0 up to it
    uint32_t directoryTable = 0;    // inside the block; the entry table runs up to it
    size_t headerBytes = 0;
    size_t entryBytes = 0;
};

enum class HeaderCheck {
    Ok,
    NotArchive,     // the magic is not there
    Refused,        // a version above the newest
    Broken,         // too short, or the table block does not lie inside the file
};

// Reads the header from the first `available` decoded bytes of a file of `fileSize` bytes.
HeaderCheck ParseArchiveHeader(const uint8_t* bytes, size_t available, uint64_t fileSize, ArchiveHeader& header);

// A decoded table block with its header.
struct ArchiveTables {
    const uint8_t* block = nullptr;
    ArchiveHeader header;
};

struct ArchiveEntry {
    uint32_t nameOffset = 0;
    uint32_t attributes = 0;
    uint32_t dataOffset = 0;
    uint32_t size = 0;
    uint32_t packedSize = 0;        // kNotPacked when stored as it is
    bool IsDirectory() const;
    bool IsPacked() const;
};

struct ArchiveDirectory {
    uint32_t ownEntry = 0;
    uint32_t parent = 0;
    uint32_t count = 0;
    uint32_t first = 0;
};

// The records at an offset of their table; false when the record does not lie inside it.
bool ReadArchiveEntry(const ArchiveTables& tables, uint64_t entryOffset, ArchiveEntry& entry);
bool ReadArchiveDirectory(const ArchiveTables& tables, uint64_t directoryOffset, ArchiveDirectory& directory);
// The name an entry was stored with (zero-terminated inside the name table), or null.
const char* StoredArchiveName(const ArchiveTables& tables, const ArchiveEntry& entry);

// Finds the file at `path` (separators '\' or '/', "." and ".." allowed, a leading separator
// starting from the root) from the root directory. Letter case does not matter. Returns true and
// the file's entry offset when found; directories are never found as files.
bool FindArchiveFile(const ArchiveTables& tables, const char* path, uint64_t& entryOffset);
