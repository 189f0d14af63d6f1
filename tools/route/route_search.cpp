#include "route_search.h"

#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_set>

#include "core/core_state.h"
#include "field/field_state.h"
#include "field/lifts.h"
#include "field/player.h"
#include "world/map.h"

namespace {

// Where the player leaves the map (the game's own edges of `UpdatePlayer`).
constexpr int kLeaveTopY = -64;
constexpr int kLeaveBottomY = 480;
constexpr int kSpriteSize = 64;
constexpr int kHalfSprite = kSpriteSize / 2;
// A move script stands the player half a cell left of its column; debug.ini does not.
constexpr int kPlaceOffsetX = -16;
constexpr int kEntryTopY = -32;
constexpr int kEntryBottomY = 448;
constexpr double kEntryFall = 12.0;
constexpr double kBaseJump = 9.0;
// Plenty of life: spikes never end the search; what they cost is read off afterwards.
constexpr int kSearchLife = 1 << 24;

// Touching a box or switch: the column ahead of the player (its front edge while walking, its
// middle at rest) at one of three heights of the body, as the field's box and switch checks do.
constexpr int kFrontRight = 48;
constexpr int kFrontLeft = 16;
constexpr int kMiddle = 32;
constexpr int kTouchRows[] = {8, 32, 56};

// A move: keys held for some frames. The jump moves hold jump (with a direction or none) for as
// many frames as the jump should rise; the next move lets go. Crouching is not a move of its own:
// it moves the player no differently from standing still.
// The long wait is for a lift: it ends as soon as the lifts near the player change (one comes
// near, moves on or blinks), so that standing still far from any lift is not a new state.
struct Move {
    int keys;
    int frames;
    bool grounded;    // only from a standing start (a jump, a drop, a walk)
    bool liftsOnly;   // only worth it on a map with lifts, and ends when the lifts near change
};
constexpr Move kMoves[] = {
    {0, 8, true, false},
    {0, 480, true, true},
    {kKeyLeft, 4, true, false},
    {kKeyRight, 4, true, false},
    {kKeyLeft, 12, true, false},
    {kKeyRight, 12, true, false},
    {kKeyJump, 2, true, false},
    {kKeyJump, 6, true, false},
    {kKeyJump, 14, true, false},
    {kKeyJump | kKeyLeft, 2, true, false},
    {kKeyJump | kKeyLeft, 5, true, false},
    {kKeyJump | kKeyLeft, 9, true, false},
    {kKeyJump | kKeyLeft, 14, true, false},
    {kKeyJump | kKeyRight, 2, true, false},
    {kKeyJump | kKeyRight, 5, true, false},
    {kKeyJump | kKeyRight, 9, true, false},
    {kKeyJump | kKeyRight, 14, true, false},
    {kKeyDown | kKeyJump, 2, true, false},
    {0, 4, false, false},
    {kKeyLeft, 4, false, false},
    {kKeyRight, 4, false, false},
};
constexpr int kMoveCount = static_cast<int>(sizeof kMoves / sizeof kMoves[0]);
constexpr int kFirstAirMove = kMoveCount - 3;

// Lifts further than this from the player do not tell its states apart.
constexpr int kLiftNearX = 3 * kTileSize;
constexpr int kLiftNearY = 3 * kTileSize;
constexpr int kLiftGrain = 32;
constexpr int kBlinkGrain = 8;
constexpr int kFirstBlinkKind = 4;
// How finely positions and falls tell states apart: standing, every 4 pixels; in the air, where
// the moves are short and many, every 8 pixels and 2 pixels a frame of vertical speed.
constexpr int kGroundGrain = 4;
constexpr int kAirGrain = 8;
constexpr double kFallGrain = 2.0;

struct Node {
    double fx, fy, vx, vy;
    int facing, airborne, crouching, passRow, forcedRise, jumpLatch, lift, invincible;
    int life;
    int frame;
    int parent;
    int move;
};

void Save(Node& n) {
    n.fx = player.fx;
    n.fy = player.fy;
    n.vx = player.vx;
    n.vy = player.vy;
    n.facing = player.facing;
    n.airborne = player.airborne;
    n.crouching = player.crouching;
    n.passRow = player.passRow;
    n.forcedRise = player.forcedRise;
    n.jumpLatch = player.jumpLatch;
    n.lift = player.lift;
    n.invincible = player.invincible;
    n.life = progress.lifePoints;
}

void Load(const Node& n, const LiftTimeline& timeline) {
    player.fx = n.fx;
    player.fy = n.fy;
    player.x = static_cast<int>(n.fx);
    player.y = static_cast<int>(n.fy);
    player.vx = n.vx;
    player.vy = n.vy;
    player.facing = n.facing;
    player.airborne = n.airborne;
    player.crouching = n.crouching;
    player.passRow = n.passRow;
    player.forcedRise = n.forcedRise;
    player.jumpLatch = n.jumpLatch;
    player.lift = n.lift;
    player.invincible = n.invincible;
    progress.lifePoints = n.life;
    timeline.Restore(n.frame);
}

uint64_t Mix(uint64_t h, int64_t v) {
    uint64_t z = h ^ (static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Two states with the same key play on alike: the position, the speeds, the latches
// and the lifts near the player (to 16 pixels, and the blink clock when a blinking one is near).
uint64_t NearLiftsKey();

uint64_t StateKey() {
    const int px = player.x;
    const int py = player.y;
    const int grain = player.airborne ? kAirGrain : kGroundGrain;
    uint64_t h = Mix(0, FloorDiv(px, grain));
    h = Mix(h, FloorDiv(py, grain));
    h = Mix(h, std::lround(player.vx * 4));
    h = Mix(h, player.airborne ? static_cast<int64_t>(std::floor(player.vy / kFallGrain)) : 0);
    h = Mix(h, player.airborne | player.jumpLatch << 1 | player.forcedRise << 2 | (player.lift >= 0) << 3);
    h = Mix(h, player.passRow);
    return Mix(h, NearLiftsKey());
}

uint64_t NearLiftsKey() {
    const int px = player.x;
    const int py = player.y;
    uint64_t h = 0;
    bool blinkNear = false;
    for (int i = 0; i < liftCount; ++i) {
        const Lift& l = lifts[i];
        if (std::abs(l.x - px) > kLiftNearX || std::abs(l.y - py) > kLiftNearY) continue;
        h = Mix(h, i);
        h = Mix(h, FloorDiv(l.x, kLiftGrain) * 4096 + FloorDiv(l.y, kLiftGrain));
        h = Mix(h, l.kind * 2 + l.visible);
        if (l.kind >= kFirstBlinkKind) blinkNear = true;
    }
    if (blinkNear) h = Mix(h, liftCycle / kBlinkGrain);
    return h;
}

int TouchedColumn() {
    if (player.vx > 0) return (player.x + kFrontRight) / kTileSize;
    if (player.vx < 0) return (player.x + kFrontLeft) / kTileSize;
    return (player.x + kMiddle) / kTileSize;
}

bool TouchesRow(int row) {
    for (int dy : kTouchRows) {
        if (FloorDiv(player.y + dy, kTileSize) == row) return true;
    }
    return false;
}

bool LeftMap() { return player.y < kLeaveTopY || player.y > kLeaveBottomY; }

int MiddleColumn() { return FloorDiv(player.x + kHalfSprite, kTileSize); }

// The point of the player measured against a target, and the target's own point, in pixels.
void Distance(const SearchTarget& t, TargetResult& r) {
    double tx = t.column * kTileSize + kTileSize / 2;
    double ty = t.row * kTileSize + kTileSize / 2;
    double px = player.x + kHalfSprite;
    double py = player.y + kHalfSprite;
    if (t.kind == TargetKind::Top) ty = kLeaveTopY;
    if (t.kind == TargetKind::Bottom) ty = kLeaveBottomY + kSpriteSize;
    if (t.kind == TargetKind::Point) py = player.y + kEventProbeY;
    const double d = std::hypot(tx - px, ty - py);
    if (d >= r.nearestDistance) return;
    r.nearestDistance = d;
    r.nearestColumn = MiddleColumn();
    r.nearestRow = FloorDiv(player.y + kHalfSprite, kTileSize);
}

struct Found {
    int node;
    int move;
    int frames;   // frames of the move played when the target was touched
};

std::vector<RouteStep> StepsTo(const std::vector<Node>& nodes, const Found& f) {
    std::vector<RouteStep> reversed;
    reversed.push_back({kMoves[f.move].keys, f.frames});
    for (int i = f.node; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent) {
        const Node& n = nodes[static_cast<size_t>(i)];
        reversed.push_back({kMoves[n.move].keys, n.frame - nodes[static_cast<size_t>(n.parent)].frame});
    }
    std::vector<RouteStep> steps;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
        if (it->frames == 0) continue;
        if (!steps.empty() && steps.back().keys == it->keys) {
            steps.back().frames += it->frames;
        } else {
            steps.push_back(*it);
        }
    }
    return steps;
}

// Best first: frames spent plus, weighed more, the frames the distance left would take at top
// speed, so the search heads for the target and only spreads out where the way is blocked.
constexpr double kGreed = 2.0;
constexpr double kHeuristicSpeedX = 2.25;   // a new game's top speed
constexpr double kHeuristicSpeedY = 12.0;   // the fastest fall

class Search {
public:
    Search(const SearchTarget& target, const LiftTimeline& timeline, const SearchOptions& options)
        : target_(target), timeline_(timeline), options_(options) {}

    TargetResult Run() {
        Node start{};
        Save(start);
        start.frame = 0;
        start.parent = -1;
        start.move = 0;
        nodes_.push_back(start);
        Check(-1, 0, 0);
        seen_.insert(StateKey());
        queue_.push({0.0, 0});
        while (!queue_.empty() && !result_.reached) {
            const int index = queue_.top().second;
            queue_.pop();
            if (static_cast<int>(nodes_.size()) >= options_.maxStates) {
                result_.cut = true;
                break;
            }
            Expand(index);
        }
        result_.states = static_cast<int>(nodes_.size());
        if (result_.reached) result_.steps = StepsTo(nodes_, found_);
        return result_;
    }

private:
    void Check(int node, int move, int frames) {
        if (result_.reached) return;
        Distance(target_, result_);
        if (!TargetReached(target_)) return;
        result_.reached = true;
        result_.nearestDistance = 0;
        const int base = node < 0 ? 0 : nodes_[static_cast<size_t>(node)].frame;
        result_.frames = base + frames;
        found_ = Found{node < 0 ? 0 : node, move, frames};
    }

    double Estimate() const {
        const double dx = std::abs(target_.column * kTileSize + kTileSize / 2 - (player.x + kHalfSprite));
        double ty = target_.row * kTileSize;
        if (target_.kind == TargetKind::Top) ty = kLeaveTopY;
        if (target_.kind == TargetKind::Bottom) ty = kLeaveBottomY;
        const double dy = std::abs(ty - player.y);
        return dx / kHeuristicSpeedX + dy / kHeuristicSpeedY;
    }

    static bool Allowed(const Move& m, const Node& n) {
        if (m.liftsOnly && liftCount == 0) return false;
        return m.grounded == (n.airborne == 0);
    }

    void Expand(int index) {
        const Node from = nodes_[static_cast<size_t>(index)];
        for (int m = 0; m < kMoveCount && !result_.reached; ++m) {
            const Move& move = kMoves[m];
            if (!Allowed(move, from)) continue;
            Load(from, timeline_);
            const uint64_t liftsBefore = NearLiftsKey();
            int played = 0;
            bool left = false;
            while (played < move.frames && !result_.reached) {
                StepPlayer(move.keys);
                ++played;
                Check(index, m, played);
                if (LeftMap()) {
                    left = true;
                    break;
                }
                if (move.liftsOnly && NearLiftsKey() != liftsBefore) break;
            }
            const int frame = from.frame + played;
            if (result_.reached || left || frame >= options_.maxFrames) continue;
            if (!timeline_.Loops() && frame >= timeline_.Length()) continue;
            if (!seen_.insert(StateKey()).second) continue;
            Node n{};
            Save(n);
            n.frame = frame;
            n.parent = index;
            n.move = m;
            nodes_.push_back(n);
            queue_.push({frame + kGreed * Estimate(), static_cast<int>(nodes_.size()) - 1});
        }
    }

    using QueueItem = std::pair<double, int>;
    const SearchTarget& target_;
    const LiftTimeline& timeline_;
    const SearchOptions& options_;
    TargetResult result_;
    Found found_{0, 0, 0};
    std::vector<Node> nodes_;
    std::unordered_set<uint64_t> seen_;
    std::priority_queue<QueueItem, std::vector<QueueItem>, std::greater<QueueItem>> queue_;
};

}  // namespace

void PlaceAtEntry(const RouteEntry& entry, bool debugStart) {
    ResetPlayer();
    const int offset = entry.kind == EntryKind::Cell && debugStart ? 0 : kPlaceOffsetX;
    player.fx = entry.column * kTileSize + offset;
    switch (entry.kind) {
    case EntryKind::Cell: player.fy = entry.row * kTileSize; break;
    case EntryKind::Top:
        player.fy = kEntryTopY;
        player.airborne = 1;
        player.vy = kEntryFall;
        break;
    case EntryKind::Bottom:
        player.fy = kEntryBottomY;
        player.airborne = 1;
        player.vy = -(kBaseJump + progress.jumpLevel);
        player.forcedRise = 1;
        break;
    }
    player.x = static_cast<int>(player.fx);
    player.y = static_cast<int>(player.fy);
    progress.lifePoints = kSearchLife;
}

void StepPlayer(int keys) {
    inputWord = keys;
    action = Actions{};
    action.jump = (keys & kKeyJump) != 0;
    UpdatePlayer();
    UpdateLifts();
}

bool TargetReached(const SearchTarget& t) {
    switch (t.kind) {
    case TargetKind::Top: return player.y < kLeaveTopY && MiddleColumn() == t.column;
    case TargetKind::Bottom: return player.y > kLeaveBottomY && MiddleColumn() == t.column;
    case TargetKind::Point:
        return FloorDiv(player.x + kEventProbeX, kTileSize) == t.column &&
               FloorDiv(player.y + kEventProbeY, kTileSize) == t.row;
    case TargetKind::Box:
    case TargetKind::Switch:
        // A box or switch buried in a wall is never opened.
        if (TileClassAt(t.column * kTileSize, t.row * kTileSize) > kClassOneWay) return false;
        return TouchedColumn() == t.column && TouchesRow(t.row);
    }
    return false;
}

std::vector<TargetResult> SearchRoutes(const RouteEntry& entry, const std::vector<SearchTarget>& targets,
                                       const LiftTimeline& timeline, const SearchOptions& options) {
    std::vector<TargetResult> results;
    for (const SearchTarget& target : targets) {
        PlaceAtEntry(entry, options.debugStart);
        timeline.Restore(0);
        Search search(target, timeline, options);
        results.push_back(search.Run());
    }
    return results;
}
