#include "game/game_directories.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/core_state.h"
#include "platform/safe_write.h"
#include "core/settings.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The shipped settings file is a few hundred bytes; anything far larger is not ours.
constexpr size_t kMaxTemplateBytes = 64 * 1024;
constexpr const char* kTemplateFile = "save/config.ini";   // under the installed data
constexpr const char* kConfigFile = "config.ini";
// F12's pictures, beside the saves: the player's data directory when installed.
constexpr const char* kScreenshotsUnderSaves = "screenshots";
constexpr const char* kPortableSaves = "save";

bool HoldsGameData(const fs::path& dir) {
    std::error_code error;
    return fs::is_directory(dir / "data", error) || fs::is_regular_file(dir / "data.hng", error);
}

// A UTF-8 directory as a game path: code page 932, no trailing separator.
bool AssignGamePath(GameString& target, std::string utf8, const char* what) {
    while (utf8.size() > 1 && utf8.back() == '/') utf8.pop_back();
    char cp932[kMaxPathBytes];
    if (TextFromUtf8(utf8.c_str(), cp932, sizeof cp932) < 0) {
        std::fprintf(stderr, "hoshinagi: the %s %s has characters the game cannot name\n", what, utf8.c_str());
        return false;
    }
    target.Assign(cp932);
    return true;
}

// $XDG_DATA_HOME when it names an absolute path; an empty or relative value counts as unset.
std::string DataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/" + kDataHomeUnderHome;
}

// The installed template, read whole when it is a regular file of a sane size.
bool ReadTemplate(const fs::path& path, std::string& bytes) {
    FILE* in = OpenRegularFile(path.c_str());
    if (!in) return false;
    bytes.resize(static_cast<size_t>(kMaxTemplateBytes) + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    const bool read = std::ferror(in) == 0 && got <= static_cast<size_t>(kMaxTemplateBytes);
    std::fclose(in);
    bytes.resize(got);
    return read;
}

// First run: the player's settings start as the installed ones. Without a template the game
// starts on its built-in values, as it would in a build tree without config.ini.
void CopyConfigTemplate(const fs::path& installed, const fs::path& userDir) {
    std::error_code error;
    if (fs::exists(userDir / kConfigFile, error)) return;
    std::string bytes;
    if (!ReadTemplate(installed / kTemplateFile, bytes)) return;
    const GameString target = saveDirectory + kConfigPath;
    if (SafeWriteFile(target.Text(), bytes.data(), static_cast<int64_t>(bytes.size())) != 1) {
        std::fprintf(stderr, "hoshinagi: cannot write %s/%s\n", userDir.c_str(), kConfigFile);
    }
}

bool UsePortable(const std::string& baseUtf8) {
    if (!AssignGamePath(baseDirectory, baseUtf8, "game directory")) return false;
    saveDirectory = baseDirectory + kPortableSavePath;
    SetScreenshotDirectory((fs::path(baseUtf8) / kPortableSaves / kScreenshotsUnderSaves).c_str());
    return true;
}

bool UseInstalled(const fs::path& installed) {
    const std::string dataHome = DataHome();
    if (dataHome.empty()) {
        std::fprintf(stderr, "hoshinagi: neither XDG_DATA_HOME nor HOME names a directory for the saves\n");
        return false;
    }
    const fs::path userDir = fs::path(dataHome) / kUserDirectoryName;
    std::error_code error;
    fs::create_directories(userDir, error);
    if (!fs::is_directory(userDir, error)) {
        std::fprintf(stderr, "hoshinagi: cannot make the save directory %s\n", userDir.c_str());
        return false;
    }
    if (!AssignGamePath(baseDirectory, installed.string(), "game directory")) return false;
    if (!AssignGamePath(saveDirectory, userDir.string(), "save directory")) return false;
    CopyConfigTemplate(installed, userDir);
    SetScreenshotDirectory((userDir / kScreenshotsUnderSaves).c_str());
    return true;
}

}  // namespace

bool FindGameDirectories(const char* baseOverrideUtf8) {
    if (baseOverrideUtf8) return UsePortable(baseOverrideUtf8);
    const fs::path executableDir(ExecutableDirectory());
    if (HoldsGameData(executableDir)) return UsePortable(executableDir.string());
    const fs::path installed = (executableDir / kInstalledDataDirectory).lexically_normal();
    if (HoldsGameData(installed)) return UseInstalled(installed);
    // Neither: the executable's directory, so that what is missing is named where it was looked for.
    return UsePortable(executableDir.string());
}
