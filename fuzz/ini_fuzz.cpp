// The INI reader as the game's two settings files use it: the bytes are the settings file (read at
// start-up) and the developer's start file (debug.ini), and then the configuration screen writes a
// key into the settings file. The written value reads back, and no other setting changes.
#include <cstring>

#include "core/core_state.h"
#include "core/profile.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "game/debug_start.h"

namespace {

constexpr const char* kWrittenKey = "BGMボリューム";
constexpr const char* kWrittenValue = "57";
constexpr int kWrittenVolume = 57;
constexpr const char* kSection = "Config";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("save/config.ini", data, size);
    WriteFuzzFile("debug.ini", data, size);
    DefaultSettings();
    ReadSettings();
    FUZZ_CHECK(gameSettings.bgmVolume >= kMinVolume && gameSettings.bgmVolume <= kMaxVolume);
    ReadDebugSettings();

    const GameSettings read = gameSettings;
    const std::string path = FuzzGamePath("\\save\\config.ini");
    if (WriteProfileString(kSection, kWrittenKey, kWrittenValue, path.c_str()) != 1) return 0;
    FUZZ_CHECK(ReadProfileInt(kSection, kWrittenKey, "0", path.c_str()) == kWrittenVolume);
    ReadSettings();
    FUZZ_CHECK(gameSettings.windowed == read.windowed);
    FUZZ_CHECK(std::memcmp(&gameSettings.keyAssign, &read.keyAssign, sizeof read.keyAssign) == 0);
    FUZZ_CHECK(gameSettings.noAccelerator == read.noAccelerator && gameSettings.vsync == read.vsync);
    return 0;
}
