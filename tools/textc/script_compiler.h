// One script from its source to the bytes the game reads.
#pragma once

#include <string>

// Reads the source at `sourcePath` and gives the game's file in `output`: every line in code
// page 932 ended by CR LF. False with "path:line: reason" (or "path: reason" for the file as a
// whole) in `error` when the script cannot be read as the game would read it.
bool CompileScript(const std::string& sourcePath, std::string& output, std::string& error);
