// File names as a map source writes them.
#pragma once

#include <string>

// Printable ASCII, with \xNN for any other byte (and for '#', '\' and blanks). False when an
// escape is malformed.
bool UnescapeName(const std::string& field, std::string& bytes);
std::string EscapeName(const std::string& bytes);
