#include "game/debug_start.h"

#include "core/core_state.h"
#include "core/profile.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "world/map.h"
#include "world/world_state.h"

namespace {

constexpr int kValueBytes = 256;
constexpr int kDemoOn = 1;      // only exactly 1 starts demo play
constexpr int kDebugSaveSlot = -1;   // no save slot: the game began from the start file

constexpr const char* kUseSection = "DebugUse";
constexpr const char* kMapSection = "MapData";
constexpr const char* kPlayerSection = "PlayerData";

// The player data keys in the order they are read.
struct PlayerKey {
    const char* key;
    int* field;
};

const PlayerKey playerKeys[] = {
    {"ライフポイント", &progress.maxLifePoints},
    {"マジックポイント", &progress.maxMagicPoints},
    {"ディフェンスLV", &progress.defenseLevel},
    {"スピードLV", &progress.speedLevel},
    {"ジャンプLV", &progress.jumpLevel},
    {"シールドLV", &progress.shieldLevel},
    {"マジック自然回復LV", &progress.magicRecoveryLevel},
    {"ノーマルショットLV", &progress.shotLevels[0]},
    {"ワイドショットLV", &progress.shotLevels[1]},
    {"レーザーショットLV", &progress.shotLevels[2]},
    {"ブレイクショットLV", &progress.shotLevels[3]},
    {"マジカルショットLV", &progress.shotLevels[4]},
    {"所持コイン数", &progress.coins},
    {"所持鍵数", &progress.keys},
};

// Every key is looked up afresh; a missing one reads as the empty text, that is 0.
int ReadKey(const char* section, const char* key, const GameString& path) {
    return ReadProfileInt(section, key, "", path.Text());
}

int ClampInt(int value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

void SetPlayerPosition(int x, int y) {
    player.x = x;
    player.y = y;
    player.fx = x;
    player.fy = y;
}

}  // namespace

int ReadDebugSettings() {
    GameString path = baseDirectory + kDebugSettingsPath;
    if (ReadKey(kUseSection, "debug.iniを使用するか", path) == 0) return 0;
    if (ReadKey(kUseSection, "DEMOプレイするか", path) == kDemoOn) demoPlay = 1;

    char name[kValueBytes];
    ReadProfileString(kMapSection, "マップファイル", "", name, sizeof name, path.Text());
    mapName.Assign(name);
    int column = ReadKey(kMapSection, "X座標", path);
    int row = ReadKey(kMapSection, "Y座標", path);
    SetPlayerPosition(column, row);

    // Stored as read: a value beyond a cap stays until the next gain clamps it.
    for (const PlayerKey& k : playerKeys) *k.field = ReadKey(kPlayerSection, k.key, path);

    progress.saveSlot = kDebugSaveSlot;
    ChangeScene(kSceneField);
    return 1;
}

void StartFromDebugSettings() {
    // The load brings the map's enemies to life facing the player, so the start must already be
    // in pixels. The file may name any cell: until the map's width is known the column is held to
    // the widest map, so that the pixels cannot overflow.
    const int column = ClampInt(player.x, 0, kMaxMapColumns - 1);
    const int row = ClampInt(player.y, 0, kMapRows - 1);
    SetPlayerPosition(TilesToPixels(column), TilesToPixels(row));
    progress.lifePoints = progress.maxLifePoints;
    progress.lifeTrail = progress.maxLifePoints;
    progress.magicPoints = progress.maxMagicPoints;
    LoadMap();
    // A start beyond the map's end is brought to its last column, so the first frame stands
    // somewhere the map can answer for.
    SetPlayerPosition(TilesToPixels(ClampInt(column, 0, mapWidth - 1)), TilesToPixels(row));
}
