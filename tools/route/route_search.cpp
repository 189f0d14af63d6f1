#include "route_search.h"

#include <cmath>
#include <cstdint>
#include <queue>

#include "core/core_state.h"
#include "field/field_state.h"
#include "field/lifts.h"
#include "field/map_change.h"
#include "field/enemies.h"
#include "field/player.h"
#include "world/map.h"

namespace {

constexpr int kSpriteSize = 64;
constexpr int kHalfSprite = kSpriteSize / 2;
// A move script stands the player half a cell left of its column; debug.ini does not.
constexpr int kPlaceOffsetX = -16;
// A player falling in from the map above arrives with a fall's speed, not standing still.
constexpr double kEntryFall = 12.0;
// Plenty of life: spikes never end the search; what they cost is read off afterwards.
constexpr int kSearchLife = 1 << 24;
// After touching an enemy frozen in the search, the frames before another touch counts (the
// game's own invincibility after a hit is about as long).
constexpr int kHazardGrace = 40;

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
constexpr int kAirMoveFrames = 6;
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
    {kKeyJump, 2, true, false},
    {kKeyJump, 6, true, false},
    {kKeyJump, 14, true, false},
    {kKeyJump | kKeyLeft, 2, true, false},
    {kKeyJump | kKeyLeft, 6, true, false},
    {kKeyJump | kKeyLeft, 14, true, false},
    {kKeyJump | kKeyRight, 2, true, false},
    {kKeyJump | kKeyRight, 6, true, false},
    {kKeyJump | kKeyRight, 14, true, false},
    {kKeyDown | kKeyJump, 2, true, false},
    {0, kAirMoveFrames, false, false},
    {kKeyLeft, kAirMoveFrames, false, false},
    {kKeyRight, kAirMoveFrames, false, false},
};
constexpr int kMoveCount = static_cast<int>(sizeof kMoves / sizeof kMoves[0]);

// Lifts further than this from the player do not tell its states apart.
constexpr int kLiftNearX = 3 * kTileSize;
constexpr int kLiftNearY = 3 * kTileSize;
constexpr int kLiftGrain = 32;
constexpr int kBlinkGrain = 8;
constexpr int kFirstBlinkKind = 4;
// How finely positions and falls tell states apart: standing, every 4 pixels; in the air, where
// the moves are short and many, every 8 pixels and 2 pixels a frame of vertical speed.
constexpr int kGroundGrain = 8;
constexpr int kAirGrain = 16;
constexpr double kFallGrain = 4.0;
constexpr double kTopSpeedClass = 2.0;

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
    // splitmix64's finaliser over the running hash and the value.
    uint64_t z = h ^ (static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Two states with the same key play on alike: the position, the speeds, the latches
// and the lifts near the player (to 16 pixels, and the blink clock when a blinking one is near).
uint64_t NearLiftsKey();

// Waiting for a lift is worth it only where one goes by: within this many pixels of the player.
constexpr int kLiftWaitX = 12 * kTileSize;

bool LiftWithin(int x, int range) {
    for (int i = 0; i < liftCount; ++i) {
        if (std::abs(lifts[i].x - x) <= range) return true;
    }
    return false;
}

// Walking speed told apart only as at rest, speeding up or at top speed, each way.
int SpeedClass(double vx) {
    if (vx == 0.0) return 0;
    const int sign = vx > 0 ? 1 : -1;
    return std::abs(vx) >= kTopSpeedClass ? 2 * sign : sign;
}

uint64_t StateKey() {
    const int px = player.x;
    const int py = player.y;
    const int grain = player.airborne ? kAirGrain : kGroundGrain;
    uint64_t h = Mix(0, FloorDiv(px, grain));
    h = Mix(h, FloorDiv(py, grain));
    h = Mix(h, SpeedClass(player.vx));
    h = Mix(h, player.airborne ? static_cast<int64_t>(std::floor(player.vy / kFallGrain)) : 0);
    h = Mix(h, player.airborne | player.jumpLatch << 1 | player.forcedRise << 2 | (player.lift >= 0) << 3);
    // A one-way floor is passed only in the row the feet are in; any other passRow is forgotten.
    h = Mix(h, player.passRow == FloorDiv(py + kSpriteSize, kTileSize));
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
        h = Mix(h, FloorDiv(l.x, kLiftGrain));
        h = Mix(h, FloorDiv(l.y, kLiftGrain));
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
    // Squared: only the order matters.
    const double d = (tx - px) * (tx - px) + (ty - py) * (ty - py);
    if (d >= r.nearestDistance) return;
    r.nearestDistance = d;
    r.nearestColumn = FloorDiv(static_cast<int>(px), kTileSize);
    r.nearestRow = FloorDiv(static_cast<int>(py), kTileSize);
}

// The keys of the states kept: open addressing over a table that doubles at half full, since a
// search asks it once for every move of every state.
class SeenStates {
public:
    // True when the key is new.
    bool Insert(uint64_t key) {
        if (key == kEmpty) key = 1;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = static_cast<size_t>(key) & (slots_.size() - 1);
        while (slots_[i] != kEmpty) {
            if (slots_[i] == key) return false;
            i = (i + 1) & (slots_.size() - 1);
        }
        slots_[i] = key;
        ++count_;
        return true;
    }

private:
    static constexpr uint64_t kEmpty = 0;
    static constexpr size_t kFirstSize = 1 << 16;

    void Grow() {
        std::vector<uint64_t> old = std::move(slots_);
        slots_.assign(old.empty() ? kFirstSize : old.size() * 2, kEmpty);
        count_ = 0;
        for (uint64_t k : old) {
            if (k != kEmpty) Insert(k);
        }
    }

    std::vector<uint64_t> slots_;
    size_t count_ = 0;
};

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
// speed, so the search heads for a target and only spreads out where the way is blocked.
constexpr double kGreed = 2.0;
constexpr double kHeuristicSpeedX = 2.25;   // a new game's top speed
constexpr double kHeuristicSpeedY = 12.0;   // the fastest fall

// One search serves every target of an entry and a set of edits: it goes on until each target is
// touched or no state is left (or the budget is spent), heading for the nearest target not yet
// touched.
class Search {
public:
    Search(const std::vector<SearchTarget>& targets, const LiftTimeline& timeline, const SearchOptions& options)
        : targets_(targets), timeline_(timeline), options_(options), results_(targets.size()),
          found_(targets.size(), Found{0, 0, 0}) {}

    std::vector<TargetResult> Run() {
        Node start{};
        Save(start);
        start.frame = 0;
        start.parent = -1;
        start.move = 0;
        nodes_.push_back(start);
        Check(-1, 0, 0);
        seen_.Insert(StateKey());
        queue_.push({0.0, 0});
        bool cut = false;
        while (!queue_.empty() && unreached_ > 0) {
            const int index = queue_.top().second;
            queue_.pop();
            if (static_cast<int>(nodes_.size()) >= options_.maxStates) {
                cut = true;
                break;
            }
            Expand(index);
        }
        for (size_t t = 0; t < targets_.size(); ++t) {
            TargetResult& r = results_[t];
            r.states = static_cast<int>(nodes_.size());
            r.simulatedFrames = simulated_;
            r.cut = cut && !r.reached;
            if (r.reached) r.steps = StepsTo(nodes_, found_[t]);
        }
        return results_;
    }

private:
    void Check(int node, int move, int frames) {
        for (size_t t = 0; t < targets_.size(); ++t) {
            TargetResult& r = results_[t];
            if (r.reached) continue;
            Distance(targets_[t], r);
            if (!TargetReached(targets_[t])) continue;
            r.reached = true;
            r.nearestDistance = 0;
            const int base = node < 0 ? 0 : nodes_[static_cast<size_t>(node)].frame;
            r.frames = base + frames;
            found_[t] = Found{node < 0 ? 0 : node, move, frames};
            --unreached_;
        }
    }

    double Estimate() const {
        double best = 0.0;
        bool any = false;
        for (size_t t = 0; t < targets_.size(); ++t) {
            if (results_[t].reached) continue;
            const SearchTarget& target = targets_[t];
            const double dx = std::abs(target.column * kTileSize + kTileSize / 2 - (player.x + kHalfSprite));
            double ty = target.row * kTileSize;
            if (target.kind == TargetKind::Top) ty = kLeaveTopY;
            if (target.kind == TargetKind::Bottom) ty = kLeaveBottomY;
            const double e = dx / kHeuristicSpeedX + std::abs(ty - player.y) / kHeuristicSpeedY;
            if (!any || e < best) best = e;
            any = true;
        }
        return best;
    }

    void TouchHazards() {
        if (player.invincible > 0) return;
        for (const Enemy& e : options_.hazards) {
            if (!TouchesPlayer(e)) continue;
            progress.lifePoints -= e.touchDamage;
            player.invincible = kHazardGrace;
            return;
        }
    }

    static bool Allowed(const Move& m, const Node& n) {
        if (m.grounded != (n.airborne == 0)) return false;
        return !m.liftsOnly || LiftWithin(static_cast<int>(n.fx), kLiftWaitX);
    }

    void Expand(int index) {
        const Node from = nodes_[static_cast<size_t>(index)];
        for (int m = 0; m < kMoveCount && unreached_ > 0; ++m) {
            const Move& move = kMoves[m];
            if (!Allowed(move, from)) continue;
            Load(from, timeline_);
            const uint64_t liftsBefore = NearLiftsKey();
            int played = 0;
            bool left = false;
            while (played < move.frames) {
                StepPlayer(move.keys);
                TouchHazards();
                ++simulated_;
                ++played;
                Check(index, m, played);
                if (LeftMap()) {
                    left = true;
                    break;
                }
                if (move.liftsOnly && NearLiftsKey() != liftsBefore) break;
            }
            const int frame = from.frame + played;
            if (left || frame >= options_.maxFrames) continue;
            if (!timeline_.Loops() && frame >= timeline_.Length()) continue;
            if (!seen_.Insert(StateKey())) continue;
            Node n{};
            Save(n);
            n.frame = frame;
            n.parent = index;
            n.move = m;
            nodes_.push_back(n);
            const double hurt = options_.damageWeight * (kSearchLife - n.life);
            queue_.push({frame + kGreed * Estimate() + hurt, static_cast<int>(nodes_.size()) - 1});
        }
    }

    using QueueItem = std::pair<double, int>;
    const std::vector<SearchTarget>& targets_;
    const LiftTimeline& timeline_;
    const SearchOptions& options_;
    std::vector<TargetResult> results_;
    std::vector<Found> found_;
    int unreached_ = static_cast<int>(targets_.size());
    long long simulated_ = 0;
    std::vector<Node> nodes_;
    SeenStates seen_;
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
        PlaceAfterEdge(0);
        player.airborne = 1;
        player.vy = kEntryFall;
        break;
    case EntryKind::Bottom: PlaceAfterEdge(1); break;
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
    PlaceAtEntry(entry, options.debugStart);
    timeline.Restore(0);
    Search search(targets, timeline, options);
    return search.Run();
}

std::vector<TargetResult> SearchRoutesFromHere(const std::vector<SearchTarget>& targets, const LiftTimeline& timeline,
                                               const SearchOptions& options) {
    progress.lifePoints = kSearchLife;
    timeline.Restore(0);
    Search search(targets, timeline, options);
    return search.Run();
}
