// Which archive serves a path: the file layer asks this before it opens a plain file.
//
// The path is made absolute (current directory + a relative path; "." and ".." resolved; '\' and
// '/' alike). Then, from the left, each directory prefix below the game directory (SetArchiveRoot)
// with "." and the archive extension appended names an archive file, and the first that opens
// serves the rest of the path; a path outside the game directory is always a plain file. The
// prefix that served last is remembered, so the next path under it goes straight to its archive.
//
// On this case-sensitive file system the archive file name is the directory's own name as the
// path spells it plus ".hng" (data -> data.hng); letter case matters only inside archives.
#pragma once

#include "archive.h"

enum class ArchiveLookup {
    Plain,      // no archive serves the path: open the plain file
    Found,      // an archive serves it and holds the file
    Missing,    // an archive serves it and lacks the file (or the archive table is full)
};

ArchiveLookup LookUpArchived(const char* path, ArchivedFile& file);
