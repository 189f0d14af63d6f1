// Pickups: the drop tables and their rolls, the player's reach, the gifts and their caps, and
// the 1201 frames a pickup stays.
#include "field_fixture.h"

#include <cstring>

#include "core/core_state.h"
#include "field/field_objects.h"
#include "field/field_state.h"
#include "field/pickups.h"
#include "platform/platform.h"

namespace {

constexpr const char* kEmpty = "";

// A seed whose roll number `which` (0 or 1) of Random(100) is `value`.
uint32_t SeedWithRoll(int which, int value) {
    for (uint32_t seed = 1; seed < 1000000; ++seed) {
        SeedRandom(seed);
        int roll = Random(100);
        if (which == 1) roll = Random(100);
        if (roll == value) return seed;
    }
    ADD_FAILURE() << "no seed gives " << value;
    return 0;
}

Enemy& PutDropper(int dropChance, int dropTable) {
    Enemy& e = enemies[0];
    std::memset(&e, 0, sizeof e);
    e.x = 300;
    e.y = 100;
    e.width = 64;
    e.height = 96;
    e.dropChance = dropChance;
    e.dropTable = dropTable;
    return e;
}

Pickup& PutPickup(int kind, int x, int y) {
    const int slot = AllocSlot(kPoolPickups);
    Pickup& p = pickups[slot];
    p = {};
    p.x = x;
    p.y = y;
    p.kind = kind;
    p.life = 1200;
    p.live = 1;
    ++pickupCount;
    return p;
}

}  // namespace

class PickupsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(40, {kEmpty});
        EmptyMapObjects();
        PlacePlayer(200, 200);
    }
};

// The kind of each table at the edges of its rows.
TEST_F(PickupsTest, TheTablesTurnTheRollIntoAKind) {
    struct Case {
        int table;
        int roll;
        int kind;
    };
    constexpr Case kCases[] = {
        {0, 0, 0},   {0, 58, 0},  {0, 59, 3},  {0, 68, 3},  {0, 69, 5},  {0, 78, 5},  {0, 79, 1},
        {0, 93, 1},  {0, 94, 4},  {0, 98, 4},  {0, 99, 2},  {0, 100, 6},
        {1, 0, 0},   {1, 30, 0},  {1, 31, 1},  {1, 70, 1},  {1, 71, 3},  {1, 80, 3},  {1, 81, 5},
        {1, 90, 5},  {1, 91, 4},  {1, 95, 4},  {1, 96, 2},  {1, 98, 2},  {1, 99, 6},  {1, 100, 6},
        {2, 0, 1},   {2, 50, 1},  {2, 51, 3},  {2, 65, 3},  {2, 66, 5},  {2, 80, 5},  {2, 81, 4},
        {2, 88, 4},  {2, 89, 2},  {2, 96, 2},  {2, 97, 6},  {2, 100, 6},
    };
    for (const Case& c : kCases) {
        EmptyMapObjects();
        const Enemy& e = PutDropper(100, c.table);
        SeedRandom(SeedWithRoll(1, c.roll));
        DropPickup(0);
        ASSERT_EQ(pickupCount, 1) << "table " << c.table << " roll " << c.roll;
        const Pickup& p = pickups[0];
        EXPECT_EQ(p.kind, c.kind) << "table " << c.table << " roll " << c.roll;
        EXPECT_EQ(p.x, e.x + 32 - 16);
        EXPECT_EQ(p.y, e.y + 48 - 16);
        EXPECT_EQ(p.life, 1200);
        EXPECT_EQ(p.frame, 0);
        EXPECT_EQ(p.tick, 0);
    }
}

// The chance roll comes first and drops when it is at most the chance: a chance of 0 still drops
// on a roll of 0. The kind's roll is made even when the pool is full.
TEST_F(PickupsTest, TheChanceRollAndTheOrderOfRolls) {
    struct Case {
        int chance;
        int chanceRoll;
        bool fullPool;
        bool drops;
        int rollsUsed;
    };
    constexpr Case kCases[] = {
        {0, 0, false, true, 2},
        {0, 1, false, false, 1},
        {30, 30, false, true, 2},
        {30, 31, false, false, 1},
        {100, 100, false, true, 2},
        {100, 100, true, false, 2},
    };
    for (const Case& c : kCases) {
        EmptyMapObjects();
        if (c.fullPool) {
            for (int i = 0; i < kPickupSlots; ++i) PutPickup(0, 1000, 0);
        }
        const int before = pickupCount;
        PutDropper(c.chance, 0);
        const uint32_t seed = SeedWithRoll(0, c.chanceRoll);
        SeedRandom(seed);
        Random(100);
        const int kindRoll = Random(100);
        const int third = Random(100);
        SeedRandom(seed);
        DropPickup(0);
        EXPECT_EQ(pickupCount, before + (c.drops ? 1 : 0)) << "chance " << c.chance << " roll " << c.chanceRoll;
        // The next roll shows how many the drop used.
        EXPECT_EQ(Random(100), c.rollsUsed == 2 ? third : kindRoll) << "chance " << c.chance << " roll " << c.chanceRoll;
    }
}

// What each kind gives, and the caps after any pickup.
TEST_F(PickupsTest, GiftsAndTheirCaps) {
    struct Case {
        const char* name;
        int kind;
        int coins, keys, life;
        double magic;
        int coinsAfter, keysAfter, lifeAfter;
        double magicAfter;
    };
    constexpr Case kCases[] = {
        {"coin", 0, 3, 5, 50, 10.0, 4, 5, 50, 10.0},
        {"five coins", 1, 3, 5, 50, 10.0, 8, 5, 50, 10.0},
        {"ten coins", 2, 3, 5, 50, 10.0, 13, 5, 50, 10.0},
        {"ten coins to exactly the most", 2, 9989, 5, 50, 10.0, 9999, 5, 50, 10.0},
        {"five coins over the most", 1, 9998, 5, 50, 10.0, 9999, 5, 50, 10.0},
        {"small life", 3, 0, 5, 50, 10.0, 0, 5, 66, 10.0},
        {"large life", 4, 0, 5, 50, 10.0, 0, 5, 98, 10.0},
        {"small life over the most", 3, 0, 5, 120, 10.0, 0, 5, 128, 10.0},
        {"large life over the most", 4, 0, 5, 100, 10.0, 0, 5, 128, 10.0},
        {"magic", 5, 0, 5, 50, 10.5, 0, 5, 50, 58.5},
        {"magic over the most", 5, 0, 5, 50, 100.5, 0, 5, 50, 128.0},
        {"key", 6, 0, 5, 50, 10.0, 0, 6, 50, 10.0},
        {"key at the most", 6, 0, 99, 50, 10.0, 0, 99, 50, 10.0},
        {"coins above the most shrink with any pickup", 6, 20000, 5, 50, 10.0, 9999, 6, 50, 10.0},
    };
    for (const Case& c : kCases) {
        EmptyMapObjects();
        progress.maxLifePoints = 128;
        progress.maxMagicPoints = 128;
        progress.coins = c.coins;
        progress.keys = c.keys;
        progress.lifePoints = c.life;
        progress.magicPoints = c.magic;
        PutPickup(c.kind, 220, 220);
        EXPECT_EQ(CollectPickup(0), 1) << c.name;
        EXPECT_EQ(progress.coins, c.coinsAfter) << c.name;
        EXPECT_EQ(progress.keys, c.keysAfter) << c.name;
        EXPECT_EQ(progress.lifePoints, c.lifeAfter) << c.name;
        EXPECT_DOUBLE_EQ(progress.magicPoints, c.magicAfter) << c.name;
    }
}

// The player at (200, 200) reaches a pickup whose cell overlaps 222..241 across and 204..255
// down (220..255 while crouching).
TEST_F(PickupsTest, TheReachOfThePlayer) {
    struct Case {
        int x, y;
        int crouching;
        int collected;
    };
    constexpr Case kCases[] = {
        {241, 220, 0, 1}, {242, 220, 0, 0},
        {191, 220, 0, 1}, {190, 220, 0, 0},
        {220, 255, 0, 1}, {220, 256, 0, 0},
        {220, 173, 0, 1}, {220, 172, 0, 0},
        {220, 189, 1, 1}, {220, 188, 1, 0},
    };
    for (const Case& c : kCases) {
        EmptyMapObjects();
        player.crouching = c.crouching;
        PutPickup(0, c.x, c.y);
        EXPECT_EQ(CollectPickup(0), c.collected) << c.x << ", " << c.y << " crouching " << c.crouching;
    }
    // Nothing is collected while a transition waits.
    EmptyMapObjects();
    player.crouching = 0;
    PutPickup(0, 220, 220);
    transitionRequest = 2;
    EXPECT_EQ(CollectPickup(0), 0);
    transitionRequest = 0;
}

// A collected pickup leaves the pool; one out of reach is drawn for 1201 frames and then goes.
TEST_F(PickupsTest, CollectionAndTheLifeOfAPickup) {
    progress.coins = 0;
    PutPickup(1, 210, 210);
    Pickup& far = PutPickup(2, 500, 100);
    for (int& cell : patItem) cell = SolidImage(32, 32, 0x30C030);
    cameraX = 0;
    UpdatePickups();
    EXPECT_EQ(pickups[0].live, 0);
    EXPECT_EQ(progress.coins, 5);
    EXPECT_EQ(pickupCount, 1);
    for (int frame = 2; frame <= 1200; ++frame) UpdatePickups();
    EXPECT_EQ(far.live, 1);
    EXPECT_EQ(far.life, 0);
    ClearTarget();
    UpdatePickups();                 // frame 1201: still drawn, then gone
    EXPECT_EQ(BackPixel(510, 110), 0x30C030u);
    EXPECT_EQ(far.live, 0);
    EXPECT_EQ(pickupCount, 0);
    for (int& cell : patItem) {
        DeleteImage(cell);
        cell = kNoHandle;
    }
}

// The cells play in turn, six frames each: kind k shows cells 6k .. 6k + 5.
TEST_F(PickupsTest, TheCellsOfAKindPlayInTurn) {
    for (int cell = 0; cell < 42; ++cell) patItem[cell] = SolidImage(32, 32, 0x010000u * static_cast<unsigned>(cell + 1));
    PutPickup(3, 500, 100);
    cameraX = 100;
    for (int frame = 0; frame < 40; ++frame) {
        ClearTarget();
        UpdatePickups();
        const int cell = 18 + (frame / 6) % 6;
        EXPECT_EQ(BackPixel(410, 110), 0x010000u * static_cast<unsigned>(cell + 1)) << "frame " << frame;
    }
    for (int& cell : patItem) {
        DeleteImage(cell);
        cell = kNoHandle;
    }
}
