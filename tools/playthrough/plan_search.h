// A route search from the game as it stands, run in a child process: the search moves the player
// and the lifts of the running game, so a copy of the whole process does it and only the plan
// comes back.
#pragma once

#include <string>
#include <vector>

#include "route_search.h"

struct Plan {
    bool reached = false;
    std::vector<int> keys;   // the keys of each frame from the next one on
    std::vector<int> xs;     // where the player should stand after each of those frames
    std::vector<int> ys;
};

// False with a message when the child could not be started or did not answer. With
// `avoidEnemies`, touching an enemy where it stands now counts as damage in the search.
bool PlanFromHere(const SearchTarget& target, int maxStates, bool avoidEnemies, Plan& plan, std::string& error);
