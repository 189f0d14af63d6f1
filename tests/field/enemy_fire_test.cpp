// Enemy fire and bullets: where volleys leave, fans and bursts, the aim modes with their rolls,
// the dropped enemy, and what a bullet meets in flight.
#include "field_fixture.h"

#include <cmath>
#include <string>

#include "core/core_state.h"
#include "field/effects.h"
#include "field/enemies.h"
#include "field/enemy_fire.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

// Drives EnemyFire, HitByEnemyBullet and UpdateEnemyBullets directly on hand-built maps, running
// whole field frames only where flight over time is checked. Each test builds a map with FloorMap
// or BuildMap. It then puts one enemy from a template into slot 0 with Place or ReadyToFire, or a
// bare bullet into the pool with AddBullet. After calling the function under test it reads back
// the bullet pool, the effect pool, the enemy and the player's progress. Random rolls are checked
// by seeding, drawing the expected values in the order the code uses them, and seeding again
// before the call, so the call must consume exactly that sequence.
constexpr const char* kEmpty = "";
// A full row of solid cells across the 100-column map, used for the floor rows.
constexpr const char* kFloor = "####################################################################################################";
// Fan steps are built from this float value, not the double pi; at a tolerance of 1e-12 only it
// matches the spacing EnemyFire produces.
constexpr double kSinglePi = 3.1415927410125732;   // pi as a float

// A 64 x 64 flyer that stands still and fires one bullet to the front every 50 frames.
EnemyTemplate Gunner() {
    // Value-initialised, so every field not set below starts at zero: a zero muzzle means the
    // body's front edge, zero aim means straight ahead, and a zero fan count still fires one
    // bullet.
    EnemyTemplate t{};
    t.width = 64;
    t.height = 64;
    // The body box lies 12 pixels inside the 64-pixel frame on every side; the front-edge firing
    // points are measured from bodyLeft and bodyRight.
    t.bodyLeft = 12;
    t.bodyTop = 12;
    t.bodyRight = 52;
    t.bodyBottom = 52;
    t.scale = 1;
    t.moveKind = 15;
    t.volleyShots = 1;
    // With both at 50, a fresh enemy's first shot comes on the 50th call of EnemyFire.
    t.fireInterval = 50;
    t.fireWait = 50;
    t.bulletSpeed = 2.0;
    t.hitPoints = 50;
    t.maxHitPoints = 50;
    t.touchDamage = 10;
    t.bulletDamage = 12;
    t.flies = 1;
    t.passesWalls = 1;
    t.bossFlag = -1;
    t.weakness = -1;
    return t;
}

// Rows 13 and 14 are solid across all 100 columns and every row above is empty; the spawn timer
// and spawned count are zeroed so the drop test counts spawns from nothing.
void FloorMap(int playerX) {
    BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                   kEmpty, kFloor, kFloor});
    EmptyMapObjects();
    spawnTimer = 0;
    spawnedCount = 0;
    // At y 352 the player's centre is at y 384, which the aimed test relies on.
    PlacePlayer(playerX, 352);
}

// Sets x, y, fx and fy before InitEnemy(slot, 0) and raises enemyCount by hand, since nothing here
// goes through the spawner; spawned 0 keeps it out of the randomly spawned.
Enemy& Place(int slot, const EnemyTemplate& t, int x, int y) {
    enemyCatalogue[0] = t;
    Enemy& e = enemies[slot];
    e.x = x;
    e.y = y;
    e.fx = x;
    e.fy = y;
    e.spawned = 0;
    InitEnemy(slot, 0);
    ++enemyCount;
    return e;
}

// The enemy in slot 0 fires at once on the next call.
Enemy& ReadyToFire(const EnemyTemplate& t, int x, int y) {
    Enemy& e = Place(0, t, x, y);
    // fireTimer counts up once per call and fires on reaching fireWait, so starting one short
    // makes the very next call fire.
    e.fireTimer = e.fireWait - 1;
    return e;
}

class EnemyFireTest : public FieldTest {};

TEST_F(EnemyFireTest, BulletsLeaveFromTheMuzzleOrTheBodysFront) {
    struct Case {
        const char* what;
        int muzzleX, muzzleY, scale;
        int playerX;
        int x, y;         // where the bullet starts, from the enemy's (300, 100)
    };
    // Offsets carry the 12 that centres the 24-pixel bullet. Without a muzzle: 2 x scale inside
    // bodyRight facing right, or 2 x scale inside bodyLeft and one bullet width back facing left,
    // 20 below bodyTop. With a muzzle: muzzleX x scale from the centre column 32, mirrored facing
    // left, and muzzleY x scale down. The player at 900 or 10 sets the facing.
    const Case cases[] = {
        {"front edge, facing right", 0, 0, 1, 900, 52 - 2, 12 + 20 - 12},
        {"front edge, facing left", 0, 0, 1, 10, 12 + 2 - 24, 12 + 20 - 12},
        {"front edge of a doubled body", 0, 0, 2, 900, 52 - 4, 12 + 20 - 12},
        {"muzzle, facing right", 1, 15, 1, 900, 1 + 32, 15 - 12},
        {"muzzle, facing left", 1, 15, 1, 10, -1 + 32 - 24, 15 - 12},
        {"muzzle of a tripled enemy", 1, 32, 3, 900, 3 + 32, 96 - 12},
    };
    for (const Case& c : cases) {
        FloorMap(c.playerX);
        EnemyTemplate t = Gunner();
        t.muzzleX = c.muzzleX;
        t.muzzleY = c.muzzleY;
        t.scale = c.scale;
        ReadyToFire(t, 300, 100);
        EnemyFire(0);
        // Each case expects exactly one bullet, so the rebuild in FloorMap must leave the bullet
        // pool empty.
        ASSERT_EQ(bulletCount, 1) << c.what;
        EXPECT_DOUBLE_EQ(enemyBullets[0].x, 300 + c.x) << c.what;
        EXPECT_DOUBLE_EQ(enemyBullets[0].y, 100 + c.y) << c.what;
    }
}

TEST_F(EnemyFireTest, AFanSpreadsItsBulletsEvenlyAroundTheAim) {
    struct Case {
        int playerX;
        int fanCount, fanDivisor;
        double aim;
    };
    // The aim is 0 with the player to the right at 900 and pi, atan2(0, -1), with the player to
    // the left at 10; divisors 8 and 20 give steps of pi/8 and pi/20.
    const Case cases[] = {{900, 5, 8, 0.0}, {10, 5, 8, std::atan2(0.0, -1.0)}, {900, 3, 20, 0.0}, {900, 7, 8, 0.0}};
    for (const Case& c : cases) {
        FloorMap(c.playerX);
        EnemyTemplate t = Gunner();
        t.fanCount = c.fanCount;
        t.fanDivisor = c.fanDivisor;
        t.bulletSpeed = 3.0;
        t.bulletSize = 2;
        t.bulletKind = 1;
        ReadyToFire(t, 300, 100);
        EnemyFire(0);
        ASSERT_EQ(bulletCount, c.fanCount);
        const double step = kSinglePi / c.fanDivisor;
        for (int i = 0; i < c.fanCount; ++i) {
            const EnemyBullet& b = enemyBullets[i];
            // Integer division centres odd fans: 5 bullets take offsets -2 to 2 steps, so bullet 2
            // flies along the aim; 7 take -3 to 3.
            const double angle = c.aim + (i - c.fanCount / 2) * step;
            const std::string where = "fan of " + std::to_string(c.fanCount) + " bullet " + std::to_string(i);
            EXPECT_NEAR(b.angle, angle, 1e-12) << where;
            EXPECT_NEAR(b.vx, 3.0 * std::cos(angle), 1e-12) << where;
            EXPECT_NEAR(b.vy, 3.0 * std::sin(angle), 1e-12) << where;
            // kind is 3 x bulletSize, here 2 x 3 = 6, the size class the hit code reads back; look
            // is taken from bulletKind.
            EXPECT_EQ(b.kind, 6) << where;
            EXPECT_EQ(b.look, 1) << where;
            EXPECT_EQ(b.damage, 12) << where;
            // A fresh bullet gets 255 frames of life, counted down by UpdateEnemyBullets.
            EXPECT_EQ(b.life, 255) << where;
            EXPECT_EQ(b.live, 1) << where;
        }
    }
}

TEST_F(EnemyFireTest, AimedBulletsHeadForThePlayersCentre) {
    FloorMap(600);
    EnemyTemplate t = Gunner();
    t.aimMode = 1;
    ReadyToFire(t, 300, 100);
    EnemyFire(0);
    ASSERT_EQ(bulletCount, 1);
    // The bullet starts at (350, 120); the player's centre is (632, 384).
    EXPECT_NEAR(enemyBullets[0].angle, std::atan2(384.0 - 120.0, 632.0 - 350.0), 1e-12);
}

// Frames on which the enemy fired, over `frames` frames.
std::string FiringFrames(int frames) {
    std::string fired;
    for (int frame = 1; frame <= frames; ++frame) {
        // A call counts as a firing frame when the bullet count grew; bullets are never moved or
        // retired here, so they pile up over the run.
        const int before = bulletCount;
        EnemyFire(0);
        if (bulletCount != before) fired += std::to_string(frame) + " ";
    }
    return fired;
}

TEST_F(EnemyFireTest, VolleysComeEightFramesApartThenTheIntervalPasses) {
    struct Case {
        int volleyShots;
        const char* frames;
    };
    // Shots of one volley are 8 apart, and the full 50 runs from the last shot: with 3 shots, 50,
    // 58, 66, then 66 + 50 = 116; with 2, 58 + 50 = 108.
    const Case cases[] = {
        {1, "50 100 150 "},
        {3, "50 58 66 116 124 132 "},
        {2, "50 58 108 116 166 "},
    };
    for (const Case& c : cases) {
        FloorMap(900);
        EnemyTemplate t = Gunner();
        t.volleyShots = c.volleyShots;
        // Place, not ReadyToFire, so the timer starts at zero and the first shot falls on call 50.
        Place(0, t, 300, 100);
        EXPECT_EQ(FiringFrames(170), c.frames) << c.volleyShots << " shots";
    }
}

TEST_F(EnemyFireTest, NoVolleyWithoutShots) {
    FloorMap(900);
    EnemyTemplate t = Gunner();
    t.volleyShots = 0;
    Enemy& e = Place(0, t, 300, 100);
    EXPECT_EQ(FiringFrames(200), "");
    // With no shots the timer does not even count: it is still 0 after 200 calls.
    EXPECT_EQ(e.fireTimer, 0);
}

// A volley that finds the pool full ends at once: no sound, no new wait, and the next frame tries
// again.
TEST_F(EnemyFireTest, AFullBulletPoolPutsTheVolleyOff) {
    FloorMap(900);
    EnemyTemplate t = Gunner();
    t.volleyShots = 3;
    t.fanCount = 3;
    t.fanDivisor = 8;
    Enemy& e = ReadyToFire(t, 300, 100);
    // Leaves exactly two free slots, so the fan of three places two bullets and fails on the
    // third.
    for (int slot = 0; slot < kBulletSlots - 2; ++slot) enemyBullets[slot].live = 1;
    bulletCount = kBulletSlots - 2;
    EnemyFire(0);
    // The two bullets that fitted stay in the pool although the volley was put off.
    EXPECT_EQ(bulletCount, kBulletSlots);
    EXPECT_EQ(e.fireTimer, 50);
    EXPECT_EQ(e.fireWait, 50);
    EXPECT_EQ(e.volleyCount, 0);
    for (int slot = 0; slot < kBulletSlots; ++slot) enemyBullets[slot].live = 0;
    bulletCount = 0;
    EnemyFire(0);
    // With room again the whole fan fires, the timer restarts, the 8-frame wait to the next shot
    // is set and one shot is counted.
    EXPECT_EQ(bulletCount, 3);
    EXPECT_EQ(e.fireTimer, 0);
    EXPECT_EQ(e.fireWait, 8);
    EXPECT_EQ(e.volleyCount, 1);
}

// The rolls of one volley, in order: aim near the player rolls its y, then its x; a random look
// is rolled once for the whole fan.
TEST_F(EnemyFireTest, AVolleyRollsInOrder) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        FloorMap(600);
        EnemyTemplate t = Gunner();
        t.aimMode = 2;
        t.fanCount = 3;
        t.fanDivisor = 8;
        t.bulletKind = 4;
        ReadyToFire(t, 300, 100);
        // The expected rolls match only if EnemyFire draws nothing before the aim's y roll.
        SeedRandom(seed);
        const int dy = Random(128);
        const int dx = Random(128);
        const int look = Random(3);
        SeedRandom(seed);
        EnemyFire(0);
        ASSERT_EQ(bulletCount, 3);
        // From (350, 120) towards (600 - 32 + dx, 352 - 32 + dy).
        const double aim = std::atan2(352 - 32 + dy - 120.0, 600 - 32 + dx - 350.0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(enemyBullets[i].angle, aim + (i - 1) * kSinglePi / 8, 1e-12) << "seed " << seed;
            EXPECT_EQ(enemyBullets[i].look, look) << "seed " << seed;
        }
    }
}

TEST_F(EnemyFireTest, RandomAimRollsItsYThenItsX) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        FloorMap(600);
        EnemyTemplate t = Gunner();
        t.aimMode = 3;
        ReadyToFire(t, 300, 100);
        SeedRandom(seed);
        const int y = Random(480);
        const int x = Random(640);
        SeedRandom(seed);
        EnemyFire(0);
        ASSERT_EQ(bulletCount, 1);
        // Aim mode 3 takes its direction from the screen centre (320, 240) to a random screen
        // point, not from the bullet's start at (350, 120).
        EXPECT_NEAR(enemyBullets[0].angle, std::atan2(y - 240.0, x - 320.0), 1e-12) << "seed " << seed;
    }
}

// Fire mode 4 fires nothing: every time its wait is over an enemy of catalogue slot 8 falls in
// over the screen, counted among the randomly spawned.
TEST_F(EnemyFireTest, FireModeFourDropsTheEnemyOfSlotEight) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        FloorMap(1000);
        EnemyTemplate shower = Gunner();
        shower.hitPoints = 9999;
        // The dropped template fires nothing, and its zero speedY shows that the fall speed comes
        // from the roll.
        shower.volleyShots = 0;
        shower.speedY = 0.0;
        enemyCatalogue[8] = shower;
        EnemyTemplate clear = Gunner();
        clear.aimMode = 4;
        clear.fireInterval = 20;
        clear.fireWait = 20;
        // The dropper sits at (1000, 1) with a 20-frame wait; the player also stands at x 1000.
        Place(0, clear, 1000, 1);
        enemyCatalogue[8] = shower;
        SeedRandom(seed);
        const int x = Random(640);
        const int fall = Random(60);
        SeedRandom(seed);
        // The 19 waiting calls fire nothing and use no rolls, so the reseed still lines up with x
        // and fall on call 20.
        EXPECT_EQ(FiringFrames(19), "");
        EnemyFire(0);
        EXPECT_EQ(bulletCount, 0);
        ASSERT_EQ(enemyCount, 2) << "seed " << seed;
        EXPECT_EQ(spawnedCount, 1);
        // Slot 1 is the first free enemy slot after the dropper.
        const Enemy& dropped = enemies[1];
        // The drop's x is 1000 - 288 plus the rolled x; its y is fixed at -159, above the screen,
        // and its fall speed is 2 plus a tenth of the second roll.
        EXPECT_EQ(dropped.x, 1000 - 288 + x) << "seed " << seed;
        EXPECT_DOUBLE_EQ(dropped.fx, 1000 - 288 + x);
        EXPECT_EQ(dropped.y, -159);
        EXPECT_NEAR(dropped.speedY, 2.0 + 0.1 * fall, 1e-12) << "seed " << seed;
        EXPECT_EQ(dropped.spawned, 1);
        EXPECT_EQ(dropped.hitPoints, 9999);
        // The dropper's timer restarts from 0 after a drop, so the next comes 20 calls later.
        EXPECT_EQ(enemies[0].fireTimer, 0);
        // The next one 20 frames later.
        for (int frame = 1; frame < 20; ++frame) EnemyFire(0);
        EXPECT_EQ(enemyCount, 2);
        EnemyFire(0);
        EXPECT_EQ(enemyCount, 3);
        EXPECT_EQ(spawnedCount, 2);
    }
}

// ---- Bullets in flight ------------------------------------------------------------------------

int AddBullet(double x, double y, int sizeClass, int damage) {
    // Builds a bullet by hand in the lowest free bullet slot, bypassing EnemyFire; kind is 3 x
    // sizeClass as EnemyFire sets it, and bulletCount is raised to match.
    const int slot = AllocSlot(kPoolBullets);
    EnemyBullet& b = enemyBullets[slot];
    // Starts from all zero: no velocity, acceleration, angle, look or animation frame.
    b = EnemyBullet{};
    b.x = x;
    b.y = y;
    b.kind = 3 * sizeClass;
    b.damage = damage;
    b.life = 255;
    b.live = 1;
    ++bulletCount;
    return slot;
}

TEST_F(EnemyFireTest, WallsStopBulletsButSizeClassesOneAndThreePassThem) {
    struct Case {
        const char* what;
        int sizeClass;
        char tile;
        int usedUp;
    };
    // Size classes 1 and 3 pass solid cells; one-way floors and empty cells stop no bullet; solid,
    // breakable and spike cells stop sizes 0 and 2.
    const Case cases[] = {
        {"size 0 into a wall", 0, '#', 1},           {"size 1 through a wall", 1, '#', 0},
        {"size 2 into a wall", 2, '#', 1},           {"size 3 through a wall", 3, '#', 0},
        {"size 0 through a one-way floor", 0, '=', 0}, {"size 0 into a breakable block", 0, 'B', 1},
        {"size 0 into spikes", 0, '^', 1},           {"size 0 in the air", 0, '.', 0},
    };
    for (const Case& c : cases) {
        // Ten empty cells, then the tested tile at column 10, which covers pixels 320 to 351 of
        // row 5 (y 160 to 191).
        const char row[] = {'.', '.', '.', '.', '.', '.', '.', '.', '.', '.', c.tile, '\0'};
        BuildMap(100, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, row});
        EmptyMapObjects();
        // The player stands far off at x 1000, out of the bullet's reach.
        PlacePlayer(1000, 352);
        // The bullet's centre (332, 172) lies in column 10 of row 5.
        const int slot = AddBullet(320, 160, c.sizeClass, 10);
        EXPECT_EQ(HitByEnemyBullet(slot), c.usedUp) << c.what;
        EXPECT_EQ(effectCount, c.usedUp) << c.what;
        if (c.usedUp) {
            // A stopped bullet leaves an 8-frame small spark at its top-left corner, not its
            // centre.
            EXPECT_EQ(effects[0].kind, kEffectSmallSpark) << c.what;
            EXPECT_EQ(effects[0].frames, 8) << c.what;
            EXPECT_DOUBLE_EQ(effects[0].x, 320) << c.what;
            EXPECT_DOUBLE_EQ(effects[0].y, 160) << c.what;
        }
    }
}

TEST_F(EnemyFireTest, BulletsOffTheMapAreUsedUpWithoutASpark) {
    struct Case {
        double x, y;
        int usedUp;
    };
    // 100 columns make 3200 pixels, and the field is 480 high. A bullet is kept up to 16 past the
    // left and top edges and exactly up to the right and bottom edges, and is used up half a pixel
    // beyond. Size class 1 keeps walls out of it.
    const Case cases[] = {{-16, 100, 0}, {-16.5, 100, 1}, {3200, 100, 0}, {3200.5, 100, 1},
                          {100, -16, 0}, {100, -16.5, 1}, {100, 480, 0},  {100, 480.5, 1}};
    for (const Case& c : cases) {
        FloorMap(1000);
        const int slot = AddBullet(c.x, c.y, 1, 10);
        EXPECT_EQ(HitByEnemyBullet(slot), c.usedUp) << c.x << ", " << c.y;
        EXPECT_EQ(effectCount, 0);
    }
}

TEST_F(EnemyFireTest, ABulletHurtsThePlayerOnlyOutsideTheInvincibility) {
    FloorMap(1000);
    progress.lifePoints = 100;
    progress.defenseLevel = 3;
    player.facing = -1;
    // The centre (1032, 380) lies in the player's box.
    const int slot = AddBullet(1020, 368, 0, 14);
    // While the player blinks the bullet is neither used up nor harmful, so the same slot is tried
    // again below.
    player.invincible = 1;
    EXPECT_EQ(HitByEnemyBullet(slot), 0);
    EXPECT_EQ(progress.lifePoints, 100);
    EXPECT_EQ(effectCount, 0);
    player.invincible = 0;
    EXPECT_EQ(HitByEnemyBullet(slot), 1);
    // 14 damage against defence level 3 costs 11 here; the 2-damage bullet below still costs
    // exactly one.
    EXPECT_EQ(progress.lifePoints, 89);
    // A hit starts 24 frames of invincibility and pushes the player at 2.5 against its facing of
    // -1.
    EXPECT_EQ(player.invincible, 24);
    EXPECT_DOUBLE_EQ(player.vx, 2.5);
    ASSERT_EQ(effectCount, 1);
    EXPECT_EQ(effects[0].kind, kEffectHurt);
    EXPECT_EQ(effects[0].frames, 16);
    // The hurt effect lasts 16 frames and sits at the player's x + 12, y + 8, not at the bullet.
    EXPECT_DOUBLE_EQ(effects[0].x, 1012);
    EXPECT_DOUBLE_EQ(effects[0].y, 360);
    // A weak bullet still costs one.
    player.invincible = 0;
    const int weak = AddBullet(1020, 368, 0, 2);
    EXPECT_EQ(HitByEnemyBullet(weak), 1);
    EXPECT_EQ(progress.lifePoints, 88);
}

// The player's box for bullets reaches from x + 20 to x + 44 and from y + 8 (y + 26 crouching)
// to y + 56, ends included.
TEST_F(EnemyFireTest, TheBulletsPointMeetsThePlayersBoxEndsIncluded) {
    struct Case {
        int cx, cy;
        int crouching;
        int hits;
    };
    // Player at (1000, 352).
    const Case cases[] = {{1020, 380, 0, 1}, {1019, 380, 0, 0}, {1044, 380, 0, 1}, {1045, 380, 0, 0},
                          {1030, 360, 0, 1}, {1030, 359, 0, 0}, {1030, 408, 0, 1}, {1030, 409, 0, 0},
                          {1030, 377, 1, 0}, {1030, 378, 1, 1}};
    for (const Case& c : cases) {
        FloorMap(1000);
        progress.lifePoints = 100;
        player.crouching = c.crouching;
        // AddBullet takes the top-left, so the centre is 12 further on each axis.
        const int slot = AddBullet(c.cx - 12, c.cy - 12, 1, 10);
        EXPECT_EQ(HitByEnemyBullet(slot), c.hits) << c.cx << ", " << c.cy << (c.crouching ? " crouching" : "");
        // A hit always costs life here, so hits and life loss must agree.
        EXPECT_EQ(progress.lifePoints < 100, c.hits == 1);
    }
}

// The raised shield stops a bullet near the player's centre before it can hurt, when its level
// is at least the bullet's size class + 1; the bullet ends in the small spark.
TEST_F(EnemyFireTest, TheShieldStopsBulletsItsLevelReaches) {
    struct Case {
        int sizeClass;
        int shieldLevel;
        int shieldTimer;
        bool blocked;
    };
    // Blocked only when shieldLevel >= sizeClass + 1 and shieldTimer is nonzero; at timer 0 even
    // level 4 lets size 0 through.
    const Case cases[] = {{0, 1, 10, true},  {1, 1, 10, false}, {1, 2, 10, true}, {2, 2, 10, false},
                          {2, 3, 10, true},  {3, 3, 10, false}, {3, 4, 10, true}, {0, 4, 0, false}};
    for (const Case& c : cases) {
        FloorMap(1000);
        progress.lifePoints = 100;
        progress.shieldLevel = c.shieldLevel;
        player.shieldTimer = c.shieldTimer;
        // Centred on the player: (1020 + 12, 372 + 12) is the player's centre (1032, 384).
        const int slot = AddBullet(1020, 372, c.sizeClass, 10);
        const std::string where = "size " + std::to_string(c.sizeClass) + ", shield " + std::to_string(c.shieldLevel);
        // The bullet is used up either way: blocked, it leaves a spark at its own x 1020;
        // otherwise the hurt effect appears at the player's x + 12.
        EXPECT_EQ(HitByEnemyBullet(slot), 1) << where;
        EXPECT_EQ(progress.lifePoints == 100, c.blocked) << where;
        ASSERT_EQ(effectCount, 1) << where;
        EXPECT_EQ(effects[0].kind, c.blocked ? kEffectSmallSpark : kEffectHurt) << where;
        EXPECT_DOUBLE_EQ(effects[0].x, c.blocked ? 1020 : 1012) << where;
    }
}

TEST_F(EnemyFireTest, NothingHitsWhileATransitionIsPending) {
    FloorMap(1000);
    progress.lifePoints = 100;
    const int slot = AddBullet(1020, 368, 0, 14);
    const int outside = AddBullet(-100, 100, 0, 14);
    // A nonzero request stops the check before walls, edges and the player, so even the off-map
    // bullet is kept.
    transitionRequest = 2;
    EXPECT_EQ(HitByEnemyBullet(slot), 0);
    EXPECT_EQ(HitByEnemyBullet(outside), 0);
    EXPECT_EQ(progress.lifePoints, 100);
    // Cleared so the request does not carry into later tests.
    transitionRequest = 0;
}

// Over whole frames: a bullet that meets the blinking player flies on through it.
TEST_F(EnemyFireTest, ABulletFliesOnThroughTheBlinkingPlayer) {
    FloorMap(1000);
    progress.lifePoints = 100;
    player.invincible = 200;
    // Starting 40 left of the player at 2 a frame, the bullet crosses the player's box on its way
    // to 960 + 60 x 2 = 1080.
    const int slot = AddBullet(960, 368, 0, 14);
    enemyBullets[slot].vx = 2.0;
    RunFrames(60);
    EXPECT_EQ(progress.lifePoints, 100);
    EXPECT_EQ(enemyBullets[slot].live, 1);
    EXPECT_DOUBLE_EQ(enemyBullets[slot].x, 1080);
}

TEST_F(EnemyFireTest, BulletsMoveAnimateAndRunOut) {
    FloorMap(1000);
    const int slot = AddBullet(100, 100, 1, 10);
    EnemyBullet& b = enemyBullets[slot];
    b.vx = 1.5;
    b.vy = -0.5;
    b.ax = 0.25;
    // A short life, so the run reaches its end.
    b.life = 12;
    int frames[12];
    for (int i = 0; i < 12; ++i) {
        UpdateEnemyBullets();
        frames[i] = b.frame;
    }
    // The cell changes every fifth frame: 0 0 0 0 1 1 1 1 1 2 2 2.
    const int expected[12] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(frames[i], expected[i]) << "frame " << i;
    EXPECT_DOUBLE_EQ(b.y, 100 - 0.5 * 12);
    // Each update moves by the current vx before adding ax, so the accelerations add 0.25 x (0 + 1
    // + ... + 11) = 0.25 x 66 on top of 1.5 x 12.
    EXPECT_DOUBLE_EQ(b.x, 100 + 1.5 * 12 + 0.25 * (11 * 12 / 2));
    EXPECT_EQ(b.life, 0);
    // Life 0 is not yet the end: the following update frees the slot and lowers bulletCount.
    EXPECT_EQ(b.live, 1);
    EXPECT_EQ(bulletCount, 1);
    UpdateEnemyBullets();
    EXPECT_EQ(b.live, 0);
    EXPECT_EQ(bulletCount, 0);
}

// Bullets of size class 0 are drawn as they are; the others turn with their flight.
TEST_F(EnemyFireTest, BulletsAreDrawnFromTheirLookAndSize) {
    const int image = SolidImage(24, 24, 0xA0A0A0);
    // The picture table is indexed look x 12 + kind: look 1 with kind 0, and look 2 with kind 6.
    // Both entries are saved and put back afterwards.
    const int saved = patBullet02[1 * 12 + 0];
    const int savedRound = patBullet02[2 * 12 + 6];
    patBullet02[1 * 12 + 0] = image;
    patBullet02[2 * 12 + 6] = image;
    FloorMap(300);
    const int plain = AddBullet(100, 100, 0, 10);
    enemyBullets[plain].look = 1;
    const int turned = AddBullet(200, 100, 2, 10);
    enemyBullets[turned].look = 2;
    // 45 degrees; a bullet above size class 0 is drawn turned by this angle.
    enemyBullets[turned].angle = std::atan2(1.0, 1.0);
    // Clearing first makes every undrawn pixel read 0.
    ClearTarget();
    UpdateEnemyBullets();
    // UpdateEnemyBullets also draws, and with zero velocity both squares stay where they were
    // placed.
    EXPECT_EQ(BackPixel(112, 112), 0xA0A0A0u);
    EXPECT_EQ(BackPixel(212, 112), 0xA0A0A0u);
    // Turned by 45 degrees, the square reaches past its own corner's diagonal.
    EXPECT_EQ(BackPixel(212, 98), 0xA0A0A0u);
    // A corner of the unturned square, which turning by 45 degrees leaves empty.
    EXPECT_EQ(BackPixel(201, 101), 0u);
    patBullet02[1 * 12 + 0] = saved;
    patBullet02[2 * 12 + 6] = savedRound;
    DeleteImage(image);
}

}  // namespace
