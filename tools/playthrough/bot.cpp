#include "bot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/core_state.h"
#include "field/enemies.h"
#include "field/field_state.h"
#include "field/player.h"
#include "field/shots.h"
#include "foresight.h"
#include "plan_search.h"
#include "route_map.h"
#include "screens/screen_state.h"
#include "world/map.h"
#include "world/message_window.h"
#include "world/world_state.h"

namespace {

// Input bits as the harness names them.
constexpr int kBitLeft = 0x2;
constexpr int kBitRight = 0x4;
constexpr int kBitUp = 0x8;
constexpr int kBitZ = 1 << 4;
constexpr int kBitX = 1 << 5;
constexpr int kBitS = 1 << 8;
constexpr int kBitC = 1 << 6;
constexpr int kBitQ = 1 << 10;
// The shot change picks its kind by the direction held: none normal, left wide, right laser, up
// break, down magical.
constexpr int kNormalShot = 0;
constexpr int kLaserShot = 2;
constexpr int kShotChangeDirection[kShotKinds] = {0, 0x2, 0x4, 0x8, 0x1};

// The title takes input from frame 133; a slot's box opens in 16 frames, the game start and the
// opening fade out and in: these presses start a new game in slot 1 and skip the opening.
constexpr int64_t kTitlePresses[] = {150, 200, 300};
// A yes/no question: frames until its window takes input, and the cursor's glide with margin.
constexpr int kQuestionOpen = 30;
constexpr int kQuestionGlide = 16;
// Frames a screen takes to fade in before it takes input; a cursor press at most this often.
constexpr int kScreenSettle = 40;
constexpr int kCursorPressEvery = 12;
// Frames from a window's first to its taking input, with margin.
constexpr int kWindowOpening = 20;
// Frames the field needs after a map change before the player moves (the fade in).
constexpr int kSettleFrames = 40;

// How long a command may take before the bot gives up on it.
constexpr int64_t kGoBudget = 20000;
constexpr int64_t kWaitBudget = 4000;
constexpr int64_t kFightBudget = 40000;
constexpr int kMaxSearches = 2000;
constexpr int kSearchStates = 400000;

// Shots at enemies in the way, at most one press in so many frames.
constexpr int kShotEvery = 4;
constexpr int kSpriteHalf = 32;
// Enemies closer than this along the way are fought before walking on, each for at most so many
// frames (then it is left alone for a while).
constexpr int kEngageRange = 300;
constexpr int kEngageHeight = 72;
constexpr int kEngageFrames = 240;
constexpr int kUnharmedFrames = 90;
constexpr int kHopWaitRange = 160;
constexpr int kFlierWaitRange = 200;
constexpr int kFlierWaitHeight = 200;
constexpr double kOutrunShare = 0.8;   // enemies slower than this share of the player's speed are backed away from
constexpr int kIgnoreFrames = 300;
// The height of a level shot's middle in the player's sprite, standing and crouching.
constexpr int kStandingShotY = 19;
constexpr int kCrouchingShotY = 33;
constexpr int kReachMargin = 16;
constexpr int kAimSlack = 64;
// With enemies this near, a plan is made anew after so many frames.
constexpr int kEnemyReplan = 30;
constexpr int kEnemyReplanRange = 400;
constexpr int kDashAfterHurt = 90;
constexpr int kSearchRetries = 3;
// Up on an event point is tried this often, waiting so long each time for something to happen.
constexpr int kUsePresses = 3;
constexpr int kUseWait = 20;
// Pickups this near are fetched, for at most so many frames, with a smaller search.
constexpr int kDetourRange = 200;
constexpr int kDetourHeight = 96;
constexpr int kDetourFrames = 180;
constexpr int kDetourStates = 40000;
constexpr int kPickupHalf = 16;
constexpr int kPickupBelow = 8;
constexpr int kStandStill = 1 << 30;
constexpr int kBitDown = 0x1;
// An enemy's weakness that every shot kind meets.
constexpr int kAnyShot = -1;
// In a boss fight, aim up when the boss's middle is this far above the player's.
constexpr int kAimUpAbove = 96;
constexpr int kFightSlack = 40;
// An aimed shot gets about seven tenths of its flight ahead.
constexpr int kAimedReach = 7;
constexpr int kAimedReachDivisor = 10;

struct BotState {
    std::vector<Command> commands;
    size_t current = 0;
    int64_t commandStart = 0;
    int64_t frame = 0;
    bool failed = false;
    bool finished = false;
    std::string failure;
    Plan plan;
    size_t planStep = 0;
    bool planValid = false;
    int searches = 0;
    int totalSearches = 0;
    int settle = 0;
    int engaged = 0;   // frames spent fighting the enemy in engagedSlot
    int engagedSlot = -1;
    int lastLife = 0;
    int64_t buyDecided = 0;
    int failedSearches = 0;
    int useX = 0, useY = 0, useLife = 0, usePresses = 0;
    std::string useMap;      // searches in a row that found no way
    int64_t questionSeen = 0;     // the first frame of the shop's question, 0 before
    bool noticeSeen = false;
    int detourSlot = -1;          // the pickup being fetched
    int64_t detourStart = 0;
    int64_t skippedPickup[kPickupSlots] = {};   // life + frame of a pickup found out of reach
    std::vector<KeyStep> prefix;   // an earlier run's keys, pressed first
    size_t prefixPos = 0;
    int prefixKeys = 0;
    size_t resumeAt = 0;   // the frame decide was pressed on the goods, 0 before
    int64_t lastHurt = -1000000;
    std::string lastMap;
    std::string commandMap;   // the map in play when the command began
    int fightColumn = -1;     // where the bot stands against the boss, once the fight began
    int fightSpot = 0;        // which of the fight's spots (its row; the column may follow the boss)
    int strafeDir = 0;        // the way the bot runs along the floor against the boss, 0 before
    int64_t potionStart = -1; // the frame the bot opened the menu for the potion, -1 none
    int64_t statusSince = -1; // the first frame of the status screen then
    int foeSlot = -1;         // the enemy last fought, its hit points then, and since when
    int foeHitPoints = 0;
    int64_t foeSince = 0;
    int ignoredSlot = -1;     // an enemy the shots did not harm, left alone until then
    int64_t ignoredUntil = 0;
    int duelPlan = -1;        // the plan of keys the duel follows, from duelStart until duelUntil
    int64_t duelStart = 0;
    int64_t duelUntil = 0;
};
BotState bot;

const Command& Current() { return bot.commands[bot.current]; }

void Fail(const std::string& why) {
    if (bot.failed) return;
    bot.failed = true;
    const Command& c = Current();
    bot.failure = "line " + std::to_string(c.line) + " (" + c.text + "), frame " + std::to_string(bot.frame) +
                  ", map " + mapName.Text() + ": " + why;
}

void Next() {
    ++bot.current;
    // The next command's first frame is the next one asked for.
    bot.commandStart = bot.frame + 1;
    bot.commandMap = mapName.Text();
    bot.planValid = false;
    bot.searches = 0;
    bot.fightColumn = -1;
    bot.strafeDir = 0;
    std::fprintf(stderr, "playthrough: frame %lld map %s LP %d: %s\n", static_cast<long long>(bot.frame),
                 mapName.Text(), progress.lifePoints,
                 bot.current < bot.commands.size() ? Current().text.c_str() : "(done)");
}

int64_t Elapsed() { return bot.frame - bot.commandStart; }

bool WindowOpen() { return windowStyle != kNoWindow; }

// Decide on every other frame: a message goes on at each fresh press.
int TapDecide() { return bot.frame % 2 == 0 ? kBitZ : 0; }

bool FieldInPlay() { return scene == kSceneField && !WindowOpen() && bossDefeatTimer == 0; }

bool Hurtable(const Enemy& e);
bool Harmable(const Enemy& e);
int ShotChangeFor(const Enemy& e);

// Whether a shot flying level at this height of the player's sprite meets the enemy's body.
bool Crosses(const Enemy& e, int shotY) {
    const int y = player.y + shotY;
    return y >= e.y + e.bodyTop && y <= e.y + e.bodyBottom;
}

// An enemy worth stopping for: near, at about the player's height, and hurt by shots. The
// nearest, or null.
bool AboveInAim(const Enemy& e);

bool InLine(const Enemy& e) { return Crosses(e, kStandingShotY) || Crosses(e, kCrouchingShotY) || AboveInAim(e); }

const Enemy* EnemyNear() {
    const int px = player.x + kSpriteHalf;
    const int py = player.y + kSpriteHalf;
    const Enemy* nearest = nullptr;
    int best = kEngageRange + 1;
    for (const Enemy& e : enemies) {
        if (e.hitPoints <= 0 || !Harmable(e) || e.bossFlag >= 0) continue;
        if (&e - enemies == bot.ignoredSlot && bot.frame < bot.ignoredUntil) continue;
        const int dx = std::abs(e.x + e.width / 2 - px);
        const int dy = e.y + e.height / 2 - py;
        // A flier above that follows the player and fires is waited for until it crosses the
        // line of a shot aimed up.
        const bool flierAbove = e.flies && dy < 0 && -dy <= kFlierWaitHeight && dx <= kFlierWaitRange;
        if (dx > best || (std::abs(dy) > kEngageHeight && !flierAbove)) continue;
        // A walker out of the shots' line just now (in a hop) is waited for when it is near.
        const bool waitFor = (!e.flies && dx <= kHopWaitRange) || flierAbove;
        if (!InLine(e) && !waitFor) continue;
        best = dx;
        nearest = &e;
    }
    return nearest;
}

bool OnPlanks() {
    const int feet = player.y + 2 * kSpriteHalf;
    return TileClassAt(player.x + kFootLeftX, feet) == kClassOneWay ||
           TileClassAt(player.x + kFootRightX, feet) == kClassOneWay;
}

bool OnSpikes() {
    const int feet = player.y + 2 * kSpriteHalf;
    return TileClassAt(player.x + kFootLeftX, feet) == kClassSpikes ||
           TileClassAt(player.x + kFootRightX, feet) == kClassSpikes;
}

// How far from the player's middle a level shot's hit point is after its first step, and how
// far along the floor the bot may back away from an enemy too close to shoot.
constexpr int kShotStart = 56;
constexpr int kShotPathStart = 36;   // where the hit point is when the shot is made
constexpr int kBackOffLook = 48;
constexpr int kCrowded = 64;

// Distance from where a level shot towards `side` starts to the enemy's near edge (0 when the
// shot starts inside its body); -1 when its far edge is not past the start (too close to hit).
int ShotGap(const Enemy& e, int side) {
    const int start = player.x + kSpriteHalf + side * kShotStart;
    const int nearEdge = side > 0 ? e.x + e.bodyLeft : e.x + e.bodyRight;
    const int farEdge = side > 0 ? e.x + e.bodyRight : e.x + e.bodyLeft;
    if ((farEdge - start) * side < 0) return -1;
    return std::max(0, (nearEdge - start) * side);
}

// Whether the floor goes on a step towards `side` and no other enemy waits there.
bool CanBackOff(int side, const Enemy& from) {
    const int x = player.x + kSpriteHalf + side * kBackOffLook;
    const int feet = player.y + 2 * kSpriteHalf;
    const int floor = TileClassAt(x, feet);
    if (floor <= kClassOneWay - 1 || floor == kClassSpikes) return false;
    if (TileClassAt(x, feet - kSpriteHalf) > kClassOneWay) return false;
    for (const Enemy& e : enemies) {
        if (&e == &from || e.hitPoints <= 0) continue;
        const int dx = (e.x + e.width / 2 - (player.x + kSpriteHalf)) * side;
        if (dx > 0 && dx < kCrowded + kBackOffLook && std::abs(e.y + e.height / 2 - (player.y + kSpriteHalf)) < kEngageHeight) {
            return false;
        }
    }
    return true;
}

void Ignore(const Enemy& e) {
    bot.ignoredSlot = static_cast<int>(&e - enemies);
    bot.ignoredUntil = bot.frame + kIgnoreFrames;
}

// Whether the bot has fought this enemy for a while without harming it (a shot that falls short,
// a body the shots miss): then it leaves that one alone for a while.
bool Unharmed(const Enemy& e) {
    const int slot = static_cast<int>(&e - enemies);
    if (slot != bot.foeSlot || e.hitPoints < bot.foeHitPoints) {
        bot.foeSlot = slot;
        bot.foeHitPoints = e.hitPoints;
        bot.foeSince = bot.frame;
        return false;
    }
    if (bot.frame - bot.foeSince <= kUnharmedFrames) return false;
    bot.foeSince = bot.frame;
    Ignore(e);
    return true;
}

// How far ahead of a level shot's start an enemy's near side may be for a shot of this kind to
// meet it.
int Reach(int kind) { return ShotReach(kind) - kReachMargin - (kShotStart - kShotPathStart); }

// The kind to fight an enemy with: the one it needs, else the normal shot, or the laser (the
// longest reach) for one that keeps beyond the normal shot's.
int PreferredShot(const Enemy& e, int gap) {
    if (e.weakness >= 0 && e.weakness < kShotKinds) return e.weakness;
    if (gap > Reach(kNormalShot) && progress.shotLevels[kLaserShot] > 0 && gap <= Reach(kLaserShot)) return kLaserShot;
    return kNormalShot;
}

// Standing ground against an enemy in reach: face it, crouch to it when it is low, shoot on
// every other frame; an enemy too close to hit is backed away from first, when the floor allows.
// 0 when there is nothing to fight (out of reach, out of magic). An enemy fought too long is left
// alone for a while, so that one that will not come into the shots' way does not hold the bot.
int Engage() {
    const bool canStand = !player.airborne && !OnSpikes();
    const Enemy* e = canStand ? EnemyNear() : nullptr;
    if (!e) {
        bot.engaged = 0;
        return 0;
    }
    const int slot = static_cast<int>(e - enemies);
    if (slot != bot.engagedSlot) {
        bot.engagedSlot = slot;
        bot.engaged = 0;
    }
    if (++bot.engaged > kEngageFrames) {
        Ignore(*e);
        bot.engaged = 0;
        return 0;
    }
    const int want = e->x + e->width / 2 >= player.x + kSpriteHalf ? 1 : -1;
    if (progress.magicPoints < ShotMagicCost(player.shotKind)) {
        bot.engaged = 0;
        return 0;
    }
    const int gap = ShotGap(*e, want);
    if (gap < 0) {
        bot.planValid = false;
        // Backing away works against what is slower than the player; over anything else (or
        // with no floor behind) the bot jumps, while its feet are on the ground.
        if (e->speedX < kOutrunShare * TopSpeed() && CanBackOff(-want, *e)) return want > 0 ? kBitLeft : kBitRight;
        if (!player.airborne && !OnPlanks() && player.jumpLatch == 0) return kBitZ | (want > 0 ? kBitRight : kBitLeft);
        bot.engaged = 0;
        return 0;
    }
    const int kind = PreferredShot(*e, gap);
    if (gap > Reach(kind) || Unharmed(*e)) {
        bot.engaged = 0;
        return 0;
    }
    bot.planValid = false;
    if (player.facing != want) return want > 0 ? kBitRight : kBitLeft;
    if (!InLine(*e)) return kStandStill;
    if (player.shotKind != kind) return bot.frame % 2 == 0 ? kBitC | kShotChangeDirection[kind] : kStandStill;
    int keys = bot.frame % 2 == 0 ? kBitX : 0;
    if (AboveInAim(*e) && !Crosses(*e, kStandingShotY)) {
        keys |= kBitS;
    } else if (!Crosses(*e, kStandingShotY)) {
        // Down with jump still held drops through a plank floor: no crouching on planks.
        if (OnPlanks()) {
            bot.engaged = 0;
            return 0;
        }
        keys |= kBitDown;
    }
    // Something other than 0 keeps the bot standing between shots.
    return keys != 0 ? keys : kStandStill;
}

// An enemy up ahead on about the diagonal a shot aimed up takes.
bool AboveInAim(const Enemy& e) {
    const int dx = std::abs(e.x + e.width / 2 - (player.x + kSpriteHalf));
    const int dy = player.y + kStandingShotY - (e.y + e.bodyBottom);
    return dy > 0 && std::abs(dx - dy) <= kAimSlack && dx <= ShotReach(player.shotKind) * kAimedReach / kAimedReachDivisor;
}

bool Hurtable(const Enemy& e) { return e.weakness == kAnyShot || e.weakness == player.shotKind; }

// Whether one of the shots the player has learnt harms the enemy.
bool Harmable(const Enemy& e) {
    if (e.weakness == kAnyShot) return true;
    return e.weakness >= 0 && e.weakness < kShotKinds && progress.shotLevels[e.weakness] > 0;
}

// The keys that change to the shot kind that harms the enemy (the normal shot when every kind
// does), 0 when it is the kind at hand. The change takes a fresh press, so every other frame.
int ShotChangeFor(const Enemy& e) {
    const int want = e.weakness == kAnyShot ? kNormalShot : e.weakness;
    if (want == player.shotKind || bot.frame % 2 != 0) return 0;
    return kBitC | kShotChangeDirection[want];
}

// An enemy a level shot from where the player stands would meet: ahead, in reach, its body
// across the shot's height.
bool EnemyInLine() {
    const int reach = Reach(player.shotKind);
    for (const Enemy& e : enemies) {
        if (e.hitPoints <= 0 || !Hurtable(e) || !Crosses(e, kStandingShotY)) continue;
        const int gap = ShotGap(e, player.facing);
        if (gap >= 0 && gap <= reach) return true;
    }
    return false;
}

int ShotKeys() { return bot.frame % kShotEvery == 0 && EnemyInLine() ? kBitX : 0; }

bool Resolve(const RouteTarget& t, SearchTarget& resolved) {
    std::string error;
    if (ResolveTarget(t, resolved, error)) return true;
    Fail(error);
    return false;
}

bool EnemyWithin(int range) {
    for (const Enemy& e : enemies) {
        if (e.hitPoints > 0 && std::abs(e.x - player.x) <= range && std::abs(e.y - player.y) <= range) return true;
    }
    return false;
}

// The keys of the next frame on the way to `target`, searching again whenever the player is not
// where the plan said (an enemy knocked it back, a lift came late) or the plan ran out.
// With `optional`, a target out of reach or out of the search's budget is no failure: -1.
int WalkTo(const SearchTarget& target, bool optional = false) {
    if (bot.planValid && bot.planStep > 0) {
        const size_t done = bot.planStep - 1;
        if (player.x != bot.plan.xs[done] || player.y != bot.plan.ys[done]) bot.planValid = false;
    }
    if (bot.planValid && bot.planStep >= bot.plan.keys.size()) bot.planValid = false;
    // The search froze the enemies where they stood; they move on.
    if (bot.planValid && bot.planStep >= kEnemyReplan && EnemyWithin(kEnemyReplanRange)) bot.planValid = false;
    // A copy looking ahead stands where the game itself would search.
    if (!bot.planValid && InForesight()) return 0;
    if (!bot.planValid) {
        if (++bot.searches > kMaxSearches) {
            Fail("searched too often");
            return 0;
        }
        ++bot.totalSearches;
        std::string error;
        // Hurt just now while going round enemies: they are not where the search froze them, so
        // the bot makes a dash for it.
        const bool avoid = bot.frame - bot.lastHurt > kDashAfterHurt;
        const int states = optional ? kDetourStates : kSearchStates;
        if (!PlanFromHere(target, states, avoid, bot.plan, error)) {
            Fail(error);
            return 0;
        }
        // An enemy on the only way makes every way dear: the search spends its states on the
        // cheap dead ends. Then the bot goes through.
        if (avoid && !bot.plan.reached && !PlanFromHere(target, states, false, bot.plan, error)) {
            Fail(error);
            return 0;
        }
        if (!bot.plan.reached || bot.plan.keys.empty()) {
            if (optional) return -1;
            // A move script or a fade may still hold the player: wait a little and look again.
            if (++bot.failedSearches <= kSearchRetries) {
                bot.settle = kSettleFrames;
                return 0;
            }
            Fail("no way to the target from here");
            return 0;
        }
        bot.failedSearches = 0;
        bot.planValid = true;
        bot.planStep = 0;
    }
    return bot.plan.keys[bot.planStep++];
}

// What enemies drop (life, magic, coins, keys) is picked up when it lies near and a short search
// finds it; the bot goes back to its way after a while or when the pickup is gone.
int PickupDetour() {
    if (bot.detourSlot < 0) {
        int best = kDetourRange + 1;
        for (int i = 0; i < kPickupSlots; ++i) {
            const Pickup& p = pickups[i];
            if (!p.live || bot.skippedPickup[i] == p.life + bot.frame) continue;
            const int dx = std::abs(p.x + kPickupHalf - (player.x + kSpriteHalf));
            if (dx > best || std::abs(p.y + kPickupHalf - (player.y + kSpriteHalf)) > kDetourHeight) continue;
            // Nothing below the feet: a drop may lead where the way on cannot be found again.
            if (p.y + 2 * kPickupHalf > player.y + 2 * kSpriteHalf + kPickupBelow) continue;
            best = dx;
            bot.detourSlot = i;
        }
        if (bot.detourSlot < 0) return -1;
        bot.detourStart = bot.frame;
        bot.planValid = false;
    }
    const Pickup& p = pickups[bot.detourSlot];
    const bool over = !p.live || bot.frame - bot.detourStart > kDetourFrames;
    const SearchTarget target{TargetKind::Point, (p.x + kPickupHalf) / kTileSize, (p.y + kPickupHalf) / kTileSize - 1};
    const int keys = over ? -1 : WalkTo(target, true);
    if (keys < 0) {
        // Out of reach: not tried again while it lies there (its life counts down a frame at a
        // time, so life + frame stays the same until it goes).
        if (p.live) bot.skippedPickup[bot.detourSlot] = p.life + bot.frame;
        bot.detourSlot = -1;
        bot.planValid = false;
    }
    return keys;
}

// A new map fades in; the player stands still meanwhile.
bool Settling() {
    if (mapName.Text() != bot.lastMap) {
        bot.lastMap = mapName.Text();
        bot.settle = kSettleFrames;
        bot.planValid = false;
    }
    if (bot.settle > 0) {
        --bot.settle;
        return true;
    }
    return false;
}

int DoStart() {
    for (int64_t press : kTitlePresses) {
        if (bot.frame == press) return kBitZ;
    }
    if (bot.frame > kTitlePresses[2] && scene == kSceneField) Next();
    return 0;
}

// An enemy bullet on its way into the player's body within the next frames: jump over one that
// comes from the side, step out from under one that falls. 0 when none comes.
int DodgeKeys() {
    constexpr int kLookAhead = 14;
    constexpr int kBodyLeft = 16, kBodyRight = 48, kBodyTop = 4, kBodyBottom = 60;
    constexpr int kBulletMiddle = 12;
    for (const EnemyBullet& b : enemyBullets) {
        if (!b.live) continue;
        double x = b.x + kBulletMiddle, y = b.y + kBulletMiddle, vx = b.vx, vy = b.vy;
        for (int t = 0; t < kLookAhead; ++t) {
            x += vx;
            y += vy;
            vx += b.ax;
            vy += b.ay;
            const bool hits = x >= player.x + kBodyLeft && x <= player.x + kBodyRight && y >= player.y + kBodyTop &&
                              y <= player.y + kBodyBottom;
            if (!hits) continue;
            if (std::abs(b.vx) >= std::abs(b.vy)) return player.airborne ? 0 : kBitZ;
            return b.x + kBulletMiddle > player.x + kSpriteHalf ? kBitLeft : kBitRight;
        }
    }
    return 0;
}

// A dodge on the way: not a jump from planks (the feet may fall back through them) nor a step
// towards a drop or spikes.
int SafeDodge() {
    if (player.airborne) return 0;
    const int dodge = DodgeKeys();
    if (dodge == kBitZ) return OnPlanks() ? 0 : dodge;
    if (dodge == 0) return 0;
    const int side = dodge == kBitRight ? 1 : -1;
    const int feet = player.y + 2 * kSpriteHalf;
    const int floor = TileClassAt(player.x + kSpriteHalf + side * kBackOffLook, feet);
    return floor <= kClassOneWay - 1 || floor == kClassSpikes ? 0 : dodge;
}

bool LeavesByEdge(const RouteTarget& t) { return t.kind == TargetKind::Top || t.kind == TargetKind::Bottom; }

int DoGo(const Command& c) {
    // Leaving by an edge is done once the next map is in play.
    if (LeavesByEdge(c.target) && mapName.Text() != bot.commandMap) {
        Next();
        return 0;
    }
    if (WindowOpen()) {
        bot.planValid = false;
        return TapDecide();
    }
    if (Settling() || !FieldInPlay()) return 0;
    // A switch is gone from the map once it has been touched.
    const bool switchUsed = c.target.kind == TargetKind::Switch && switches[c.target.slot].present != 1;
    SearchTarget target;
    if (switchUsed || !Resolve(c.target, target)) {
        Next();
        return 0;
    }
    if (TargetReached(target)) {
        // A point is for using: the player lets go and must come to rest on it. If it slides
        // off, the walk goes on.
        const bool atRest = player.vx == 0.0 && !player.airborne;
        if (c.target.kind != TargetKind::Point || atRest) {
            Next();
            return 0;
        }
        bot.planValid = false;
        return 0;
    }
    if (Elapsed() > kGoBudget) {
        Fail("the target was not reached in time");
        return 0;
    }
    const int dodge = SafeDodge();
    if (dodge != 0) {
        bot.planValid = false;
        return dodge;
    }
    const int fight = Engage();
    if (fight != 0) return fight == kStandStill ? 0 : fight;
    const int fetch = PickupDetour();
    if (fetch >= 0) return fetch | ShotKeys();
    const int keys = WalkTo(target);
    return keys | ShotKeys();
}

int DoKeys(const Command& c) {
    if (Elapsed() < c.frames) return c.keys;
    Next();
    return 0;
}

int DoWait(const Command& c) {
    if (Elapsed() >= c.frames) Next();
    return 0;
}

int DoTalk() {
    if (WindowOpen()) return TapDecide();
    if (Elapsed() > 2) Next();
    return 0;
}

// Up on the event point; if nothing came of it (no window, no other screen or map, the player
// where it stood, no life or magic back), pressed again a little later.
int DoUse() {
    const int64_t t = Elapsed();
    if (t == 0) {
        bot.useX = player.x;
        bot.useY = player.y;
        bot.useLife = progress.lifePoints;
        bot.useMap = mapName.Text();
        ++bot.usePresses;
        return kBitUp;
    }
    const bool happened = WindowOpen() || scene != kSceneField || mapName.Text() != bot.useMap ||
                          player.x != bot.useX || player.y != bot.useY || progress.lifePoints != bot.useLife;
    if (happened || bot.usePresses >= kUsePresses) {
        bot.usePresses = 0;
        Next();
        return 0;
    }
    if (t >= kUseWait) bot.commandStart = bot.frame + 1;
    return 0;
}

// A question opens its window first, then takes the cursor's move (from いいえ to はい, a glide
// of eight frames), then decide.
int DoYes() {
    const int64_t t = Elapsed();
    if (t == kQuestionOpen) return kBitUp;
    if (t == kQuestionOpen + kQuestionGlide) return kBitZ;
    if (t > kQuestionOpen + kQuestionGlide) Next();
    return 0;
}

// In a shop: the cursor to the goods (a press at a time, each glide let finish), decide, yes to
// the question, decide to close the notice of the sale (or of its refusal).
int DoBuy(const Command& c) {
    if (scene != kSceneShop) {
        if (Elapsed() > kWaitBudget) Fail("not in a shop");
        return 0;
    }
    if (Elapsed() < kScreenSettle) return 0;
    if (Elapsed() > kWaitBudget) {
        Fail("the purchase did not end");
        return 0;
    }
    if (bot.buyDecided == 0) {
        if (shopCursor.moving) return 0;
        if (shopCursor.index != c.entry) {
            if (bot.frame % kCursorPressEvery != 0) return 0;
            return shopCursor.index < c.entry ? kBitDown : kBitUp;
        }
        bot.buyDecided = bot.frame;
        return kBitZ;
    }
    // Decide opens the question (its own look: cursor to はい, decide), then the notice of the sale
    // or of its refusal (decide); the purchase is over when neither is open.
    if (windowStyle == kWindowSmallOther) {
        if (bot.questionSeen == 0) bot.questionSeen = bot.frame;
        const int64_t t = bot.frame - bot.questionSeen;
        if (t == kWindowOpening) return kBitUp;
        return t == kWindowOpening + kQuestionGlide ? kBitZ : 0;
    }
    if (windowStyle == kWindowSmall && bot.questionSeen != 0) {
        bot.noticeSeen = true;
        return TapDecide();
    }
    if (bot.noticeSeen && windowStyle == kNoWindow) {
        bot.buyDecided = 0;
        bot.questionSeen = 0;
        bot.noticeSeen = false;
        Next();
    }
    return 0;
}

int DoLeave() {
    if (scene == kSceneField && Elapsed() > 0) {
        Next();
        return 0;
    }
    if (Elapsed() > kWaitBudget) Fail("could not leave");
    return Elapsed() == kScreenSettle ? kBitX : 0;
}

int DoMap(const Command& c) {
    if (mapName.Text() == c.name && scene == kSceneField) {
        Next();
        return 0;
    }
    if (Elapsed() > kWaitBudget) Fail("the map did not come");
    return WindowOpen() ? TapDecide() : 0;
}

int DoScene(const Command& c) {
    if (scene == c.scene) {
        Next();
        return 0;
    }
    if (Elapsed() > kWaitBudget) Fail("the scene did not come");
    return WindowOpen() ? TapDecide() : 0;
}

const Enemy* Boss() {
    for (const Enemy& e : enemies) {
        if (e.hitPoints > 0 && e.bossFlag >= 0) return &e;
    }
    return nullptr;
}

// Stand at the spot, face the boss, shoot; back to the spot when knocked away.
// Whether a level shot from standing at this spot (as `go point` has it) meets the boss's body
// where it is now: across the shot's height, its far side past the shot's start, in reach.
bool SpotReaches(int column, int row, const Enemy& boss) {
    const int cx = column * kTileSize;
    const int shotY = row * kTileSize + kStandingShotY;
    if (shotY < boss.y + boss.bodyTop || shotY > boss.y + boss.bodyBottom) return false;
    const int side = boss.x + boss.width / 2 >= cx ? 1 : -1;
    const int start = cx + side * kShotStart;
    const int nearEdge = side > 0 ? boss.x + boss.bodyLeft : boss.x + boss.bodyRight;
    const int farEdge = side > 0 ? boss.x + boss.bodyRight : boss.x + boss.bodyLeft;
    if ((farEdge - start) * side < 0) return false;
    const int gap = std::max(0, (nearEdge - start) * side);
    return gap <= Reach(player.shotKind);
}

// The spot to fight from: the one in use while it reaches the boss, else the first that does,
// else the one in use.
void ChooseSpot(const Command& c, const Enemy& boss) {
    if (SpotReaches(c.spotColumns[bot.fightSpot], c.spotRows[bot.fightSpot], boss)) return;
    for (int i = 0; i < c.spots; ++i) {
        if (!SpotReaches(c.spotColumns[i], c.spotRows[i], boss)) continue;
        bot.fightSpot = i;
        bot.fightColumn = c.spotColumns[i];
        bot.planValid = false;
        return;
    }
}

// Whether a shot aimed up (climbing as fast as it goes forward) meets the body ahead within
// the part of its flight that reliably climbs.
bool AimedShotMeets(const Enemy& e, int side) {
    const int px = player.x + kSpriteHalf;
    const int nearDistance = side > 0 ? e.x + e.bodyLeft - px : px - (e.x + e.bodyRight);
    const int farDistance = side > 0 ? e.x + e.bodyRight - px : px - (e.x + e.bodyLeft);
    const int from = std::max(0, nearDistance);
    const int to = std::min(farDistance, ShotReach(player.shotKind) * kAimedReach / kAimedReachDivisor);
    // At distance d the shot is at about the shot's height less d.
    const int shotY = player.y + kStandingShotY;
    const int lowest = shotY - (e.y + e.bodyBottom);
    const int highest = shotY - (e.y + e.bodyTop);
    return std::max(from, lowest) <= std::min(to, highest);
}

// The life potion in a boss fight: the field menu, the cursor down to the potion, decide, yes to
// the question, cancel back to the field. -1 when no potion is wanted or the drink is done.
int PotionKeys() {
    constexpr int kLowShare = 3;   // drunk below a third of the life bar
    constexpr int kFirstMove = 20, kMoveEvery = 14, kMoves = 3;
    constexpr int kDecideAt = kFirstMove + kMoves * kMoveEvery;
    constexpr int kYesAt = kDecideAt + kQuestionOpen;
    constexpr int kConfirmAt = kYesAt + kQuestionGlide;
    constexpr int kCloseAt = kConfirmAt + kWindowOpening;
    if (bot.potionStart < 0) {
        const bool wanted = progress.eventItems[kItemLifePotion] == 1 && progress.lifePoints * kLowShare < progress.maxLifePoints;
        if (!wanted || !FieldInPlay() || player.airborne) return -1;
        bot.potionStart = bot.frame;
        bot.statusSince = -1;
        return kBitQ;
    }
    if (scene == kSceneStatus && bot.statusSince < 0) bot.statusSince = bot.frame;
    if (bot.statusSince < 0) {
        // The menu did not open (a fade, a window): try again later.
        if (bot.frame - bot.potionStart > kWaitBudget) bot.potionStart = -1;
        return 0;
    }
    if (scene != kSceneStatus) {
        bot.potionStart = -1;
        bot.planValid = false;
        return -1;
    }
    const int64_t s = bot.frame - bot.statusSince;
    for (int i = 0; i < kMoves; ++i) {
        if (s == kFirstMove + i * kMoveEvery) return kBitDown;
    }
    if (s == kDecideAt || s == kConfirmAt) return kBitZ;
    if (s == kYesAt) return kBitUp;
    if (s >= kCloseAt && s % 2 == 0) return kBitX;
    return 0;
}

// The keys that shoot the boss when a shot from here meets it (level or aimed up), else none.
int ShootBoss(const Enemy& boss, int want) {
    const bool aimUp = player.y + kSpriteHalf - (boss.y + boss.height / 2) > kAimUpAbove;
    const bool level = !aimUp && Crosses(boss, kStandingShotY) && ShotGap(boss, want) >= 0 &&
                       ShotGap(boss, want) <= Reach(player.shotKind);
    const bool inReach = level || (aimUp && AimedShotMeets(boss, want));
    int keys = aimUp ? kBitS : 0;
    if (inReach && bot.frame % 2 == 0) keys |= kBitX;
    return keys;
}

// What every boss fight does first: drink the potion when low, close windows, end with the
// boss's fall, give up after the budget, wait out fades. The boss when the fight goes on this
// frame; else null, with the keys of this frame in `keys`.
const Enemy* BossInPlay(int& keys) {
    keys = PotionKeys();
    if (keys >= 0) return nullptr;
    keys = 0;
    if (WindowOpen()) {
        keys = TapDecide();
        return nullptr;
    }
    const Enemy* boss = Boss();
    if (!boss) {
        if (bossDefeatTimer == 0 && Elapsed() > 1) Next();
        return nullptr;
    }
    if (Elapsed() > kFightBudget) {
        Fail("the boss still stands");
        return nullptr;
    }
    if (Settling() || scene != kSceneField) return nullptr;
    return boss;
}

// Stand at a spot, face the boss, shoot, and (with `dodge`) dodge what it fires; back to the spot
// when knocked away.
int FightKeys(const Command& c, const Enemy& boss, bool dodge) {
    if (bot.fightColumn < 0) {
        bot.fightSpot = 0;
        bot.fightColumn = c.column;
    }
    // A boss that drifts far out of sight stops where it is, as every enemy does: go after it,
    // and stand where it comes back into play.
    if (OutOfPlay(boss)) {
        bot.planValid = false;
        bot.fightColumn = (player.x + kSpriteHalf) / kTileSize;
        return boss.x > player.x ? kBitRight : kBitLeft;
    }
    if (c.spots > 1) ChooseSpot(c, boss);
    const int spotRow = c.spotRows[bot.fightSpot];
    const SearchTarget spot{TargetKind::Point, bot.fightColumn, spotRow};
    const bool away = std::abs(player.x + kSpriteHalf - bot.fightColumn * kTileSize) > kFightSlack ||
                      (!player.airborne && player.y != spotRow * kTileSize);
    // On the way back to the spot, a jump is finished before the bot looks again.
    if ((away || (player.airborne && bot.planValid)) && !TargetReached(spot)) return WalkTo(spot);
    bot.planValid = false;
    const int px = player.x + kSpriteHalf;
    const int bx = boss.x + boss.width / 2;
    const int want = bx >= px ? 1 : -1;
    const int dodged = dodge ? DodgeKeys() : 0;
    if (dodged != 0) return dodged;
    if (player.facing != want) return want > 0 ? kBitRight : kBitLeft;
    const int change = ShotChangeFor(boss);
    if (change != 0 || (!Hurtable(boss) && Harmable(boss))) return change;
    // Magic is spent only when a shot can meet the boss: its body across a level shot in reach,
    // or near enough ahead for a shot aimed up (which climbs as it goes forward).
    return ShootBoss(boss, want);
}

int DoFight(const Command& c) {
    int keys = 0;
    const Enemy* boss = BossInPlay(keys);
    return boss ? FightKeys(c, *boss, true) : keys;
}

// The duel's plans: 0 is the fight as usual (without its dodge); the others are a first move for
// a few frames, a second move for some more, and then either the fight as usual or standing
// where the moves ended, facing the boss and shooting.
enum DuelMove { kStay, kGoLeft, kGoRight, kDuck, kHop, kHopLeft, kHopRight, kDuelMoves };
constexpr int kLastPhases = 2;   // the fight as usual, or stay
constexpr int kDuelPlans = 1 + kDuelMoves * kDuelMoves * kLastPhases;
constexpr int kFirstMoveFrames = 8;
constexpr int kSecondMoveFrames = 16;
// Long enough to see a volley fired now reach the player from across the hall.
constexpr int kDuelHorizon = 72;
// A plan is kept so many frames before the bot looks again: longer while the usual fight is safe.
constexpr int kSafeFrames = 8;
constexpr int kDangerFrames = 4;
// Life outweighs everything; of plans that lose none, the one that hurts the boss most, near
// its spot.
constexpr int kLifeWeight = 100;
constexpr int kGameOverWeight = 100000;
constexpr int kDistanceDivisor = 4;

int MoveKeys(int move, const Enemy& boss) {
    const int want = boss.x + boss.width / 2 >= player.x + kSpriteHalf ? 1 : -1;
    const int shoot = player.facing == want && ShotChangeFor(boss) == 0 ? ShootBoss(boss, want) : 0;
    switch (move) {
    case kGoLeft: return kBitLeft | (want < 0 ? shoot : 0);
    case kGoRight: return kBitRight | (want > 0 ? shoot : 0);
    case kDuck: return kBitDown | (shoot & kBitX);
    case kHop: return kBitZ | shoot;
    case kHopLeft: return kBitZ | kBitLeft | (want < 0 ? shoot : 0);
    case kHopRight: return kBitZ | kBitRight | (want > 0 ? shoot : 0);
    default: return player.facing == want ? shoot : (want > 0 ? kBitRight : kBitLeft);
    }
}

int DuelPlanKeys(int plan, int step) {
    const Enemy* boss = Boss();
    if (!boss) return 0;
    if (plan == 0) return FightKeys(Current(), *boss, false);
    const int moves = plan - 1;
    const int first = moves / (kDuelMoves * kLastPhases);
    const int second = moves / kLastPhases % kDuelMoves;
    const bool stay = moves % kLastPhases == 1;
    if (step < kFirstMoveFrames) return MoveKeys(first, *boss);
    if (step < kFirstMoveFrames + kSecondMoveFrames) return MoveKeys(second, *boss);
    return stay ? MoveKeys(kStay, *boss) : FightKeys(Current(), *boss, false);
}

int DuelScore(const Outlook& o, int bossHitPoints, int spotX, int spotY) {
    const int damage = bossHitPoints - o.bossHitPoints;
    const int distance = std::abs(o.x + kSpriteHalf - spotX) + std::abs(o.y - spotY);
    return o.lifeLost * kLifeWeight + o.gameOver * kGameOverWeight - damage + distance / kDistanceDivisor;
}

// The plan of least score; with BOT_DEBUG, a plan that still loses life is logged.
int BestDuelPlan(const Command& c, const std::vector<Outlook>& seen) {
    const int bossHitPoints = BossHitPoints();
    const int spotX = bot.fightColumn * kTileSize;
    const int spotY = c.spotRows[bot.fightSpot] * kTileSize;
    int best = 0;
    int bestScore = DuelScore(seen[0], bossHitPoints, spotX, spotY);
    for (int plan = 1; plan < kDuelPlans; ++plan) {
        const int score = DuelScore(seen[static_cast<size_t>(plan)], bossHitPoints, spotX, spotY);
        if (score < bestScore) {
            bestScore = score;
            best = plan;
        }
    }
    if (std::getenv("BOT_DEBUG") && seen[static_cast<size_t>(best)].lifeLost > 0) {
        int safe = 0;
        for (const Outlook& o : seen) safe += o.lifeLost == 0 ? 1 : 0;
        std::fprintf(stderr, "    duel at %lld: the best plan %d loses %d LP (%d safe) x %d y %d\n",
                     static_cast<long long>(bot.frame), best, seen[static_cast<size_t>(best)].lifeLost, safe, player.x,
                     player.y);
    }
    return best;
}

// Fight as usual while the next frames played that way cost no life; otherwise play every plan
// ahead and follow the best for a few frames.
int DoDuel(const Command& c) {
    int keys = 0;
    const Enemy* boss = BossInPlay(keys);
    if (!boss) {
        bot.duelPlan = -1;
        return keys;
    }
    if (bot.duelPlan >= 0 && bot.frame < bot.duelUntil) return DuelPlanKeys(bot.duelPlan, static_cast<int>(bot.frame - bot.duelStart));
    // The first time, the usual fight chooses its spot and plans the way there, so that every
    // copy sets out with that plan.
    if (bot.fightColumn < 0) FightKeys(c, *boss, false);
    std::vector<Outlook> seen;
    if (!Foresee(bot.frame, 1, kDuelHorizon, DuelPlanKeys, seen)) {
        Fail("a copy of the game looking ahead failed");
        return 0;
    }
    if (ForesightKeys(bot.frame, keys)) return keys;
    int best = 0;
    const bool danger = seen[0].lifeLost > 0 || seen[0].gameOver;
    if (danger) {
        if (!Foresee(bot.frame, kDuelPlans, kDuelHorizon, DuelPlanKeys, seen)) {
            Fail("a copy of the game looking ahead failed");
            return 0;
        }
        if (ForesightKeys(bot.frame, keys)) return keys;
        best = BestDuelPlan(c, seen);
    }
    bot.duelPlan = best;
    bot.duelStart = bot.frame;
    bot.duelUntil = bot.frame + (danger ? kDangerFrames : kSafeFrames);
    return DuelPlanKeys(best, 0);
}

// Run to and fro along the floor, shooting on the runs at the boss: what it aims at the player
// lands where the player was.
int DoStrafe(const Command& c) {
    int keys = 0;
    const Enemy* boss = BossInPlay(keys);
    if (!boss) return keys;
    const int left = c.spotColumns[0] * kTileSize;
    const int right = c.spotColumns[1] * kTileSize;
    const int px = player.x + kSpriteHalf;
    // Off the floor (just dropped in, or knocked up onto something): back to its near end first.
    if (!player.airborne && player.y != c.row * kTileSize) {
        const int column = px < (left + right) / 2 ? c.spotColumns[0] : c.spotColumns[1];
        return WalkTo(SearchTarget{TargetKind::Point, column, c.row});
    }
    bot.planValid = false;
    if (bot.strafeDir == 0) bot.strafeDir = boss->x + boss->width / 2 >= px ? 1 : -1;
    if (px <= left) bot.strafeDir = 1;
    if (px >= right) bot.strafeDir = -1;
    // Never into the boss's body when it comes down to the floor: turn before it, or out from
    // under it.
    constexpr int kBodyTop = 8, kBodyBottom = 56, kTurnGap = 56;
    const bool low = boss->y + boss->bodyBottom > player.y + kBodyTop && boss->y + boss->bodyTop < player.y + kBodyBottom;
    if (low) {
        const int ahead = bot.strafeDir > 0 ? boss->x + boss->bodyLeft - px : px - (boss->x + boss->bodyRight);
        const int middle = boss->x + (boss->bodyLeft + boss->bodyRight) / 2;
        if (ahead < 0 && std::abs(middle - px) < (boss->bodyRight - boss->bodyLeft) / 2) {
            bot.strafeDir = px < middle ? -1 : 1;
        } else if (ahead >= 0 && ahead < kTurnGap) {
            bot.strafeDir = -bot.strafeDir;
        }
    }
    // What comes from the side is jumped; what falls on the way ahead is run away from.
    const int dodge = DodgeKeys();
    if (dodge == kBitLeft && bot.strafeDir > 0 && px > left) bot.strafeDir = -1;
    if (dodge == kBitRight && bot.strafeDir < 0 && px < right) bot.strafeDir = 1;
    keys = bot.strafeDir > 0 ? kBitRight : kBitLeft;
    if (dodge == kBitZ) keys |= kBitZ;
    const int want = boss->x + boss->width / 2 >= px ? 1 : -1;
    if (want == player.facing) {
        const int change = ShotChangeFor(*boss);
        keys |= change != 0 ? change : ShootBoss(*boss, want);
    }
    return keys;
}

int DoShot(const Command& c) {
    if (player.shotKind == c.entry || progress.shotLevels[c.entry] == 0) {
        Next();
        return 0;
    }
    if (Settling() || !FieldInPlay()) return 0;
    return bot.frame % 2 == 0 ? kBitC | kShotChangeDirection[c.entry] : 0;
}

int Decide(const Command& c) {
    switch (c.kind) {
    case CommandKind::Start: return DoStart();
    case CommandKind::Go: return DoGo(c);
    case CommandKind::Use: return DoUse();
    case CommandKind::Keys: return DoKeys(c);
    case CommandKind::Wait: return DoWait(c);
    case CommandKind::Talk: return DoTalk();
    case CommandKind::Yes: return DoYes();
    case CommandKind::Buy: return DoBuy(c);
    case CommandKind::Leave: return DoLeave();
    case CommandKind::Map: return DoMap(c);
    case CommandKind::Scene: return DoScene(c);
    case CommandKind::Shot: return DoShot(c);
    case CommandKind::Fight: return DoFight(c);
    case CommandKind::Duel: return DoDuel(c);
    case CommandKind::Strafe: return DoStrafe(c);
    case CommandKind::End: return 0;
    }
    return 0;
}

// The earlier run's keys for this frame; false once they are all pressed (the bot then goes on
// from the command it was told to).
bool PrefixKeys(int64_t frame, int& keys) {
    if (bot.prefix.empty()) return false;
    // The earlier run closed the game the frame after its last line.
    if (frame > bot.prefix.back().frame) {
        bot.prefix.clear();
        bot.current = bot.resumeAt;
        bot.commandStart = frame;
        bot.commandMap = mapName.Text();
        std::fprintf(stderr, "playthrough: resumed at frame %lld map %s LP %d\n", static_cast<long long>(frame),
                     mapName.Text(), progress.lifePoints);
        return false;
    }
    while (bot.prefixPos < bot.prefix.size() && bot.prefix[bot.prefixPos].frame <= frame) {
        bot.prefixKeys = bot.prefix[bot.prefixPos++].keys;
    }
    keys = bot.prefixKeys;
    return true;
}

}  // namespace

void StartBot(const std::vector<Command>& commands, const std::vector<KeyStep>& prefix, size_t resumeAt) {
    bot = BotState{};
    bot.commands = commands;
    bot.prefix = prefix;
    bot.resumeAt = resumeAt;
}

// What most likely hurt the player, for the log: the enemy whose body touches it, spikes under
// its feet, or else a bullet (a bullet that hits is gone by the next frame).
const char* HurtCause() {
    for (const Enemy& e : enemies) {
        if (e.hitPoints > 0 && TouchesPlayer(e)) return e.bossFlag >= 0 ? "the boss" : e.flies ? "a flier" : "a walker";
    }
    return OnSpikes() ? "spikes" : "a bullet";
}

// With BOT_DEBUG set, each hit also lists the bot's state and the enemies near.
void LogNearEnemies() {
    constexpr int kLogRange = 400;
    std::fprintf(stderr, "    engaged %d mp %.0f air %d facing %d shot %d\n", bot.engaged, progress.magicPoints, player.airborne,
                 player.facing, player.shotKind);
    for (const Enemy& e : enemies) {
        if (e.hitPoints <= 0) continue;
        const int dx = e.x + e.width / 2 - (player.x + kSpriteHalf);
        const int dy = e.y + e.height / 2 - (player.y + kSpriteHalf);
        if (std::abs(dx) > kLogRange) continue;
        std::fprintf(stderr, "    enemy dx %d dy %d hp %d move %d in line %d/%d flies %d touches %d\n", dx, dy, e.hitPoints,
                     e.moveKind, Crosses(e, kStandingShotY), Crosses(e, kCrouchingShotY), e.flies, TouchesPlayer(e));
    }
}

int BotKeys(int64_t frame, bool& close) {
    bot.frame = frame;
    int foreseen = 0;
    if (ForesightKeys(frame, foreseen)) return foreseen;
    int replayed = 0;
    if (PrefixKeys(frame, replayed)) {
        bot.lastLife = progress.lifePoints;
        return replayed;
    }
    if (gameOver && !bot.failed && bot.current < bot.commands.size()) Fail("game over");
    if (bot.failed || bot.current >= bot.commands.size()) {
        close = true;
        return 0;
    }
    if (Current().kind == CommandKind::End) {
        bot.finished = true;
        close = true;
        return 0;
    }
    // Every hit in the log: where the walkthrough costs life is where it needs care.
    if (progress.lifePoints < bot.lastLife && scene == kSceneField) {
        std::fprintf(stderr, "  lost %d LP at frame %lld, %s x %d y %d (%s)\n", bot.lastLife - progress.lifePoints,
                     static_cast<long long>(frame), mapName.Text(), player.x, player.y, HurtCause());
        if (std::getenv("BOT_DEBUG")) LogNearEnemies();
    }
    if (progress.lifePoints < bot.lastLife) bot.lastHurt = frame;
    bot.lastLife = progress.lifePoints;
    const int keys = Decide(Current());
    if (bot.failed) close = true;
    return keys;
}

bool BotSucceeded() { return bot.finished && !bot.failed; }
std::string BotFailure() { return bot.failed ? bot.failure : "the walkthrough has no 'end'"; }
int BotSearches() { return bot.totalSearches; }
