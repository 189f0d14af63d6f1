// A script's source as written: UTF-8 with LF line ends, split into its lines.
#pragma once

#include <string>
#include <vector>

// The lines of `bytes`, without their line ends; a last line without an LF still counts, and an
// empty file has none. False with the 1-based line and the reason when the text holds a CR (the
// build writes the CR LF ends itself) or starts with a byte-order mark.
bool SplitSourceLines(const std::string& bytes, std::vector<std::string>& lines, int& badLine, std::string& error);
