#include "core/settings.h"

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/profile.h"

namespace {

constexpr int kFullScreenValue = 1;

// Keys in the order they are read, with the default for a key missing from an existing file.
struct SettingKey {
    const char* key;
    const char* fallback;
    int* field;
};

int screenModeValue = 0;

SettingKey settingKeys[] = {
    {"スクリーンモード", "0", &screenModeValue},
    {"BGMボリューム", "80", &gameSettings.bgmVolume},
    {"決定", "1", &gameSettings.keyAssign.decide},
    {"キャンセル", "2", &gameSettings.keyAssign.cancel},
    {"ジャンプ", "2", &gameSettings.keyAssign.jump},
    {"ショット", "3", &gameSettings.keyAssign.shot},
    {"ショットチェンジ", "0", &gameSettings.keyAssign.shotChange},
    {"シールド", "1", &gameSettings.keyAssign.shield},
    {"上方向ホールド", "4", &gameSettings.keyAssign.upHold},
    {"下方向ホールド", "6", &gameSettings.keyAssign.downHold},
    {"メニュー表示", "8", &gameSettings.keyAssign.menu},
    {"3Dアクセラレータを使用しない", "0", &gameSettings.noAccelerator},
    // Ours: the configuration screen's writer keeps keys it does not know.
    {"垂直同期", "0", &gameSettings.vsync},
    {"フォーカス外で一時停止", "1", &gameSettings.pauseUnfocused},
};

}  // namespace

void DefaultSettings() {
    gameSettings.windowed = 1;
    gameSettings.bgmVolume = 0;
    gameSettings.keyAssign = KeyAssign{0, 1, 0, 1, 2, 3, 4, 5, 6};
    gameSettings.noAccelerator = 0;
    gameSettings.vsync = 0;
    gameSettings.pauseUnfocused = 1;
}

void ReadSettings() {
    GameString path = SaveDirectory() + kConfigPath;
    if (!FileExists(path)) return;
    for (const SettingKey& k : settingKeys) {
        *k.field = ReadProfileInt(kConfigSection, k.key, k.fallback, path.Text());
    }
    gameSettings.windowed = screenModeValue == kFullScreenValue ? 0 : 1;
    gameSettings.bgmVolume = ClampVolume(gameSettings.bgmVolume);
}

GameString SaveDirectory() {
    if (saveDirectory.Length() > 0) return saveDirectory;
    return baseDirectory + kPortableSavePath;
}

int ClampVolume(int volume) {
    if (volume < kMinVolume) return kMinVolume;
    if (volume > kMaxVolume) return kMaxVolume;
    return volume;
}
