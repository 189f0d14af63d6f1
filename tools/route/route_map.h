// The map a search runs on: loaded by the game's own LoadMap from a game directory, with the
// edits of used switches made by the game's own ApplySwitchEdit and those of a defeated boss by
// the load itself (ApplyBossEdit and the surface's edit), and no neighbour map to walk into.
#pragma once

#include <string>

#include "route_lines.h"
#include "route_search.h"

// Starts the platform without window or sound, as the tests do. False when it fails.
bool StartRoutePlatform();
void StopRoutePlatform();
// A new game on map `name` of `gameDir`/map with `edits` made. False with a message when the
// map does not load.
bool PrepareMap(const std::string& gameDir, const std::string& name, const RouteEdits& edits, std::string& error);
// A target of the map in play: a switch slot becomes its cell. False when the map has no such
// switch, or the target lies outside the map.
bool ResolveTarget(const RouteTarget& target, SearchTarget& resolved, std::string& error);
