// The shared tile layout as the map compiler looks it up: by tile number and by role.
#pragma once

#include <string>

#include "common/tile_layout.h"
#include "world/map.h"

static_assert(kLayoutTileCount == kTileCount, "the tile layout and the map file count tiles alike");

struct TileTable {
    std::string roles[kTileCount];   // empty for a number without a role
    int classes[kTileCount] = {};    // default class of each number

    // The number of a role, or -1.
    int NumberOf(const std::string& role) const;
};

// Reads the layout; false with a message naming the file and line when it is malformed.
bool ReadTileTable(const std::string& path, TileTable& table, std::string& error);
