// Moving between maps: the neighbour above or below when the player leaves through an edge, or a
// map by name for the passages and the home.
#include "field/map_change.h"

#include <cstdio>

#include "core/core_state.h"
#include "core/profile.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/world_state.h"

namespace {

// Leaving through the top enters the map above from its bottom, and the other way round.
constexpr int kEnterFromBelowY = 448;
constexpr int kEnterFromAboveY = -32;
constexpr double kBaseJump = 9.0;
// Numbers below this are written with a "0" in front, so that maps keep two digits (and 0 - 1
// becomes "0-1", which no map is named).
constexpr int kTwoDigits = 10;

// The file of the map `name`, or an empty path when it does not fit.
void MapPath(const char* name, char* out, int size) {
    const int n = std::snprintf(out, static_cast<size_t>(size), "%s\\map\\%s.map", baseDirectory.Text(), name);
    if (n < 0 || n >= size) out[0] = '\0';
}

// Opened and closed again through the platform, without a string of the game's: falling below a
// map with no neighbour asks this every frame.
int MapFileExists(const char* name) {
    char path[kMaxPathBytes];
    MapPath(name, path, sizeof path);
    if (!path[0]) return 0;
    const int handle = FileOpen(path, 0);
    if (handle == 0) return 0;
    FileClose(handle);
    return 1;
}

// The map numbered one less (left through the top) or one more: the name's prefix and the new
// number.
void NeighbourName(int upward, char* out, int size) {
    const char* name = mapName.Text();
    const int start = MapNumberStart(name);
    const int number = LeadingInt(name + start) + (upward ? -1 : 1);
    const char* pad = number < kTwoDigits ? "0" : "";
    const int n = std::snprintf(out, static_cast<size_t>(size), "%.*s%s%d", start, name, pad, number);
    if (n < 0 || n >= size) out[0] = '\0';
}

}  // namespace

// Coming from below, the player keeps a jump's rise into the new map and releasing jump does not
// cut it, or it would fall straight back.
void PlaceAfterEdge(int upward) {
    if (upward) {
        player.y = kEnterFromBelowY;
        player.vy = -(kBaseJump + progress.jumpLevel);
        player.airborne = 1;
        player.forcedRise = 1;
    } else {
        player.y = kEnterFromAboveY;
    }
    player.fy = player.y;
}

namespace {

// Nothing in flight crosses into the new map.
void ClearProjectiles() {
    for (PlayerShot& s : playerShots) s.live = 0;
    for (EnemyBullet& b : enemyBullets) b.live = 0;
    for (Effect& e : effects) e.live = 0;
    shotCount = 0;
    bulletCount = 0;
    effectCount = 0;
    player.shotCooldown = 0;
    player.shotPending = 0;
}

int ChangeByPosition() {
    const int upward = player.y < kLeaveTopY;
    char name[kMaxPathBytes];
    NeighbourName(upward, name, sizeof name);
    if (!name[0] || !MapFileExists(name)) return 0;
    mapName.Assign(name);
    if (!LoadMap()) return 0;
    PlaceAfterEdge(upward);
    ClearProjectiles();
    return 1;
}

// A name with no file must not stay in mapName: every later look-up by name (scripts, the
// neighbours) would find nothing.
int ChangeByName() {
    if (!MapFileExists(mapName.Text())) {
        mapName = loadedMapName;
        return 0;
    }
    if (!LoadMap()) return 0;
    ClearProjectiles();
    return 1;
}

}  // namespace

int ChangeMap(int mode) { return mode == kChangeByName ? ChangeByName() : ChangeByPosition(); }
