// The enemy catalogue: the seventeen kinds, every variant of them, the variants of each area and
// the five needle traps. Enemies in the field are copies of these entries.
#include "world/enemy_catalogue.h"

#include <cstring>

#include "core/core_state.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

// ---- The kinds: what every colour of a kind shares ------------------------------------------

constexpr int kMaxKindSteps = 9;     // the longest animation (ドラゴンヘッド) has nine steps
constexpr int kSheetRows = 1;        // every sheet is one row of cells

struct EnemyKind {
    const char* name;
    int cells;
    int cellWidth, cellHeight;
    int bodyLeft, bodyTop, bodyRight, bodyBottom;
    int steps[kMaxKindSteps];
    int stepCount;
    int ticks;                       // every step of a kind is held as long
    int flies, passesWalls;
    int muzzleX, muzzleY;            // 0, 0: the default origin at the body's front
};

// The warp's own table row leaves its body box and movement flags to whatever the slot held.
// It is only the warper's appear and vanish frames (the sheet of slot 8), never an enemy of its
// own, so it gets a box that no overlap test can meet: its left edge lies 64 pixels right of its
// right edge and its top 64 below its bottom. (An empty box of zero size is not enough: the touch
// test is strict, and a point strictly inside the player's box would still count.) It flies and
// passes walls, so that a copy could never fall or hit a tile either.
constexpr int kUnreachableNear = 0;
constexpr int kUnreachableFar = 64;

constexpr EnemyKind kKinds[] = {
    {"スライム", 5, 64, 64, 12, 28, 52, 64, {0, 1, 2, 3, 4, 3, 2, 1}, 8, 5, 0, 0, 0, 0},
    {"ビー", 2, 32, 32, 1, 1, 31, 31, {0, 1}, 2, 2, 1, 0, 0, 0},
    {"スケルトン", 5, 64, 64, 8, 1, 54, 64, {0, 1, 2, 3, 4, 3, 2, 1}, 8, 5, 0, 0, 0, 0},
    {"ウィスプ", 2, 64, 64, 12, 12, 52, 52, {0, 1}, 2, 15, 1, 1, 1, 15},
    {"ウィスプボス", 3, 64, 64, 5, 5, 57, 57, {0, 1, 2, 1}, 4, 5, 1, 0, 1, 32},
    {"きのこ", 5, 64, 64, 9, 4, 53, 64, {0, 1, 2, 3, 4, 3, 2, 1}, 8, 5, 0, 0, 0, 0},
    {"モノリス", 6, 64, 64, 8, 1, 54, 64, {0, 1, 2, 3, 4, 5}, 6, 4, 1, 1, 1, 32},
    {"ウィッチ", 5, 64, 64, 14, 4, 50, 64, {0, 1, 2, 3, 4}, 5, 3, 1, 1, 28, 18},
    {"ウィッチワープ", 4, 64, 64, kUnreachableFar, kUnreachableFar, kUnreachableNear, kUnreachableNear,
     {0, 1, 2, 3}, 4, 5, 1, 1, 0, 0},
    {"スネーク", 3, 64, 64, 10, 14, 54, 64, {0, 1, 2, 1}, 4, 6, 0, 0, 0, 0},
    {"火の玉", 4, 32, 32, 1, 1, 31, 31, {0, 1, 2, 3}, 4, 2, 1, 1, 0, 0},
    {"キャットバット", 5, 64, 64, 6, 20, 58, 60, {0, 1, 2, 3, 4, 3, 2, 1}, 8, 3, 1, 1, 3, 38},
    {"ラット", 5, 64, 64, 14, 4, 50, 64, {0, 1, 2, 1, 0, 3, 4, 3}, 8, 6, 0, 0, 0, 0},
    {"バット", 3, 32, 32, 1, 1, 31, 31, {0, 1, 2, 1}, 4, 5, 1, 0, 0, 0},
    {"ドラゴンヘッド", 9, 64, 64, 6, 17, 58, 51, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, 6, 1, 0, 14, 44},
    {"透明", 1, 32, 32, 15, 15, 16, 16, {0}, 1, 8000, 1, 1, 0, 0},
    {"シャワー", 3, 32, 160, 10, 22, 16, 153, {0, 1, 2}, 3, 4, 1, 1, 0, 0},
};

// ---- The variants: one colour of one kind ---------------------------------------------------

// The warp's hit points are not given either: 0, so that a copy of it never comes to life.
constexpr int kWarpHitPoints = 0;
// Shots pass through it (its table row says -1; with no life and no box it cannot matter, but a
// shot should never stop on an appear frame).
constexpr int kWarpWeakness = -2;

struct EnemyVariant {
    const char* kind;
    int colour;
    const char* sheet;
    int moveKind;
    int hitPoints;
    int touchDamage;
    double speedX, speedY;
    int scale;
    int volleyShots;
    int aimMode;
    int fanCount, fanDivisor;        // 0, 0 for a single bullet
    int fireInterval;
    int bulletKind, bulletSize;
    double bulletSpeed;
    int bulletDamage;
    int dropChance, dropTable;
    int bossFlag;
    int weakness;
};

constexpr EnemyVariant kVariants[] = {
    {"スライム", 0, "enemy_スライム_青.png", 0, 36, 10, 0, 0, 1, 0, 0, 0, 0, 100, 0, 0, 0, 0, 60, 0, -1, -1},
    {"スライム", 1, "enemy_スライム_緑.png", 1, 40, 11, 0.5, 0, 1, 1, 0, 0, 0, 130, 0, 0, 1.5, 10, 60, 0, -1, -1},
    {"スライム", 2, "enemy_スライム_赤.png", 1, 44, 12, 1, 0, 1, 1, 2, 0, 0, 125, 1, 0, 1.5, 10, 60, 0, -1, -1},
    {"スライム", 3, "enemy_スライム_金.png", 2, 60, 12, 1, 0, 1, 1, 1, 0, 0, 120, 2, 0, 2, 10, 80, 1, -1, -1},
    {"スライム", 4, "enemy_スライムボス.png", 3, 1600, 20, 1.5, 2, 4, 3, 0, 41, 64, 64, 0, 0, 3, 9, 100, 2, 0, -1},
    {"スライム", 5, "enemy_スライム_黒.png", 2, 112, 15, 1, -1, 2, 3, 2, 0, 0, 110, 0, 0, 2.5, 11, 80, 1, -1, -1},
    {"スライム", 6, "enemy_スライム_紫.png", 3, 48, 15, 1.5, -1, 1, 1, 2, 0, 0, 120, 3, 0, 2.5, 11, 60, 0, -1, -1},
    {"ビー", 0, "enemy_ビー_黄.png", 1, 32, 12, 3.5, 0, 1, 0, 0, 0, 0, 100, 0, 0, 0, 0, 60, 0, -1, -1},
    {"ビー", 1, "enemy_ビー_青.png", 1, 36, 12, 4, 0, 1, 1, 2, 0, 0, 180, 0, 0, 2, 10, 60, 0, -1, -1},
    {"ビー", 2, "enemy_ビー_赤.png", 1, 40, 12, 3, 0, 1, 1, 1, 0, 0, 90, 1, 0, 2, 11, 60, 0, -1, -1},
    {"ビー", 3, "enemy_ビー_黒.png", 2, 120, 16, 1, 1, 2, 1, 1, 3, 20, 100, 1, 0, 2, 11, 80, 1, -1, -1},
    {"スケルトン", 0, "enemy_スケルトン_白.png", 1, 50, 13, 2, 0, 1, 1, 1, 0, 0, 90, 0, 0, 2.5, 11, 60, 0, -1, -1},
    {"スケルトン", 1, "enemy_スケルトン_青.png", 7, 54, 14, 2.4, 0, 1, 1, 1, 0, 0, 85, 1, 0, 2.8, 11, 60, 0, -1, -1},
    {"スケルトン", 2, "enemy_スケルトン_赤.png", 8, 58, 14, 2.8, 1, 1, 1, 2, 0, 0, 80, 2, 0, 3.2, 12, 60, 1, -1, -1},
    {"ウィスプ", 0, "enemy_ウィスプ_緑.png", 4, 36, 12, 3.2, 0, 1, 1, 2, 0, 0, 140, 2, 1, 2, 10, 60, 0, -1, -1},
    {"ウィスプ", 1, "enemy_ウィスプ_赤.png", 4, 40, 13, 3.6, 0, 1, 1, 2, 0, 0, 125, 1, 1, 2.4, 10, 60, 0, -1, -1},
    {"ウィスプ", 2, "enemy_ウィスプ_青.png", 4, 44, 11, 4, 0, 1, 1, 1, 0, 0, 110, 0, 1, 2.8, 0, 60, 0, -1, -1},
    {"ウィスプボス", 0, "enemy_ウィスプボス.png", 1, 2600, 15, 1.5, 1.5, 3, 5, 3, 0, 0, 20, 4, 2, 3, 12, 100, 2, 1, -1},
    {"きのこ", 0, "enemy_きのこ_茶.png", 9, 60, 16, 1.8, 1, 1, 1, 1, 0, 0, 100, 0, 0, 2.5, 14, 60, 0, -1, -1},
    {"きのこ", 1, "enemy_きのこ_青.png", 9, 66, 17, 2.3, 1.5, 1, 1, 1, 0, 0, 95, 1, 0, 2.8, 14, 60, 0, -1, -1},
    {"きのこ", 2, "enemy_きのこ_緑.png", 10, 72, 17, 2.8, 2, 1, 1, 2, 0, 0, 90, 2, 0, 3.2, 15, 60, 1, -1, -1},
    {"モノリス", 0, "enemy_モノリス_赤.png", 1, 60, 17, 0.8, 0, 2, 1, 1, 0, 0, 140, 1, 1, 2.2, 14, 60, 0, -1, 0},
    {"モノリス", 1, "enemy_モノリス_緑.png", 1, 72, 18, 0.9, 0, 2, 1, 1, 0, 0, 136, 2, 1, 2.5, 14, 60, 0, -1, 1},
    {"モノリス", 2, "enemy_モノリス_青.png", 1, 52, 18, 1, 0, 2, 1, 1, 0, 0, 132, 0, 1, 2.8, 15, 60, 0, -1, 2},
    {"ウィッチ", 0, "enemy_ウィッチ_白.png", 11, 2300, 15, 0, 0, 1, 2, 1, 0, 0, 90, 4, 2, 2.6, 12, 100, 2, 2, -1},
    {"ウィッチ", 1, "enemy_ウィッチ_白.png", 11, 9999, 15, 0, 0, 1, 2, 1, 0, 0, 90, 4, 2, 2.6, 11, 60, 0, -1, 99},
    {"ウィッチワープ", 0, "enemy_ウィッチワープ_白.png", 0, kWarpHitPoints, 0, 0, 0, 1, 0, 0, 0, 0, 100, 0, 0, 0, 0, 60, 0, -1,
     kWarpWeakness},
    {"スネーク", 0, "enemy_スネーク_青.png", 1, 68, 20, 2.5, 0, 1, 1, 1, 0, 0, 85, 0, 0, 2, 14, 60, 0, -1, -1},
    {"スネーク", 1, "enemy_スネーク_茶.png", 6, 73, 20, 2.2, 0, 1, 1, 1, 0, 0, 76, 1, 0, 2.4, 15, 60, 0, -1, -1},
    {"スネーク", 2, "enemy_スネーク_紫.png", 4, 76, 20, 4.8, 0, 1, 1, 1, 0, 0, 75, 3, 0, 2.8, 16, 60, 1, -1, -1},
    {"火の玉", 0, "enemy_火の玉_赤.png", 7, 44, 17, 2.8, 0, 1, 1, 2, 0, 0, 130, 1, 1, 2.2, 14, 60, 0, -1, -1},
    {"火の玉", 1, "enemy_火の玉_緑.png", 7, 48, 18, 3.2, 0, 1, 1, 2, 0, 0, 125, 2, 1, 2.6, 14, 60, 0, -1, -1},
    {"火の玉", 2, "enemy_火の玉_青.png", 7, 52, 18, 3.6, 0, 1, 1, 1, 0, 0, 120, 0, 1, 3, 15, 60, 0, -1, -1},
    {"キャットバット", 0, "enemy_キャットバット_茶.png", 12, 3200, 18, 0, 0, 2, 3, 1, 7, 8, 70, 0, 3, 4, 14, 100, 2, 3, -1},
    {"ラット", 0, "enemy_ラット_茶.png", 3, 74, 20, 1.8, 0.4, 1, 2, 2, 0, 0, 90, 1, 1, 2.2, 16, 60, 0, -1, -1},
    {"ラット", 1, "enemy_ラット_紫.png", 3, 80, 21, 2.1, 0.8, 1, 2, 1, 0, 0, 85, 3, 1, 2.4, 16, 60, 0, -1, -1},
    {"ラット", 2, "enemy_ラット_青.png", 8, 86, 21, 2.4, 1.2, 1, 2, 2, 0, 0, 80, 0, 1, 2.6, 17, 60, 1, -1, -1},
    {"バット", 0, "enemy_バット_灰.png", 5, 54, 17, 2.4, 0, 1, 1, 1, 0, 0, 120, 2, 0, 2, 15, 60, 0, -1, -1},
    {"バット", 1, "enemy_バット_青.png", 5, 58, 18, 2.8, 0, 1, 1, 2, 0, 0, 110, 0, 0, 2.1, 15, 60, 0, -1, -1},
    {"バット", 2, "enemy_バット_茶.png", 5, 62, 18, 3.2, 0, 1, 1, 1, 0, 0, 100, 3, 0, 2.2, 16, 60, 0, -1, -1},
    {"ドラゴンヘッド", 0, "enemy_ドラゴンヘッド.png", 13, 7000, 64, 0, 0, 5, 5, 1, 7, 8, 60, 1, 3, 3.8, 22, 100, 2, 4, 0},
    {"透明", 0, "enemy_透明.png", 14, 9999, 1, 0, 0, 1, 1, 4, 0, 0, 20, 0, 0, 0, 0, 60, 0, -1, -2},
    {"シャワー", 0, "enemy_シャワー.png", 15, 9999, 28, 0, 0, 1, 0, 0, 0, 0, 100, 0, 0, 0, 0, 60, 0, -1, -2},
};

// ---- The areas: which variant each of slots 0..8 holds ---------------------------------------

struct SlotFill {
    const char* kind;                // null: the slot keeps the rebuild's defaults
    int colour;
};

struct AreaCatalogue {
    const char* areaName;
    SlotFill slots[kAreaCatalogueSlots];
};

constexpr SlotFill kNone = {nullptr, 0};

constexpr AreaCatalogue kAreaCatalogues[] = {
    {"チュートリアルダンジョン", {{"スライム", 0}, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
    {"スライムダンジョン",
     {{"スライム", 0}, {"スライム", 1}, {"スライム", 2}, {"スライム", 3}, {"スライム", 4}, kNone, kNone, kNone, kNone}},
    {"メインダンジョン",
     {{"スライム", 1}, {"スライム", 2}, {"スライム", 6}, {"ビー", 0}, {"ビー", 1}, {"ビー", 2}, {"スライム", 3}, {"スライム", 5},
      {"ビー", 3}}},
    {"石の回廊",
     {{"スケルトン", 0}, {"スケルトン", 1}, {"スケルトン", 2}, {"ウィスプ", 0}, {"ウィスプ", 1}, {"ウィスプ", 2},
      {"ウィスプボス", 0}, kNone, kNone}},
    {"幻想空間",
     {{"きのこ", 0}, {"きのこ", 1}, {"きのこ", 2}, {"モノリス", 0}, {"モノリス", 1}, {"モノリス", 2}, {"ウィッチ", 0},
      {"ウィッチ", 1}, {"ウィッチワープ", 0}}},
    {"地中神殿",
     {{"スネーク", 0}, {"スネーク", 1}, {"スネーク", 2}, {"火の玉", 0}, {"火の玉", 1}, {"火の玉", 2}, {"キャットバット", 0},
      kNone, kNone}},
    {"深淵の大地",
     {{"ラット", 0}, {"ラット", 1}, {"ラット", 2}, {"バット", 0}, {"バット", 1}, {"バット", 2}, {"ドラゴンヘッド", 0},
      {"透明", 0}, {"シャワー", 0}}},
    {"デモマップ1",
     {{"スケルトン", 0}, {"スケルトン", 1}, {"スケルトン", 2}, {"ウィスプ", 0}, {"ウィスプ", 1}, {"ウィスプ", 2}, kNone,
      kNone, kNone}},
    {"デモマップ2",
     {{"きのこ", 0}, {"きのこ", 1}, {"きのこ", 2}, {"モノリス", 0}, {"モノリス", 1}, {"モノリス", 2}, kNone, kNone, kNone}},
    {"デモマップ3",
     {{"スネーク", 0}, {"スネーク", 1}, {"スネーク", 2}, {"火の玉", 0}, {"火の玉", 1}, {"火の玉", 2}, kNone, kNone, kNone}},
    {"デモマップ4",
     {{"ラット", 0}, {"ラット", 1}, {"ラット", 2}, {"バット", 0}, {"バット", 1}, {"バット", 2}, kNone, kNone, kNone}},
};

// ---- The rebuild's defaults -----------------------------------------------------------------

constexpr int kDefaultScale = 1;
constexpr int kDefaultFireInterval = 100;
constexpr int kDefaultDropChance = 60;
constexpr int kOrdinaryEnemy = -1;         // bossFlag of an enemy that is no boss
constexpr int kAnyShotHarms = -1;          // weakness


// ---- The needle traps -----------------------------------------------------------------------

constexpr int kNeedleTrapCount = 5;
constexpr int kNeedleTrapSize = 32;
constexpr int kNeedleTrapBodyNear = 1;
constexpr int kNeedleTrapBodyFar = 31;
constexpr int kNeedleTrapHitPoints = 999;
constexpr int kNeedleTrapTouch = 20;
constexpr int kNoShotHarms = 99;

struct NeedleTrapMove {
    int moveKind;
    double speedX, speedY;
};

constexpr NeedleTrapMove kNeedleTrapMoves[kNeedleTrapCount] = {
    {0, 2.0, 0.0}, {1, 2.0, 0.0}, {0, 2.0, 2.0}, {1, 4.0, 0.0}, {0, 2.0, 4.0},
};

const EnemyKind* FindKind(const char* name) {
    for (const EnemyKind& k : kKinds) {
        if (std::strcmp(k.name, name) == 0) return &k;
    }
    return nullptr;
}

const EnemyVariant* FindVariant(const char* kind, int colour) {
    for (const EnemyVariant& v : kVariants) {
        if (v.colour == colour && std::strcmp(v.kind, kind) == 0) return &v;
    }
    return nullptr;
}

void WriteVariant(EnemyTemplate& t, const EnemyVariant& v) {
    t.moveKind = v.moveKind;
    t.hitPoints = v.hitPoints;
    t.touchDamage = v.touchDamage;
    t.speedX = v.speedX;
    t.speedY = v.speedY;
    t.scale = v.scale;
    t.volleyShots = v.volleyShots;
    t.aimMode = v.aimMode;
    t.fanCount = v.fanCount;
    t.fanDivisor = v.fanDivisor;
    t.fireInterval = v.fireInterval;
    t.bulletKind = v.bulletKind;
    t.bulletSize = v.bulletSize;
    t.bulletSpeed = v.bulletSpeed;
    t.bulletDamage = v.bulletDamage;
    t.dropChance = v.dropChance;
    t.dropTable = v.dropTable;
    t.bossFlag = v.bossFlag;
    t.weakness = v.weakness;
}

void WriteKind(EnemyTemplate& t, const EnemyKind& k) {
    t.width = k.cellWidth;
    t.height = k.cellHeight;
    t.bodyLeft = k.bodyLeft;
    t.bodyTop = k.bodyTop;
    t.bodyRight = k.bodyRight;
    t.bodyBottom = k.bodyBottom;
    for (int i = 0; i < kEnemyAnimSteps; ++i) {
        const bool inList = i < k.stepCount;
        t.animFrames[i] = inList ? k.steps[i] : 0;
        t.animTicks[i] = inList ? k.ticks : 0;
    }
    t.flies = k.flies;
    t.passesWalls = k.passesWalls;
    t.muzzleX = k.muzzleX;
    t.muzzleY = k.muzzleY;
}

void LoadSheet(const EnemyKind& k, const char* sheet, int slot) {
    GameString path = baseDirectory + "\\data\\";
    path.Append(sheet);
    LoadImageSheet(path.Text(), k.cells, k.cells, kSheetRows, k.cellWidth, k.cellHeight, enemyImages[slot], 0);
}

// A sheet handle kept after its release could name a picture loaded later in the same place.
// No kind has more than nine cells; the rest of the row is cleared with them, so that a row
// never holds anything but live handles and kNoHandle.
void ReleaseSheet(int slot) {
    for (int cell = 0; cell < kEnemyImageCells; ++cell) {
        DeleteImage(enemyImages[slot][cell]);
        enemyImages[slot][cell] = kNoHandle;
    }
}

// Everything but the fields a rebuild keeps: size, body box, hit points and the two movement flags.
void GiveDefaults(EnemyTemplate& t, int slot) {
    t.scale = kDefaultScale;
    t.muzzleX = 0;
    t.muzzleY = 0;
    t.slot = slot;
    for (int i = 0; i < kEnemyAnimSteps; ++i) {
        t.animFrames[i] = 0;
        t.animTicks[i] = 0;
    }
    t.moveKind = 0;
    t.aimMode = 0;
    t.fanCount = 0;
    t.volleyShots = 0;
    t.fanDivisor = 0;
    t.volleyCount = 0;
    t.fireWait = 0;
    t.fireTimer = 0;
    t.fireInterval = kDefaultFireInterval;
    t.dropChance = kDefaultDropChance;
    t.dropTable = 0;
    t.bulletSpeed = 0.0;
    t.bulletKind = 0;
    t.bulletSize = 0;
    t.touchDamage = 0;
    t.bulletDamage = 0;
    t.speedX = 0.0;
    t.speedY = 0.0;
    t.bossFlag = kOrdinaryEnemy;
    t.weakness = kAnyShotHarms;
}

// The values that follow from the others once the slot is filled.
void Derive(EnemyTemplate& t) {
    t.fireWait = t.fireInterval;
    if (t.scale != 1) {
        t.width *= t.scale;
        t.height *= t.scale;
        t.bodyLeft *= t.scale;
        t.bodyTop *= t.scale;
        t.bodyRight *= t.scale;
        t.bodyBottom *= t.scale;
    }
    if (t.touchDamage == 0) t.touchDamage = t.bulletDamage;
    if (t.bulletDamage == 0) t.bulletDamage = t.touchDamage;
    t.maxHitPoints = t.hitPoints;
}

const AreaCatalogue* CurrentArea() {
    for (const AreaCatalogue& a : kAreaCatalogues) {
        if (areaName == a.areaName) return &a;
    }
    return nullptr;
}

}  // namespace

void BuildEnemyCatalogue() {
    for (int slot = 0; slot < kAreaCatalogueSlots; ++slot) {
        ReleaseSheet(slot);
        GiveDefaults(enemyCatalogue[slot], slot);
    }
    if (const AreaCatalogue* area = CurrentArea()) {
        for (int slot = 0; slot < kAreaCatalogueSlots; ++slot) {
            const SlotFill& fill = area->slots[slot];
            if (fill.kind) FillCatalogueSlot(fill.kind, fill.colour, slot);
        }
    }
    for (int slot = 0; slot < kAreaCatalogueSlots; ++slot) Derive(enemyCatalogue[slot]);
}

// Only the area's slots take variants: the needle traps' entries and picture stay as they are.
void FillCatalogueSlot(const char* kind, int colour, int slot) {
    if (!kind || slot < 0 || slot >= kAreaCatalogueSlots) return;
    const EnemyKind* k = FindKind(kind);
    const EnemyVariant* v = FindVariant(kind, colour);
    if (!k || !v) return;
    EnemyTemplate& t = enemyCatalogue[slot];
    WriteVariant(t, *v);
    WriteKind(t, *k);
    t.slot = slot;
    // A slot filled again outside a rebuild would otherwise keep its old sheet alive for the run.
    ReleaseSheet(slot);
    LoadSheet(*k, v->sheet, slot);
}

void FillNeedleTraps(int needleTrapImage) {
    for (int i = 0; i < kNeedleTrapCount; ++i) {
        EnemyTemplate& t = enemyCatalogue[kFirstNeedleTrapSlot + i];
        t = EnemyTemplate{};
        t.width = kNeedleTrapSize;
        t.height = kNeedleTrapSize;
        t.bodyLeft = kNeedleTrapBodyNear;
        t.bodyTop = kNeedleTrapBodyNear;
        t.bodyRight = kNeedleTrapBodyFar;
        t.bodyBottom = kNeedleTrapBodyFar;
        t.scale = kDefaultScale;
        t.slot = kFirstNeedleTrapSlot;    // all five draw with the one needle-trap picture
        t.moveKind = kNeedleTrapMoves[i].moveKind;
        t.speedX = kNeedleTrapMoves[i].speedX;
        t.speedY = kNeedleTrapMoves[i].speedY;
        t.fireInterval = kDefaultFireInterval;
        t.hitPoints = kNeedleTrapHitPoints;
        t.maxHitPoints = kNeedleTrapHitPoints;
        t.touchDamage = kNeedleTrapTouch;
        t.flies = 1;
        t.passesWalls = 0;
        t.bossFlag = kOrdinaryEnemy;
        t.weakness = kNoShotHarms;
    }
    enemyImages[kNeedleTrapImageRow][0] = needleTrapImage;
}
