#include "game/game_directories.h"

#include <cstdio>
#include <string>

#include "core/core_state.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "platform/safe_write.h"

namespace {

// The shipped settings file is a few hundred bytes; anything far larger is not ours.
constexpr size_t kMaxTemplateBytes = 64 * 1024;
constexpr const char* kTemplateFile = "/save/config.ini";   // under the installed data
constexpr const char* kConfigFile = "/config.ini";
// F12's pictures, beside the saves: the player's data directory when installed.
constexpr const char* kScreenshotsUnderSaves = "/screenshots";
constexpr const char* kPortableSaves = "/save";

// Paths here are the system's (UTF-8, '/'), joined as text: "" + "/data" is the data directory
// of the current one, where a system that cannot name the executable's directory starts.
bool HoldsGameData(const std::string& dir) {
    return PathIsDirectory((dir + "/data").c_str()) || PathIsRegularFile((dir + "/data.hng").c_str());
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

// The installed template, read whole when it is a regular file of a sane size.
bool ReadTemplate(const std::string& path, std::string& bytes) {
    FILE* in = OpenRegularFile(path.c_str());
    if (!in) return false;
    bytes.resize(kMaxTemplateBytes + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    const bool read = std::ferror(in) == 0 && got <= kMaxTemplateBytes;
    std::fclose(in);
    bytes.resize(got);
    return read;
}

// First run: the player's settings start as the installed ones. Without a template the game
// starts on its built-in values, as it would in a build tree without config.ini.
void CopyConfigTemplate(const std::string& installed, const std::string& userDir) {
    if (PathExists((userDir + kConfigFile).c_str())) return;
    std::string bytes;
    if (!ReadTemplate(installed + kTemplateFile, bytes)) return;
    const GameString target = saveDirectory + kConfigPath;
    if (SafeWriteFile(target.Text(), bytes.data(), static_cast<int64_t>(bytes.size())) != 1) {
        std::fprintf(stderr, "hoshinagi: cannot write %s%s\n", userDir.c_str(), kConfigFile);
    }
}

bool UsePortable(const std::string& baseUtf8) {
    if (!AssignGamePath(baseDirectory, baseUtf8, "game directory")) return false;
    saveDirectory = baseDirectory + kPortableSavePath;
    SetScreenshotDirectory((baseUtf8 + kPortableSaves + kScreenshotsUnderSaves).c_str());
    return true;
}

bool UseInstalled(const std::string& installed) {
    char dataHome[kMaxPathBytes];
    if (!UserDataHome(dataHome, sizeof dataHome)) {
        std::fprintf(stderr, "hoshinagi: neither XDG_DATA_HOME nor HOME names a directory for the saves\n");
        return false;
    }
    const std::string userDir = std::string(dataHome) + "/" + kUserDirectoryName;
    if (!MakeDirectories(userDir.c_str())) {
        std::fprintf(stderr, "hoshinagi: cannot make the save directory %s\n", userDir.c_str());
        return false;
    }
    if (!AssignGamePath(baseDirectory, installed, "game directory")) return false;
    if (!AssignGamePath(saveDirectory, userDir, "save directory")) return false;
    CopyConfigTemplate(installed, userDir);
    SetScreenshotDirectory((userDir + kScreenshotsUnderSaves).c_str());
    return true;
}

// The installed data's directory from the executable's: its own "..", taken off as text so that
// the path shown in a message is the one a player would write.
std::string InstalledDataOf(const std::string& executableDir) {
    const size_t slash = executableDir.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "" : executableDir.substr(0, slash);
    return parent + "/" + kInstalledDataUnderParent;
}

}  // namespace

bool FindGameDirectories(const char* baseOverrideUtf8) {
    if (baseOverrideUtf8) return UsePortable(baseOverrideUtf8);
    const std::string executableDir = ExecutableDirectory();
    if (HoldsGameData(executableDir)) return UsePortable(executableDir);
    const std::string installed = InstalledDataOf(executableDir);
    if (HoldsGameData(installed)) return UseInstalled(installed);
    // Neither: the executable's directory, so that what is missing is named where it was looked for.
    return UsePortable(executableDir);
}
