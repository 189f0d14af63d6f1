// A directory of the file system as an archive's tree: every file and subdirectory, names in
// code page 932, sorted by their bytes so that the same directory always packs the same way.
#pragma once

#include <string>

#include "archive_writer.h"

// False, with `error` naming the file, when something cannot be read or a name has no code page
// 932 form. Symbolic links are followed; anything else that is neither file nor directory is left
// out.
bool ReadSourceTree(const std::string& directory, ArchiveNode& root, std::string& error);
