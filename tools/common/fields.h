// Blank-separated fields, the way every text file the tools read is written.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> SplitFields(const std::string& line);
// Drops a comment from the fields: the first field at or after `from` that starts with '#' and
// everything after it. A line whose first field starts with '#' is all comment.
void DropComment(std::vector<std::string>& fields, size_t from);
// A whole field as a decimal int (an optional '-', then digits only).
bool ParseInt(const std::string& field, int& value);
