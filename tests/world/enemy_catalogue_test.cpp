// The enemy catalogue: what each area puts in slots 0..8, the values a rebuild derives, the needle
// traps, and the sheets loaded and released with it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../support/headless.h"
#include "core/core_state.h"
#include "platform/platform.h"
#include "world/enemy_catalogue.h"
#include "world/world_state.h"

namespace {

// Registered during static initialisation, so gtest sets up HeadlessEnvironment before any test in
// this binary runs; every test below loads, counts or deletes images.
const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// Area names used by several tests; the kAreas table spells the same names out again.
constexpr const char* kSlimeDungeon = "スライムダンジョン";
constexpr const char* kFantasy = "幻想空間";
constexpr const char* kAbyss = "深淵の大地";

// baseDirectory is global and shared by all tests, so each test sets it first;
// SheetsHoldTheKindsCells shows the sheets are found under its data directory.
void UseBuiltGame() { baseDirectory.Assign(HOSHINAGI_GAME_DIR); }

// Mirrors what a change of area does: areaName is set first, then the catalogue is rebuilt, and
// the expected slot contents below differ only by that name.
void Enter(const char* area) {
    areaName.Assign(area);
    BuildEnemyCatalogue();
}

// The comparison yields a bool per cell, so the sum is the number of loaded handles: 5 for a slot
// with a five-cell sheet, 0 for an empty one.
int LoadedCells(int slot) {
    int cells = 0;
    for (int cell = 0; cell < kEnemyImageCells; ++cell) cells += enemyImages[slot][cell] != kNoHandle;
    return cells;
}

// The area's slots, by the hit points of each variant (0: the slot is left empty) and the number
// of cells of its kind's sheet.
struct SlotExpectation {
    // 0 here does not by itself mean empty: the 幻想空間 warp slot has 0 hit points but a four-cell
    // sheet, so the test decides emptiness by cells.
    int hitPoints;
    int cells;
};

struct AreaCase {
    const char* area;
    // One entry per area catalogue slot, nine in every row of the table below.
    SlotExpectation slots[kAreaCatalogueSlots];
};

constexpr SlotExpectation kEmpty = {0, 0};

// The last row fills nothing, so OldSheetsAreReleasedOnEveryRebuild can use 地上 as its zero
// baseline for image counts.
const AreaCase kAreas[] = {
    {"チュートリアルダンジョン", {{36, 5}, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}},
    {"スライムダンジョン", {{36, 5}, {40, 5}, {44, 5}, {60, 5}, {1600, 5}, kEmpty, kEmpty, kEmpty, kEmpty}},
    {"メインダンジョン", {{40, 5}, {44, 5}, {48, 5}, {32, 2}, {36, 2}, {40, 2}, {60, 5}, {112, 5}, {120, 2}}},
    {"石の回廊", {{50, 5}, {54, 5}, {58, 5}, {36, 2}, {40, 2}, {44, 2}, {2600, 3}, kEmpty, kEmpty}},
    {"幻想空間", {{60, 5}, {66, 5}, {72, 5}, {60, 6}, {72, 6}, {52, 6}, {2300, 5}, {9999, 5}, {0, 4}}},
    {"地中神殿", {{68, 3}, {73, 3}, {76, 3}, {44, 4}, {48, 4}, {52, 4}, {3200, 5}, kEmpty, kEmpty}},
    {"深淵の大地", {{74, 5}, {80, 5}, {86, 5}, {54, 3}, {58, 3}, {62, 3}, {7000, 9}, {9999, 1}, {9999, 3}}},
    {"デモマップ1", {{50, 5}, {54, 5}, {58, 5}, {36, 2}, {40, 2}, {44, 2}, kEmpty, kEmpty, kEmpty}},
    {"デモマップ2", {{60, 5}, {66, 5}, {72, 5}, {60, 6}, {72, 6}, {52, 6}, kEmpty, kEmpty, kEmpty}},
    {"デモマップ3", {{68, 3}, {73, 3}, {76, 3}, {44, 4}, {48, 4}, {52, 4}, kEmpty, kEmpty, kEmpty}},
    {"デモマップ4", {{74, 5}, {80, 5}, {86, 5}, {54, 3}, {58, 3}, {62, 3}, kEmpty, kEmpty, kEmpty}},
    {"地上", {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}},
};

// A slot that the area leaves empty has the rebuild's defaults and no sheet.
void ExpectDefaults(int slot, const std::string& where) {
    // Checked after an earlier area filled the same slot, these values prove the rebuild resets an
    // unused slot rather than keeping its old template.
    const EnemyTemplate& t = enemyCatalogue[slot];
    EXPECT_EQ(t.scale, 1) << where;
    EXPECT_EQ(t.moveKind, 0) << where;
    EXPECT_EQ(t.volleyShots, 0) << where;
    EXPECT_EQ(t.aimMode, 0) << where;
    EXPECT_EQ(t.fireInterval, 100) << where;
    EXPECT_EQ(t.fireWait, 100) << where;
    EXPECT_EQ(t.dropChance, 60) << where;
    EXPECT_EQ(t.dropTable, 0) << where;
    EXPECT_EQ(t.touchDamage, 0) << where;
    EXPECT_EQ(t.bulletDamage, 0) << where;
    EXPECT_EQ(t.bossFlag, -1) << where;
    EXPECT_EQ(t.weakness, -1) << where;
    EXPECT_EQ(t.animTicks[0], 0) << where;
    EXPECT_EQ(LoadedCells(slot), 0) << where;
}

TEST(EnemyCatalogue, EachAreaFillsItsSlotsAndLeavesTheRestAtTheDefaults) {
    UseBuiltGame();
    // Slot contents left over from another area must not leak into the defaults of an empty slot.
    Enter(kAbyss);
    // The abyss, entered just before, fills all nine slots, so every slot an area below leaves
    // empty had contents that must be gone.
    for (const AreaCase& c : kAreas) {
        Enter(c.area);
        for (int slot = 0; slot < kAreaCatalogueSlots; ++slot) {
            const std::string where = std::string(c.area) + " slot " + std::to_string(slot);
            const SlotExpectation& s = c.slots[slot];
            // Decided by cells, not hit points, because the warp slot has 0 hit points yet loads a
            // sheet.
            if (s.cells == 0) {
                ExpectDefaults(slot, where);
                continue;
            }
            EXPECT_EQ(enemyCatalogue[slot].hitPoints, s.hitPoints) << where;
            // A fresh template starts at full health, and its slot field equals the index it was
            // built into.
            EXPECT_EQ(enemyCatalogue[slot].maxHitPoints, s.hitPoints) << where;
            EXPECT_EQ(enemyCatalogue[slot].slot, slot) << where;
            EXPECT_EQ(LoadedCells(slot), s.cells) << where;
        }
    }
}

struct SizeCase {
    const char* area;
    int slot;
    int scale;
    int width, height;
    // Left, top, right and bottom, in the order compared against bodyLeft..bodyBottom below.
    int body[4];
};

TEST(EnemyCatalogue, ScaledEnemiesGrowWithTheirBodyBoxes) {
    UseBuiltGame();
    // Size and body box are the kind's own numbers times scale: the スライムボス at scale 4 is 4 × 64 =
    // 256 wide with body {48, 112, 208, 256}, four times the plain スライム's {12, 28, 52, 64}.
    const SizeCase cases[] = {
        {"スライムダンジョン", 4, 4, 256, 256, {48, 112, 208, 256}},   // スライムボス
        {"スライムダンジョン", 0, 1, 64, 64, {12, 28, 52, 64}},        // a plain スライム
        {"メインダンジョン", 7, 2, 128, 128, {24, 56, 104, 128}},      // the black スライム
        {"メインダンジョン", 8, 2, 64, 64, {2, 2, 62, 62}},            // the black ビー
        {"石の回廊", 6, 3, 192, 192, {15, 15, 171, 171}},              // ウィスプボス
        {"幻想空間", 3, 2, 128, 128, {16, 2, 108, 128}},               // モノリス
        {"地中神殿", 6, 2, 128, 128, {12, 40, 116, 120}},              // キャットバット
        {"深淵の大地", 6, 5, 320, 320, {30, 85, 290, 255}},            // ドラゴンヘッド
        {"深淵の大地", 8, 1, 32, 160, {10, 22, 16, 153}},              // シャワー
    };
    for (const SizeCase& c : cases) {
        Enter(c.area);
        const EnemyTemplate& t = enemyCatalogue[c.slot];
        const std::string where = std::string(c.area) + " slot " + std::to_string(c.slot);
        EXPECT_EQ(t.scale, c.scale) << where;
        EXPECT_EQ(t.width, c.width) << where;
        EXPECT_EQ(t.height, c.height) << where;
        EXPECT_EQ(t.bodyLeft, c.body[0]) << where;
        EXPECT_EQ(t.bodyTop, c.body[1]) << where;
        EXPECT_EQ(t.bodyRight, c.body[2]) << where;
        EXPECT_EQ(t.bodyBottom, c.body[3]) << where;
    }
    // A second rebuild of the same area scales the kind's own sizes again, not the scaled ones.
    Enter(kSlimeDungeon);
    // Were the second rebuild to scale the already scaled template, the width would come out 4 ×
    // 256 = 1024 instead of 256.
    Enter(kSlimeDungeon);
    EXPECT_EQ(enemyCatalogue[4].width, 256);
    EXPECT_EQ(enemyCatalogue[4].bodyBottom, 256);
}

struct DamageCase {
    const char* area;
    int slot;
    int touchDamage;
    int bulletDamage;
};

TEST(EnemyCatalogue, AMissingDamageTakesTheOtherOne) {
    UseBuiltGame();
    // When a variant lacks one damage, the other is copied: the blue ウィスプ has touch 11 and gets
    // bullet 11, while the green one keeps 12 and 10.
    const DamageCase cases[] = {
        {"石の回廊", 5, 11, 11},            // the blue ウィスプ: no bullet damage of its own
        {"石の回廊", 3, 12, 10},            // the green one keeps both
        {"スライムダンジョン", 0, 10, 10},  // the blue スライム never fires
        {"深淵の大地", 7, 1, 1},            // 透明
        {"深淵の大地", 8, 28, 28},          // シャワー
        {"スライムダンジョン", 4, 20, 9},   // スライムボス
    };
    for (const DamageCase& c : cases) {
        Enter(c.area);
        EXPECT_EQ(enemyCatalogue[c.slot].touchDamage, c.touchDamage) << c.area << " slot " << c.slot;
        EXPECT_EQ(enemyCatalogue[c.slot].bulletDamage, c.bulletDamage) << c.area << " slot " << c.slot;
    }
}

TEST(EnemyCatalogue, AVariantCarriesItsOwnAndItsKindsValues) {
    UseBuiltGame();
    Enter("地中神殿");
    // Besides the variant's own fields, the runtime counters fireTimer and volleyCount come out 0
    // and fireWait equals fireInterval, 70.
    const EnemyTemplate& cat = enemyCatalogue[6];   // キャットバット
    EXPECT_EQ(cat.moveKind, 12);
    EXPECT_EQ(cat.volleyShots, 3);
    EXPECT_EQ(cat.aimMode, 1);
    EXPECT_EQ(cat.fanCount, 7);
    EXPECT_EQ(cat.fanDivisor, 8);
    EXPECT_EQ(cat.fireInterval, 70);
    EXPECT_EQ(cat.fireWait, 70);
    EXPECT_EQ(cat.fireTimer, 0);
    EXPECT_EQ(cat.volleyCount, 0);
    EXPECT_EQ(cat.bulletKind, 0);
    EXPECT_EQ(cat.bulletSize, 3);
    EXPECT_DOUBLE_EQ(cat.bulletSpeed, 4.0);
    EXPECT_EQ(cat.dropChance, 100);
    EXPECT_EQ(cat.dropTable, 2);
    EXPECT_EQ(cat.bossFlag, 3);
    EXPECT_EQ(cat.weakness, -1);
    EXPECT_EQ(cat.flies, 1);
    EXPECT_EQ(cat.passesWalls, 1);
    EXPECT_EQ(cat.muzzleX, 3);
    EXPECT_EQ(cat.muzzleY, 38);
    // Nine steps going 0..4 and back to 0, each held 3 ticks; step 8 carries tick count 0, the
    // same value an empty slot has at step 0.
    const int frames[] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(cat.animFrames[i], frames[i]) << "step " << i;
        EXPECT_EQ(cat.animTicks[i], i < 8 ? 3 : 0) << "step " << i;
    }

    // A second variant of the same area, walking: flies and passesWalls are 0 where the キャットバット
    // has 1.
    const EnemyTemplate& snake = enemyCatalogue[2];   // the purple スネーク
    EXPECT_EQ(snake.moveKind, 4);
    EXPECT_DOUBLE_EQ(snake.speedX, 4.8);
    EXPECT_EQ(snake.bulletKind, 3);
    EXPECT_EQ(snake.dropTable, 1);
    EXPECT_EQ(snake.flies, 0);
    EXPECT_EQ(snake.passesWalls, 0);

    Enter("メインダンジョン");
    const EnemyTemplate& bee = enemyCatalogue[8];     // the black ビー
    EXPECT_EQ(bee.fanCount, 3);
    EXPECT_EQ(bee.fanDivisor, 20);
    // Step 0 lasts 2 ticks and step 2 already has count 0, so this animation is shorter than the
    // キャットバット's.
    EXPECT_DOUBLE_EQ(bee.speedY, 1.0);
    EXPECT_EQ(bee.animTicks[0], 2);
    EXPECT_EQ(bee.animTicks[2], 0);
    const EnemyTemplate& purple = enemyCatalogue[2];  // the purple スライム
    EXPECT_DOUBLE_EQ(purple.speedY, -1.0);
    EXPECT_EQ(purple.moveKind, 3);

    Enter(kFantasy);
    // Weakness 0, 1 and 2 on the three variants; slot 7 carries 99, the value the needle traps
    // also get.
    EXPECT_EQ(enemyCatalogue[3].weakness, 0);         // each モノリス is harmed by one shot only
    EXPECT_EQ(enemyCatalogue[4].weakness, 1);
    EXPECT_EQ(enemyCatalogue[5].weakness, 2);
    EXPECT_EQ(enemyCatalogue[7].weakness, 99);
    EXPECT_EQ(enemyCatalogue[6].muzzleX, 28);
}

// The warp's slot only lends the warper its appear and vanish frames: a copy of it must never
// live, touch, be hit or move.
TEST(EnemyCatalogue, TheWarpIsHarmless) {
    UseBuiltGame();
    // Whatever the slot held before must not show through.
    Enter(kAbyss);
    // Slot 8 of the abyss is the シャワー with 28 touch and bullet damage, so the zeros below show the
    // warp's values replaced it.
    Enter(kFantasy);
    const EnemyTemplate& warp = enemyCatalogue[8];
    EXPECT_EQ(warp.hitPoints, 0);
    EXPECT_EQ(warp.touchDamage, 0);
    EXPECT_EQ(warp.bulletDamage, 0);
    EXPECT_EQ(warp.volleyShots, 0);
    EXPECT_EQ(warp.flies, 1);
    EXPECT_EQ(warp.passesWalls, 1);
    EXPECT_EQ(warp.weakness, -2);
    EXPECT_EQ(warp.width, 64);
    EXPECT_EQ(warp.height, 64);
    // No point lies right of the left edge and left of the right edge, or between top and bottom.
    EXPECT_GE(warp.bodyLeft - warp.bodyRight, 24);
    EXPECT_GE(warp.bodyTop - warp.bodyBottom, 46);
    const int frames[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(warp.animFrames[i], frames[i]);
    // Appear and vanish frames 0..3 then back to 0; step 3 lasts 5 ticks and step 4 has count 0.
    EXPECT_EQ(warp.animTicks[3], 5);
    EXPECT_EQ(warp.animTicks[4], 0);
    EXPECT_EQ(LoadedCells(8), 4);
}

TEST(EnemyCatalogue, UnknownKindsAndColoursWriteNothing) {
    UseBuiltGame();
    Enter(kSlimeDungeon);
    // Slot 6 is empty in this area; the three calls below use an unknown kind, colour 7 and colour
    // -1, and memcmp on the raw bytes only matches because none of them writes anything.
    const EnemyTemplate before = enemyCatalogue[6];
    const int images = LiveImageCount();
    FillCatalogueSlot("ドラゴン", 0, 6);
    FillCatalogueSlot("スライム", 7, 6);
    FillCatalogueSlot("ビー", -1, 6);
    EXPECT_EQ(std::memcmp(&before, &enemyCatalogue[6], sizeof before), 0);
    EXPECT_EQ(LiveImageCount(), images);
    EXPECT_EQ(LoadedCells(6), 0);

    // Colour 2 of the ビー gives 40 hit points and its two-cell sheet, two more live images.
    FillCatalogueSlot("ビー", 2, 6);
    EXPECT_EQ(enemyCatalogue[6].hitPoints, 40);
    EXPECT_EQ(enemyCatalogue[6].slot, 6);
    EXPECT_EQ(LoadedCells(6), 2);
    EXPECT_EQ(LiveImageCount(), images + 2);
    // Filled again, the slot's old sheet goes.
    FillCatalogueSlot("ウィスプボス", 0, 6);
    EXPECT_EQ(LoadedCells(6), 3);
    EXPECT_EQ(LiveImageCount(), images + 3);

    // The needle traps' slots take no variant.
    const int needlePicture = enemyImages[kNeedleTrapImageRow][0];
    const EnemyTemplate trap = enemyCatalogue[kFirstNeedleTrapSlot];
    for (int slot = kFirstNeedleTrapSlot; slot < kCatalogueSlots; ++slot) FillCatalogueSlot("ビー", 2, slot);
    EXPECT_EQ(std::memcmp(&trap, &enemyCatalogue[kFirstNeedleTrapSlot], sizeof trap), 0);
    EXPECT_EQ(enemyImages[kNeedleTrapImageRow][0], needlePicture);
    EXPECT_EQ(LiveImageCount(), images + 3);
}

struct NeedleCase {
    int slot;
    int moveKind;
    double speedX, speedY;
};

// Slots 9..13 share one picture, a 32 × 32 frame and a body inset by 1 pixel; they differ only in
// move kind and speeds, and each reports slot 9 rather than its own index.
void ExpectNeedleTraps(int picture) {
    const NeedleCase cases[] = {{9, 0, 2.0, 0.0}, {10, 1, 2.0, 0.0}, {11, 0, 2.0, 2.0}, {12, 1, 4.0, 0.0}, {13, 0, 2.0, 4.0}};
    for (const NeedleCase& c : cases) {
        const EnemyTemplate& t = enemyCatalogue[c.slot];
        const std::string where = "slot " + std::to_string(c.slot);
        EXPECT_EQ(t.moveKind, c.moveKind) << where;
        EXPECT_DOUBLE_EQ(t.speedX, c.speedX) << where;
        EXPECT_DOUBLE_EQ(t.speedY, c.speedY) << where;
        EXPECT_EQ(t.width, 32) << where;
        EXPECT_EQ(t.height, 32) << where;
        EXPECT_EQ(t.bodyLeft, 1) << where;
        EXPECT_EQ(t.bodyTop, 1) << where;
        EXPECT_EQ(t.bodyRight, 31) << where;
        EXPECT_EQ(t.bodyBottom, 31) << where;
        EXPECT_EQ(t.scale, 1) << where;
        EXPECT_EQ(t.slot, 9) << where;
        EXPECT_EQ(t.volleyShots, 0) << where;
        EXPECT_EQ(t.fireInterval, 100) << where;
        EXPECT_EQ(t.dropChance, 0) << where;
        EXPECT_EQ(t.hitPoints, 999) << where;
        EXPECT_EQ(t.maxHitPoints, 999) << where;
        EXPECT_EQ(t.touchDamage, 20) << where;
        EXPECT_EQ(t.bulletDamage, 0) << where;
        EXPECT_EQ(t.flies, 1) << where;
        EXPECT_EQ(t.passesWalls, 0) << where;
        EXPECT_EQ(t.bossFlag, -1) << where;
        EXPECT_EQ(t.weakness, 99) << where;
        EXPECT_EQ(t.animTicks[0], 0) << where;
    }
    EXPECT_EQ(enemyImages[kNeedleTrapImageRow][0], picture);
}

TEST(EnemyCatalogue, NeedleTrapsAreFilledOnceAndNoRebuildTouchesThem) {
    UseBuiltGame();
    // The traps are given this handle so the test can check it is kept; it is deleted at the end
    // so image counts in other tests are not off by one.
    const int picture = MakeOffscreen(32, 32, 0);
    FillNeedleTraps(picture);
    ExpectNeedleTraps(picture);
    EnemyTemplate before[5];
    std::memcpy(before, &enemyCatalogue[kFirstNeedleTrapSlot], sizeof before);
    // Four rebuilds, the empty 地上 among them, must leave all five trap templates byte-identical.
    for (const char* area : {kSlimeDungeon, kFantasy, kAbyss, "地上"}) {
        Enter(area);
        EXPECT_EQ(std::memcmp(before, &enemyCatalogue[kFirstNeedleTrapSlot], sizeof before), 0) << area;
        ExpectNeedleTraps(picture);
    }
    DeleteImage(picture);
}

TEST(EnemyCatalogue, OldSheetsAreReleasedOnEveryRebuild) {
    UseBuiltGame();
    Enter("地上");
    // 地上 loads no sheet, so this is the baseline; the abyss adds one image per cell of its nine
    // sheets, 5+5+5+3+3+3+9+1+3 = 37.
    const int none = LiveImageCount();
    Enter(kAbyss);
    const int abyss = LiveImageCount();
    EXPECT_EQ(abyss - none, 5 + 5 + 5 + 3 + 3 + 3 + 9 + 1 + 3);
    // スライムダンジョン adds 25, five slots of five cells; returning to or re-entering the abyss lands on
    // exactly its count again, so each rebuild deletes the previous sheets before loading.
    for (int i = 0; i < 3; ++i) {
        Enter(kSlimeDungeon);
        EXPECT_EQ(LiveImageCount() - none, 5 * 5);
        Enter(kAbyss);
        EXPECT_EQ(LiveImageCount(), abyss);
        Enter(kAbyss);
        EXPECT_EQ(LiveImageCount(), abyss);
    }
    // Leaving for 地上 releases every sheet and the count returns to the baseline.
    Enter("地上");
    EXPECT_EQ(LiveImageCount(), none);
}

// Every sheet the catalogue names lies in the data directory with one row of the kind's cells.
struct SheetCase {
    const char* file;
    int cells;
    int cellWidth, cellHeight;
};

TEST(EnemyCatalogue, SheetsHoldTheKindsCells) {
    UseBuiltGame();
    // Each sheet is one row: width is cells × cellWidth and height one cell, so シャワー is 3 × 32 =
    // 96 wide and 160 high, matching its 32 × 160 template in the abyss.
    const SheetCase sheets[] = {
        {"enemy_スライム_青.png", 5, 64, 64},        {"enemy_スライム_緑.png", 5, 64, 64},
        {"enemy_スライム_赤.png", 5, 64, 64},        {"enemy_スライム_金.png", 5, 64, 64},
        {"enemy_スライムボス.png", 5, 64, 64},       {"enemy_スライム_黒.png", 5, 64, 64},
        {"enemy_スライム_紫.png", 5, 64, 64},        {"enemy_ビー_黄.png", 2, 32, 32},
        {"enemy_ビー_青.png", 2, 32, 32},            {"enemy_ビー_赤.png", 2, 32, 32},
        {"enemy_ビー_黒.png", 2, 32, 32},            {"enemy_スケルトン_白.png", 5, 64, 64},
        {"enemy_スケルトン_青.png", 5, 64, 64},      {"enemy_スケルトン_赤.png", 5, 64, 64},
        {"enemy_ウィスプ_緑.png", 2, 64, 64},        {"enemy_ウィスプ_赤.png", 2, 64, 64},
        {"enemy_ウィスプ_青.png", 2, 64, 64},        {"enemy_ウィスプボス.png", 3, 64, 64},
        {"enemy_きのこ_茶.png", 5, 64, 64},          {"enemy_きのこ_青.png", 5, 64, 64},
        {"enemy_きのこ_緑.png", 5, 64, 64},          {"enemy_モノリス_赤.png", 6, 64, 64},
        {"enemy_モノリス_緑.png", 6, 64, 64},        {"enemy_モノリス_青.png", 6, 64, 64},
        {"enemy_ウィッチ_白.png", 5, 64, 64},        {"enemy_ウィッチワープ_白.png", 4, 64, 64},
        {"enemy_スネーク_青.png", 3, 64, 64},        {"enemy_スネーク_茶.png", 3, 64, 64},
        {"enemy_スネーク_紫.png", 3, 64, 64},        {"enemy_火の玉_赤.png", 4, 32, 32},
        {"enemy_火の玉_緑.png", 4, 32, 32},          {"enemy_火の玉_青.png", 4, 32, 32},
        {"enemy_キャットバット_茶.png", 5, 64, 64},  {"enemy_ラット_茶.png", 5, 64, 64},
        {"enemy_ラット_紫.png", 5, 64, 64},          {"enemy_ラット_青.png", 5, 64, 64},
        {"enemy_バット_灰.png", 3, 32, 32},          {"enemy_バット_青.png", 3, 32, 32},
        {"enemy_バット_茶.png", 3, 32, 32},          {"enemy_ドラゴンヘッド.png", 9, 64, 64},
        {"enemy_透明.png", 1, 32, 32},               {"enemy_シャワー.png", 3, 32, 160},
        {"enemy_ニードルトラップ.png", 1, 32, 32},
    };
    for (const SheetCase& s : sheets) {
        // Joined with backslashes onto baseDirectory; a handle from LoadImage is the test's proof
        // the sheet exists.
        GameString path = baseDirectory + "\\data\\";
        path.Append(s.file);
        const int image = LoadImage(path.Text(), 0);
        ASSERT_NE(image, kNoHandle) << "missing";
        int w = 0;
        int h = 0;
        GetImageSize(image, &w, &h);
        // The failure names the sheet by its index in the table, taken from the pointer
        // difference.
        EXPECT_EQ(w, s.cells * s.cellWidth) << "sheet " << &s - sheets;
        EXPECT_EQ(h, s.cellHeight) << "sheet " << &s - sheets;
        DeleteImage(image);
    }
}

}  // namespace
