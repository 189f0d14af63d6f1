#include "core/settings.h"

#include <charconv>
#include <cstdio>

#include "core/core_state.h"
#include "core/profile.h"
#include "platform/platform.h"

namespace {

// "スクリーンモード": 1 is full screen.
constexpr int kWindowMode = 0;
constexpr int kFullScreenMode = 1;
constexpr int kSwitchOff = 0;
constexpr int kSwitchOn = 1;
constexpr int kFirstButton = 0;
constexpr int kLastButton = kButtonCount - 1;

constexpr int kNumberBytes = 16;
constexpr int kReportBytes = 256;

// Keys in the order they are read, each with the values the game has a use for and the default
// for a key missing from an existing file, which also stands in for a value outside them.
struct SettingKey {
    const char* key;
    int fallback;
    int lowest;
    int highest;
    int* field;
};

int screenModeValue = 0;

SettingKey settingKeys[] = {
    {"スクリーンモード", kWindowMode, kWindowMode, kFullScreenMode, &screenModeValue},
    {"BGMボリューム", kFirstRunVolume, kMinVolume, kMaxVolume, &gameSettings.bgmVolume},
    {"決定", 1, kFirstButton, kLastButton, &gameSettings.keyAssign.decide},
    {"キャンセル", 2, kFirstButton, kLastButton, &gameSettings.keyAssign.cancel},
    {"ジャンプ", 2, kFirstButton, kLastButton, &gameSettings.keyAssign.jump},
    {"ショット", 3, kFirstButton, kLastButton, &gameSettings.keyAssign.shot},
    {"ショットチェンジ", 0, kFirstButton, kLastButton, &gameSettings.keyAssign.shotChange},
    {"シールド", 1, kFirstButton, kLastButton, &gameSettings.keyAssign.shield},
    {"上方向ホールド", 4, kFirstButton, kLastButton, &gameSettings.keyAssign.upHold},
    {"下方向ホールド", 6, kFirstButton, kLastButton, &gameSettings.keyAssign.downHold},
    {"メニュー表示", 8, kFirstButton, kLastButton, &gameSettings.keyAssign.menu},
    {"3Dアクセラレータを使用しない", kSwitchOff, kSwitchOff, kSwitchOn, &gameSettings.noAccelerator},
    // Ours: the configuration screen's writer keeps keys it does not know.
    {"垂直同期", kSwitchOff, kSwitchOff, kSwitchOn, &gameSettings.vsync},
    {"フォーカス外で一時停止", kSwitchOn, kSwitchOff, kSwitchOn, &gameSettings.pauseUnfocused},
};

// Text of the code page for stderr, which the player reads as UTF-8.
void Shown(const char* text, char* out, int size) {
    if (TextToUtf8(text, out, size) < 0) std::snprintf(out, static_cast<size_t>(size), "%s", "(unreadable)");
}

// A hand-edited value the game has no use for (a button 99 would leave decide deaf) gives way to
// the key's default.
int ReadKey(const SettingKey& k, const char* path) {
    char fallback[kNumberBytes] = {};
    std::to_chars(fallback, fallback + sizeof fallback - 1, k.fallback);
    const int value = ReadProfileInt(kConfigSection, k.key, fallback, path);
    if (value >= k.lowest && value <= k.highest) return value;
    char key[kReportBytes];
    Shown(k.key, key, sizeof key);
    std::fprintf(stderr, "hoshinagi: config.ini: %s=%d is not one of %d..%d, %d used instead\n", key, value, k.lowest, k.highest,
                 k.fallback);
    return k.fallback;
}

}  // namespace

void DefaultSettings() {
    gameSettings.windowed = 1;
    gameSettings.bgmVolume = 0;
    gameSettings.keyAssign = KeyAssign{0, 1, 0, 1, 2, 3, 4, 5, 6};
    gameSettings.noAccelerator = 0;
    gameSettings.vsync = 0;
    gameSettings.pauseUnfocused = 1;
}

void ShippedSettings() {
    DefaultSettings();
    gameSettings.bgmVolume = kFirstRunVolume;
}

void ReadSettings() {
    const GameString path = SaveDirectory() + kConfigPath;
    const int state = ProfileFileState(path.Text());
    if (state == kProfileMissing) return;
    if (state == kProfileRefused) {
        char shown[kMaxPathBytes];
        if (GamePathToSystem(path.Text(), shown, sizeof shown) < 0) Shown(path.Text(), shown, sizeof shown);
        std::fprintf(stderr, "hoshinagi: %s cannot be read as settings; starting with the settings the game ships with\n", shown);
        ShippedSettings();
        return;
    }
    for (const SettingKey& k : settingKeys) *k.field = ReadKey(k, path.Text());
    gameSettings.windowed = screenModeValue == kFullScreenMode ? 0 : 1;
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
