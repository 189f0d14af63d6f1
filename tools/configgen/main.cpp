// configgen FILE: writes the settings file that a fresh game directory ships with.
//
// Without a settings file the game starts silent (volume 0); the shipped file (ShippedSettings)
// gives the first run the volume a file without that key would give, and the key layout the game
// uses before any file is read, which is the one the README lists. Every key the configuration window writes is
// there, with our vsync key, so the window and a player editing the file by hand find them all.
//
// The file is written by the game's own INI writer, beside the target first and renamed into
// place once complete. A settings file that is already there is the player's and is left alone.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/core_state.h"
#include "core/profile.h"
#include "core/settings.h"
#include "platform/platform.h"

namespace {

constexpr int kScreenModeWindow = 0;     // "スクリーンモード": 1 is full screen, anything else a window
constexpr int kScreenModeFullScreen = 1;
constexpr const char* kPartSuffix = ".part";

struct Entry {
    const char* key;
    int value;
};

// In the order the configuration window writes them, our own keys last.
int WriteAll(const char* path) {
    const GameSettings& s = gameSettings;
    const KeyAssign& k = s.keyAssign;
    const Entry entries[] = {
        {"スクリーンモード", s.windowed == 1 ? kScreenModeWindow : kScreenModeFullScreen},
        {"BGMボリューム", s.bgmVolume},
        {"決定", k.decide},
        {"キャンセル", k.cancel},
        {"ジャンプ", k.jump},
        {"ショット", k.shot},
        {"ショットチェンジ", k.shotChange},
        {"シールド", k.shield},
        {"上方向ホールド", k.upHold},
        {"下方向ホールド", k.downHold},
        {"メニュー表示", k.menu},
        {"3Dアクセラレータを使用しない", s.noAccelerator},
        {"垂直同期", s.vsync},
        {"フォーカス外で一時停止", s.pauseUnfocused},
    };
    for (const Entry& e : entries) {
        const std::string value = std::to_string(e.value);
        if (WriteProfileString(kConfigSection, e.key, value.c_str(), path) != 1) return 0;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: configgen FILE\n");
        return 2;
    }
    const std::filesystem::path target(argv[1]);
    std::error_code error;
    if (std::filesystem::exists(target, error)) return 0;

    const std::string part = target.string() + kPartSuffix;
    char gamePath[kMaxPathBytes];
    if (TextFromUtf8(part.c_str(), gamePath, sizeof gamePath) < 0) {
        std::fprintf(stderr, "configgen: %s cannot be named in the game's encoding\n", part.c_str());
        return 1;
    }
    std::filesystem::remove(part, error);
    ShippedSettings();
    if (WriteAll(gamePath) != 1) {
        std::fprintf(stderr, "configgen: cannot write %s\n", part.c_str());
        std::filesystem::remove(part, error);
        return 1;
    }
    std::filesystem::rename(part, target, error);
    if (error) {
        std::fprintf(stderr, "configgen: cannot put %s in place: %s\n", target.string().c_str(), error.message().c_str());
        std::filesystem::remove(part, error);
        return 1;
    }
    return 0;
}
