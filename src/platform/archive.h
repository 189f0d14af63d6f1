// The archives the platform has open: a directory packed into one file, opened on first use and
// kept, its table block in memory and its file data read from the disk on demand.
//
// Archives are counted by the files open in them. At most kMaxOpenArchives are open; when the
// table is full, the archives without open files are closed to make room.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive_tables.h"

constexpr int kMaxOpenArchives = 512;
constexpr int kNoArchive = -1;
constexpr int kArchiveTableFull = -2;
// Far above any file the game ships (the largest, a tune, is about a megabyte): an entry that
// claims more is refused before anything of its size is made, since a few megabytes of packed
// data can claim gigabytes.
constexpr uint64_t kMaxArchivedFileBytes = uint64_t{64} << 20;

// Where a file inside an archive keeps its bytes: `stored` bytes at file offset `dataOffset`,
// packed (head and stream) when `packed`.
struct ArchivedFile {
    int archive = kNoArchive;
    uint64_t dataOffset = 0;
    uint64_t size = 0;         // bytes once unpacked
    uint64_t stored = 0;       // bytes in the archive
    bool packed = false;
};

// The open archive made from the file `prefix` + "." + extension (`prefix`: code page 932,
// '/' separated), or kNoArchive when there is no such file or it is not a usable archive
// (magic, version, table block), or kArchiveTableFull.
int OpenArchive(const char* prefix, const char* extension);
// The open archive already made from `prefix`, or kNoArchive.
int FindOpenArchive(const char* prefix);
// The prefix an open archive was made from.
const char* ArchivePrefix(int archive);

// Finds `path` (relative to the archive's directory) in an open archive and checks that its data
// lies inside the archive file. False when it is missing or its entry points outside the file.
bool LocateArchivedFile(int archive, const char* path, ArchivedFile& file);

// Counts a file opened in, or closed from, an archive.
void RetainArchive(int archive);
void ReleaseArchive(int archive);

// Reads `count` bytes at file offset `offset` of the archive, decoded. False when they cannot all
// be read.
bool ReadArchiveBytes(int archive, uint64_t offset, void* out, size_t count);

// The archive whose prefix served the last lookup, remembered so that the next path under it goes
// straight to it; kNoArchive when none is, or it has been closed since.
int RememberedArchive();
void RememberArchive(int archive);

// (CloseUnusedArchives, in platform.h, closes every archive without open files.)
