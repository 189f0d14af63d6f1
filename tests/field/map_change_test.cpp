// Moving between maps and the edits re-made on every load: the neighbour above or below, the
// placement on entry, the projectiles left behind, the switch, boss and surface edits.
#include "field_fixture.h"

#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "field/map_change.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "world/enemy_catalogue.h"
#include "world/world_state.h"

namespace {

// Every cell of the fixture maps holds this tile (class 0), so a cell an edit clears shows.
constexpr int kMarkTile = 5;
// A needle trap: every area's catalogue has it, so the maps get a living enemy.
constexpr int kNeedleTrapSlot = 9;

struct CellValue {
    int column;
    int row;
    int tile;
};

int Cell(int column, int row) { return tileGrid[column * kMapRows + row]; }

class MapMoves : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(20, {});
        baseDirectory.Assign(dir.Path().c_str());
        FillNeedleTraps(kNoHandle);   // as the start-up does
    }

    // A map of `width` columns of the mark tile, with one needle trap and random spawning on.
    static MapSpec MarkedMap(int width) {
        MapSpec layout;
        layout.width = width;
        layout.tiles.assign(static_cast<size_t>(width) * kMapRows, kMarkTile);
        layout.classes.assign(kTileCount, 0);
        layout.enemies = {{2, 3, kNeedleTrapSlot}};
        layout.spawnFlags = {1, 1, 0, 0, 0, 0};
        return layout;
    }

    // A map with nothing in it: a player entering from below rises freely.
    static MapSpec OpenMap() {
        MapSpec layout;
        layout.tiles.assign(static_cast<size_t>(layout.width) * kMapRows, 0);
        return layout;
    }

    void Write(const std::string& name, const MapSpec& layout) { dir.Write("map/" + name + ".map", MapFileBytes(layout)); }

    // Puts the named map in play as if the player had walked into it.
    void Enter(const std::string& name) {
        mapName.Assign(name.c_str());
        ASSERT_EQ(LoadMap(), 1) << name;
    }

    TempDir dir;
};

// Leaving through the top (y < -64) goes one number down, through the bottom (y > 480) one up;
// the number keeps two digits below 10 and is written as it comes above 99 or below 0.
TEST_F(MapMoves, TheNeighbourIsThePrefixWithTheNextNumber) {
    struct Case {
        const char* from;
        int y;
        const char* to;
    };
    const Case cases[] = {
        {"Main_05", -65, "Main_04"},   {"Main_05", 481, "Main_06"},  {"Main_09", 481, "Main_10"},
        {"Stone_10", -65, "Stone_09"}, {"Main_01", -65, "Main_00"},  {"Main_99", 481, "Main_100"},
        {"Main_00", -65, "Main_0-1"},  {"Demo1_01", 481, "Demo1_02"}, {"Temple_10", 481, "Temple_11"},
    };
    for (const Case& c : cases) {
        TempDir only;
        baseDirectory.Assign(only.Path().c_str());
        only.Write(std::string("map/") + c.to + ".map", MapFileBytes(OpenMap()));
        mapName.Assign(c.from);
        loadedMapName.Assign(c.from);
        PlacePlayer(100, c.y);
        EXPECT_EQ(ChangeMap(kChangeByPosition), 1) << c.from << " to " << c.to;
        EXPECT_TRUE(mapName == c.to) << c.from << " gave " << mapName.Text();
    }
}

// Without the neighbour's file nothing changes: the player keeps falling in the old map.
TEST_F(MapMoves, AMissingNeighbourChangesNothing) {
    Write("Main_05", MarkedMap(30));
    Enter("Main_05");
    PlacePlayer(100, 481);
    player.vy = 12.0;
    player.shotCooldown = 7;
    EXPECT_EQ(ChangeMap(kChangeByPosition), 0);
    EXPECT_TRUE(mapName == "Main_05");
    EXPECT_EQ(player.y, 481);
    EXPECT_EQ(player.vy, 12.0);
    EXPECT_EQ(player.shotCooldown, 7);
    EXPECT_EQ(Cell(0, 0), kMarkTile);
}

// From below the player arrives at the bottom still rising with a jump's speed, and releasing jump
// does not cut that rise; from above it arrives just over the top. x is kept either way.
TEST_F(MapMoves, ThePlayerEntersAtTheEdgeItCameThrough) {
    Write("Main_04", OpenMap());
    Write("Main_06", OpenMap());

    ResetProgress();
    baseDirectory.Assign(dir.Path().c_str());
    progress.jumpLevel = 2;
    mapName.Assign("Main_05");
    PlacePlayer(333.75, -65);
    player.x = 333;
    ASSERT_EQ(ChangeMap(kChangeByPosition), 1);
    EXPECT_TRUE(mapName == "Main_04");
    EXPECT_EQ(player.y, 448);
    EXPECT_EQ(player.fy, 448.0);
    EXPECT_EQ(player.vy, -11.0);
    EXPECT_EQ(player.airborne, 1);
    EXPECT_EQ(player.forcedRise, 1);
    EXPECT_EQ(player.x, 333);
    EXPECT_EQ(player.fx, 333.75);

    Press(0, 0);   // jump is not held
    RunFrames(1);
    EXPECT_DOUBLE_EQ(player.fy, 437.0);
    EXPECT_DOUBLE_EQ(player.vy, -10.2) << "the rise was cut";

    mapName.Assign("Main_05");
    PlacePlayer(200.5, 481);
    player.forcedRise = 0;
    player.vy = 12.0;
    ASSERT_EQ(ChangeMap(kChangeByPosition), 1);
    EXPECT_TRUE(mapName == "Main_06");
    EXPECT_EQ(player.y, -32);
    EXPECT_EQ(player.fy, -32.0);
    EXPECT_EQ(player.forcedRise, 0);
    EXPECT_EQ(player.fx, 200.5);
}

// Shots, bullets and effects stay behind, and a shot waiting out its cooldown is forgotten; by
// name as well as by position.
TEST_F(MapMoves, ProjectilesStayInTheOldMap) {
    Write("Main_05", OpenMap());
    Write("Main_06", OpenMap());
    for (int mode : {kChangeByPosition, kChangeByName}) {
        mapName.Assign(mode == kChangeByName ? "Main_06" : "Main_05");
        PlacePlayer(100, 481);
        playerShots[0].live = 1;
        playerShots[kShotSlots - 1].live = 1;
        shotCount = 2;
        enemyBullets[3].live = 1;
        bulletCount = 1;
        effects[kEffectSlots - 1].live = 1;
        effectCount = 1;
        player.shotCooldown = 9;
        player.shotPending = 1;
        ASSERT_EQ(ChangeMap(mode), 1) << mode;
        EXPECT_EQ(playerShots[0].live + playerShots[kShotSlots - 1].live, 0) << mode;
        EXPECT_EQ(enemyBullets[3].live, 0) << mode;
        EXPECT_EQ(effects[kEffectSlots - 1].live, 0) << mode;
        EXPECT_EQ(shotCount + bulletCount + effectCount, 0) << mode;
        EXPECT_EQ(player.shotCooldown, 0) << mode;
        EXPECT_EQ(player.shotPending, 0) << mode;
    }
}

// By name the caller places the player; a name without a file goes back to the map in play.
TEST_F(MapMoves, ByNameLoadsTheNamedMapOrNothing) {
    Write("Main_05", MarkedMap(30));
    Write("Slime_02", OpenMap());
    Enter("Main_05");
    PlacePlayer(100, 200);

    mapName.Assign("Slime_07");
    EXPECT_EQ(ChangeMap(kChangeByName), 0);
    EXPECT_TRUE(mapName == "Main_05");
    EXPECT_EQ(mapWidth, 30);

    mapName.Assign("Slime_02");
    EXPECT_EQ(ChangeMap(kChangeByName), 1);
    EXPECT_TRUE(mapName == "Slime_02");
    EXPECT_TRUE(areaName == "スライムダンジョン");
    EXPECT_EQ(Cell(0, 0), 0);
    EXPECT_EQ(player.y, 200);
}

struct EditCase {
    const char* map;
    int width;
    int mapIndex;        // the area's base plus the map's number
    int slot;
    std::vector<CellValue> changed;
    std::vector<CellValue> kept;   // next to the edit, still the mark tile
};

// Every switch edit is made when its map loads with the switch used, and only then.
TEST_F(MapMoves, UsedSwitchesEditTheirMapsOnEveryLoad) {
    const EditCase cases[] = {
        {"Main_05", 393, 13, 0, {{387, 3, 111}, {387, 4, 127}}, {{387, 2, 0}, {387, 5, 0}, {386, 3, 0}, {388, 4, 0}}},
        {"Main_05", 393, 13, 1, {{390, 3, 107}, {390, 4, 123}}, {{390, 2, 0}, {390, 5, 0}}},
        {"Main_05", 393, 13, 2, {{392, 3, 79}, {392, 4, 95}}, {{392, 2, 0}, {391, 3, 0}}},
        {"Main_05", 393, 13, 3, {{385, 3, 106}, {385, 4, 122}}, {{385, 5, 0}, {384, 4, 0}}},
        {"Stone_01", 40, 19, 0, {{24, 7, 0}, {26, 10, 0}, {25, 8, 0}, {26, 7, 0}, {24, 10, 0}},
         {{23, 7, 0}, {27, 10, 0}, {24, 6, 0}, {26, 11, 0}}},
        {"Stone_06", 20, 24, 0, {{3, 13, 34}, {4, 13, 0}, {5, 13, 0}, {6, 13, 32}, {4, 14, 16}, {5, 14, 18}},
         {{2, 13, 0}, {7, 13, 0}, {3, 14, 0}, {6, 14, 0}, {4, 12, 0}}},
        {"Stone_08", 30, 26, 0, {{15, 13, 34}, {16, 13, 0}, {17, 13, 0}, {18, 13, 32}, {16, 14, 16}, {17, 14, 18}},
         {{14, 13, 0}, {19, 13, 0}, {15, 14, 0}, {18, 14, 0}}},
        {"Stone_15", 120, 33, 0, {{97, 6, 0}, {102, 6, 0}, {107, 6, 0}}, {{96, 6, 0}, {108, 6, 0}, {97, 5, 0}, {97, 7, 0}}},
        {"Stone_15", 120, 33, 1, {{97, 7, 0}, {107, 7, 0}}, {{96, 7, 0}, {108, 7, 0}, {97, 6, 0}, {97, 8, 0}}},
        {"Stone_15", 120, 33, 2, {{97, 8, 0}, {107, 8, 0}}, {{96, 8, 0}, {108, 8, 0}, {97, 7, 0}, {97, 9, 0}}},
        {"Stone_15", 120, 33, 3, {{97, 9, 0}, {107, 9, 0}}, {{96, 9, 0}, {108, 9, 0}, {97, 8, 0}, {97, 10, 0}}},
        {"Earth_02", 600, 58, 0, {{598, 10, 0}, {599, 10, 0}, {598, 12, 0}, {599, 12, 0}},
         {{597, 10, 0}, {598, 9, 0}, {599, 13, 0}}},
    };
    for (const EditCase& c : cases) {
        const std::string what = std::string(c.map) + " switch " + std::to_string(c.slot);
        Write(c.map, MarkedMap(c.width));
        for (int used : {0, 1, 1}) {   // unused, used, and loaded once more
            ResetProgress();
            baseDirectory.Assign(dir.Path().c_str());
            progress.switchFlags[(c.mapIndex - 1) * kSwitchesPerMap + c.slot] = used;
            Enter(c.map);
            for (const CellValue& v : c.changed) {
                EXPECT_EQ(Cell(v.column, v.row), used ? v.tile : kMarkTile) << what << " at " << v.column << ", " << v.row;
            }
            for (const CellValue& v : c.kept) EXPECT_EQ(Cell(v.column, v.row), kMarkTile) << what << " at " << v.column << ", " << v.row;
        }
    }
}

// A switch edit belongs to one map of one area: the same slot used elsewhere changes nothing.
TEST_F(MapMoves, SwitchEditsStayInTheirOwnMap) {
    const struct {
        const char* map;
        int mapIndex;
    } others[] = {{"Main_06", 14}, {"Stone_05", 23}, {"Slime_05", 9}, {"Earth_03", 59}};
    for (const auto& other : others) {
        Write(other.map, MarkedMap(400));
        ResetProgress();
        baseDirectory.Assign(dir.Path().c_str());
        for (int slot = 0; slot < kSwitchesPerMap; ++slot) progress.switchFlags[(other.mapIndex - 1) * kSwitchesPerMap + slot] = 1;
        Enter(other.map);
        int changed = 0;
        for (int column = 0; column < 400; ++column) {
            for (int row = 0; row < kMapRows; ++row) changed += Cell(column, row) != kMarkTile;
        }
        EXPECT_EQ(changed, 0) << other.map;
    }
}

// The tutorial's switch adds its lift on every load, after the map's own lifts.
TEST_F(MapMoves, TheTutorialSwitchAddsItsLiftOnEveryLoad) {
    MapSpec layout = OpenMap();
    layout.width = 40;
    layout.tiles.assign(40 * kMapRows, 0);
    layout.lifts = {{4, 6, 2}};
    Write("Practice_02", layout);
    Write("Practice_01", layout);
    progress.switchFlags[(4 - 1) * kSwitchesPerMap + 0] = 1;
    progress.switchFlags[(3 - 1) * kSwitchesPerMap + 0] = 1;
    for (int load = 0; load < 2; ++load) {
        Enter("Practice_02");
        ASSERT_EQ(liftCount, 2) << "load " << load;
        EXPECT_EQ(lifts[0].x, 128);
        EXPECT_EQ(lifts[1].x, 960);
        EXPECT_EQ(lifts[1].y, 192);
        EXPECT_EQ(lifts[1].kind, 1);
        EXPECT_EQ(lifts[1].visible, 1);
        EXPECT_EQ(switches[0].present, 0);
    }
    Enter("Practice_01");
    EXPECT_EQ(liftCount, 1);
    progress.switchFlags[(4 - 1) * kSwitchesPerMap + 0] = 0;
    Enter("Practice_02");
    EXPECT_EQ(liftCount, 1);
}

// A defeated boss's map loads with its edit made and nothing hostile left in it.
TEST_F(MapMoves, DefeatedBossesEditTheirMapsAndEmptyThem) {
    const EditCase cases[] = {
        {"Slime_04", 40, 8, 0, {{32, 7, 0}, {39, 7, 0}, {32, 12, 0}, {39, 12, 0}, {35, 9, 0}},
         {{31, 7, 0}, {32, 6, 0}, {39, 13, 0}, {31, 12, 0}}},
        {"Stone_16", 30, 34, 1, {{27, 5, 0}, {28, 5, 0}, {27, 9, 0}, {28, 9, 0}}, {{26, 5, 0}, {29, 9, 0}, {27, 4, 0}, {28, 10, 0}}},
        {"Fantasy_10", 20, 44, 2, {{17, 8, 46}, {17, 9, 62}}, {{17, 7, 0}, {17, 10, 0}, {16, 8, 0}, {18, 9, 0}}},
        {"Temple_10", 20, 55, 3, {{9, 3, 79}, {9, 4, 95}}, {{9, 2, 0}, {9, 5, 0}, {8, 3, 0}}},
        {"Earth_07", 40, 63, 4, {{37, 12, 79}, {37, 13, 95}}, {{37, 11, 0}, {37, 14, 0}, {36, 12, 0}}},
    };
    for (const EditCase& c : cases) {
        Write(c.map, MarkedMap(c.width));
        for (int defeated : {0, 1}) {
            const std::string what = std::string(c.map) + (defeated ? " after" : " before") + " its boss";
            ResetProgress();
            baseDirectory.Assign(dir.Path().c_str());
            progress.bossDefeated[c.slot] = defeated;
            Enter(c.map);
            for (const CellValue& v : c.changed) {
                EXPECT_EQ(Cell(v.column, v.row), defeated ? v.tile : kMarkTile) << what << " at " << v.column << ", " << v.row;
            }
            for (const CellValue& v : c.kept) EXPECT_EQ(Cell(v.column, v.row), kMarkTile) << what << " at " << v.column << ", " << v.row;
            EXPECT_EQ(enemyCount, defeated ? 0 : 1) << what;
            EXPECT_EQ(enemies[0].hitPoints > 0, !defeated) << what;
            EXPECT_EQ(spawnOff, defeated) << what;
            EXPECT_EQ(spawnKinds[0], defeated ? 0 : 1) << what;
        }
    }
}

// At the end of a boss's fight the edit comes while bullets fly and enemies live: all go, and the
// random spawning with its timers starts nothing more. Another boss's flag touches nothing here.
TEST_F(MapMoves, ABossEditEmptiesTheFieldOfEnemies) {
    Write("Slime_04", MarkedMap(40));
    Enter("Slime_04");
    ASSERT_EQ(enemyCount, 1);
    enemies[7].hitPoints = 5;
    enemyCount = 2;
    enemyBullets[0].live = 1;
    enemyBullets[kBulletSlots - 1].live = 1;
    bulletCount = 2;
    spawnTimer = 40;
    spawnedCount = 1;
    enemyBarTimer = 30;
    playerShots[2].live = 1;
    shotCount = 1;

    progress.bossDefeated[1] = 1;
    ApplyBossEdit(1);
    EXPECT_EQ(enemyCount, 2);
    EXPECT_EQ(bulletCount, 2);
    EXPECT_EQ(Cell(32, 7), kMarkTile);

    progress.bossDefeated[0] = 1;
    ApplyBossEdit(0);
    EXPECT_EQ(Cell(32, 7), 0);
    EXPECT_EQ(enemies[0].hitPoints, 0);
    EXPECT_EQ(enemies[7].hitPoints, 0);
    EXPECT_EQ(enemyCount, 0);
    EXPECT_EQ(enemyBullets[0].live + enemyBullets[kBulletSlots - 1].live, 0);
    EXPECT_EQ(bulletCount, 0);
    EXPECT_EQ(spawnTimer, 0);
    EXPECT_EQ(spawnedCount, 0);
    EXPECT_EQ(enemyBarTimer, 0);
    EXPECT_EQ(spawnOff, 1);
    for (int kind : spawnKinds) EXPECT_EQ(kind, 0);
    EXPECT_EQ(playerShots[2].live, 1) << "the player's shots are not the boss edit's";
    EXPECT_EQ(shotCount, 1);
}

// The surface's first map changes its bottom row once the slime boss is gone; its second does not.
TEST_F(MapMoves, TheSurfaceEditFollowsTheSlimeBoss) {
    Write("Home_01", MarkedMap(30));
    Write("Home_02", MarkedMap(30));
    const CellValue changed[] = {{21, 14, 67}, {22, 14, 16}, {23, 14, 18}, {24, 14, 64}};
    const CellValue kept[] = {{20, 14, 0}, {25, 14, 0}, {21, 13, 0}};
    for (int defeated : {0, 1}) {
        progress.bossDefeated[0] = defeated;
        Enter("Home_01");
        for (const CellValue& v : changed) EXPECT_EQ(Cell(v.column, v.row), defeated ? v.tile : kMarkTile) << v.column;
        for (const CellValue& v : kept) EXPECT_EQ(Cell(v.column, v.row), kMarkTile) << v.column;
    }
    progress.bossDefeated[1] = 1;
    Enter("Home_02");
    for (const CellValue& v : changed) EXPECT_EQ(Cell(v.column, v.row), kMarkTile) << "Home_02 " << v.column;
}

}  // namespace
