/*
 * Replays a found route frame by frame from its entry, with the lift timeline rewound to frame 0,
 * on the same StepPlayer the search uses. Spike damage is the life lost over the replay. Enemy
 * damage is an estimate: each live enemy slot the player's body comes near is charged its touch
 * damage once. The replay also records whether the target was touched, so the search's own result
 * can be checked.
 */
#include "route_damage.h"

#include <vector>

#include "core/core_state.h"
#include "field/field_state.h"
#include "field/player.h"

namespace {

// The player's body against enemies (from the sprite's corner), standing.
constexpr int kBodyLeft = 20;
constexpr int kBodyRight = 44;
constexpr int kBodyTop = 8;
constexpr int kBodyBottom = 54;
// How far an enemy is taken to reach beyond its body at its starting cell.
constexpr int kEnemyReach = kTileSize;

// Rectangle overlap between the player's standing body and the enemy's body widened by kEnemyReach
// on every side, tested on the current positions; the inequalities are strict, so boxes that only
// share an edge do not count.
bool NearEnemy(const Enemy& e) {
    const int px = player.x;
    const int py = player.y;
    return e.x + e.bodyLeft - kEnemyReach < px + kBodyRight && px + kBodyLeft < e.x + e.bodyRight + kEnemyReach &&
           e.y + e.bodyTop - kEnemyReach < py + kBodyBottom && py + kBodyTop < e.y + e.bodyBottom + kEnemyReach;
}

}  // namespace

RouteDamage EstimateDamage(const RouteEntry& entry, const std::vector<RouteStep>& steps, const SearchTarget& target,
                           const LiftTimeline& timeline, bool debugStart) {
    RouteDamage damage;
    PlaceAtEntry(entry, debugStart);
    timeline.Restore(0);
    const int startLife = progress.lifePoints;
    // One flag per enemy slot, so an enemy is charged at most once, however many frames the player
    // stays near it.
    std::vector<bool> counted(kEnemySlots, false);
    // The start position is tested too, before any step is played.
    damage.reached = TargetReached(target);
    for (const RouteStep& step : steps) {
        for (int f = 0; f < step.frames; ++f) {
            StepPlayer(step.keys);
            if (TargetReached(target)) damage.reached = true;
            for (int i = 0; i < kEnemySlots; ++i) {
                const Enemy& e = enemies[i];
                // Enemies with no hit points left are skipped; the test runs after every replayed
                // frame.
                if (counted[static_cast<size_t>(i)] || e.hitPoints <= 0 || !NearEnemy(e)) continue;
                counted[static_cast<size_t>(i)] = true;
                damage.enemies += DamageAfterDefense(e.touchDamage);
                ++damage.enemiesNear;
            }
        }
    }
    // startLife was read after PlaceAtEntry, so the difference is only what the replayed updates
    // took away.
    damage.spikes = startLife - progress.lifePoints;
    return damage;
}
