#include "route_map.h"

#include "core/core_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/world_state.h"

namespace {

// Where no map lies: a map change during the search (leaving through the top or the bottom)
// finds no neighbour, so the player stays on the map searched.
constexpr const char* kNowhere = "/nonexistent/route-search";

}  // namespace

bool StartRoutePlatform() {
    PlatformOptions options;
    options.headless = true;
    options.fast = true;
    options.seedGiven = true;
    ConfigurePlatform(options);
    if (InitPlatform() != 0) return false;
    SetDrawTarget(kBackBuffer);
    return true;
}

void StopRoutePlatform() { ShutdownPlatform(); }

bool PrepareMap(const std::string& gameDir, const std::string& name, const RouteEdits& edits, std::string& error) {
    baseDirectory.Assign(gameDir.c_str());
    ResetProgress();
    // A defeated boss is in the record before the load, which then makes every edit the game
    // makes for it (its own map's and the surface's).
    if (edits.boss >= 0) progress.bossDefeated[edits.boss] = 1;
    mapName.Assign(name.c_str());
    const int loaded = LoadMap();
    baseDirectory.Assign(kNowhere);
    if (!loaded) {
        error = gameDir + "/map/" + name + ".map: does not load";
        return false;
    }
    for (int slot : edits.switches) {
        ApplySwitchEdit(slot);
        switches[slot].present = 0;
    }
    return true;
}

bool ResolveTarget(const RouteTarget& target, SearchTarget& resolved, std::string& error) {
    resolved = SearchTarget{target.kind, target.column, target.row};
    if (target.kind == TargetKind::Switch) {
        const MapSwitch& s = switches[target.slot];
        if (s.present != 1) {
            error = "the map has no switch in slot " + std::to_string(target.slot);
            return false;
        }
        resolved.column = s.column;
        resolved.row = s.row;
        return true;
    }
    if (target.column >= mapWidth) {
        error = "column " + std::to_string(target.column) + " is outside the map (width " + std::to_string(mapWidth) + ")";
        return false;
    }
    return true;
}
