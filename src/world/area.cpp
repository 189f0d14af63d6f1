#include "world/area.h"

#include "core/globals.h"
#include "world/map.h"

int mapIndexBase = 0;
int spawnInterval = 0;
int spawnCap = 0;
int spawnTimer = 0;
int spawnedCount = 0;

// Matched in this order: the first equal prefix wins.
const AreaEntry areaTable[kAreaCount] = {
    {"Home_", "地上", 0, 0, 0},
    {"Practice_", "チュートリアルダンジョン", 2, 999, 0},
    {"Slime_", "スライムダンジョン", 4, 320, 3},
    {"Main_", "メインダンジョン", 8, 160, 3},
    {"Stone_", "石の回廊", 18, 160, 3},
    {"Fantasy_", "幻想空間", 34, 160, 3},
    {"Temple_", "地中神殿", 45, 140, 4},
    {"Earth_", "深淵の大地", 56, 120, 5},
    {"Demo1_", "デモマップ1", 64, 60, 8},
    {"Demo2_", "デモマップ2", 65, 60, 8},
    {"Demo3_", "デモマップ3", 66, 60, 8},
    {"Demo4_", "デモマップ4", 67, 60, 8},
};

namespace {

// The tutorial's second map gets a lift that carries the player across once its switch is used.
constexpr int kTutorialSwitchMap = 2;
constexpr int kTutorialLiftKind = 1;
constexpr int kTutorialLiftColumn = 30;
constexpr int kTutorialLiftRow = 6;
constexpr const char* kTutorialArea = "チュートリアルダンジョン";

// The enemy catalogue arrives with the enemies; until then an area has no variants to rebuild.
void BuildEnemyCatalogue() {}

}  // namespace

void SetUpArea(const GameString& prefix) {
    areaPrefix = prefix;
    areaName.Assign("");
    for (const AreaEntry& area : areaTable) {
        if (!(prefix == area.prefix)) continue;
        areaName.Assign(area.name);
        mapIndexBase = area.mapIndexBase;
        spawnInterval = area.spawnInterval;
        spawnCap = area.spawnCap;
        break;
    }
    BuildEnemyCatalogue();
}

int MapIndex() { return mapIndexBase + mapNumber; }

void ApplySwitchEdit(int slot) {
    if (areaName == kTutorialArea && mapNumber == kTutorialSwitchMap && slot == 0) {
        AddLift(kTutorialLiftKind, kTutorialLiftColumn, kTutorialLiftRow);
    }
    // The dungeons' switch edits come with those dungeons.
}

// The boss edits and the surface edit come with the bosses and the surface map.
void ApplyBossEdit(int /*flag*/) {}

void ApplySurfaceEdit() {}
