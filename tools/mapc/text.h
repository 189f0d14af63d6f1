// Small text helpers of the map compiler.
#pragma once

#include <string>
#include <vector>

// Blank-separated fields of a line.
std::vector<std::string> SplitFields(const std::string& line);
// Drops a comment from the fields: the first field at or after `from` that starts with '#' and
// everything after it. A line whose first field starts with '#' is all comment.
void DropComment(std::vector<std::string>& fields, size_t from);
// A whole field as a decimal int (an optional '-', then digits only).
bool ParseInt(const std::string& field, int& value);
// A file name as written in a map source: printable ASCII, with \xNN for any other byte (and for
// '#', '\' and blanks). False when an escape is malformed.
bool UnescapeName(const std::string& field, std::string& bytes);
std::string EscapeName(const std::string& bytes);
