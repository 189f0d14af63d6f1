// The shared tile layout (content/tiles.txt): role names, numbers and default classes.
#pragma once

#include <string>

#include "world/map.h"

struct TileTable {
    std::string roles[kTileCount];   // empty for a number without a role
    int classes[kTileCount] = {};    // default class of each number

    // The number of a role, or -1.
    int NumberOf(const std::string& role) const;
};

// Reads the layout; false with a message naming the file and line when it is malformed.
bool ReadTileTable(const std::string& path, TileTable& table, std::string& error);
