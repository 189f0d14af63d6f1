// What a found route costs in life: the spikes exactly (the route is played again on the game's
// own update, which hurts on spikes), and the enemies as an estimate, since the search leaves
// them out: every enemy the map places whose body, at its starting cell and widened by a tile
// on each side, the player's body passes through, counts its touch damage once (after the
// defense level, as a touch would cost). Enemies that walk towards the player, their bullets and
// random spawns are not counted; enemies that stand still are counted even when a jump clears
// them by less than a tile.
#pragma once

#include <vector>

#include "lift_timeline.h"
#include "route_lines.h"
#include "route_search.h"

struct RouteDamage {
    int spikes = 0;
    int enemies = 0;
    int enemiesNear = 0;      // how many placed enemies the route passes
    bool reached = false;     // the replay touched the target too (a check on the search)
};

RouteDamage EstimateDamage(const RouteEntry& entry, const std::vector<RouteStep>& steps, const SearchTarget& target,
                           const LiftTimeline& timeline, bool debugStart);
