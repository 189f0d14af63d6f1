#include "world/area.h"

#include <charconv>
#include <cstring>

#include "platform/platform.h"
#include "world/enemy_catalogue.h"
#include "world/map.h"
#include "world/world_state.h"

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

constexpr int kNumberCharacters = 2;       // maps are numbered with two digits
constexpr int kDecimalBase = 10;
constexpr int kDoubleByteWidth = 2;

// The decimal value of the name's last two characters, from their leading digits (0 if none).
int NumberOf(const char* digits) {
    int value = 0;
    const char* end = digits + std::strlen(digits);
    std::from_chars_result r = std::from_chars(digits, end, value, kDecimalBase);
    return r.ec == std::errc() ? value : 0;
}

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

// Two-byte characters are stepped over whole, so a trail byte is never taken for a digit.
int MapNumberStart(const char* name) {
    int starts[kNumberCharacters] = {0, 0};
    int found = 0;
    for (int i = 0; name[i] != '\0';) {
        starts[found % kNumberCharacters] = i;
        ++found;
        const bool pair = IsShiftJisLeadByte(static_cast<unsigned char>(name[i])) && name[i + 1] != '\0';
        i += pair ? kDoubleByteWidth : 1;
    }
    if (found < kNumberCharacters) return 0;
    return starts[found % kNumberCharacters];
}

void EnterMapArea() {
    const char* name = mapName.Text();
    const int start = MapNumberStart(name);
    mapNumber = NumberOf(name + start);
    GameString prefix(name, start > 0 ? start : -1);
    if (!(areaPrefix == prefix.Text())) SetUpArea(prefix);
}

void ApplySwitchEdit(int slot) {
    if (areaName == kTutorialArea && mapNumber == kTutorialSwitchMap && slot == 0) {
        AddLift(kTutorialLiftKind, kTutorialLiftColumn, kTutorialLiftRow);
    }
    // The dungeons' switch edits come with those dungeons.
}

// The surface edit comes with the surface map.
void ApplySurfaceEdit() {}
