// Files and directories of the system, by their UTF-8 paths: opening a file for reading, what
// kind of thing a path names, making directories, and where the player's own data belongs.
//
// A file the game did not write may be anything a player or a stranger put there: only a
// regular file is read, and opening one never waits (a FIFO in a map's place would otherwise hold
// the game in the open until someone writes to it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr mode_t kDirectoryMode = 0755;   // narrowed by the umask
constexpr const char* kDataHomeUnderHome = "/.local/share";

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

#include "platform_internal.h"

int OpenRegularFileDescriptor(const char* utf8Path) {
    if (!utf8Path) {
        errno = EINVAL;
        return -1;
    }
    // Without O_NONBLOCK the open itself waits for a FIFO's writer.
    const int fd = open(utf8Path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info;
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A regular file never blocks; the flag is dropped so that reads behave as they always have.
    const int flags = regular ? fcntl(fd, F_GETFL) : -1;
    if (!regular || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = regular ? errno : EINVAL;
        return -1;
    }
    return fd;
}

FILE* OpenRegularFile(const char* utf8Path) {
    const int fd = OpenRegularFileDescriptor(utf8Path);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

bool PathIsDirectory(const char* utf8Path) {
    struct stat info;
    return utf8Path && stat(utf8Path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathIsRegularFile(const char* utf8Path) {
    struct stat info;
    return utf8Path && stat(utf8Path, &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const char* utf8Path) {
    struct stat info;
    return utf8Path && lstat(utf8Path, &info) == 0;
}

bool MakeDirectories(const char* utf8Path) {
    char partial[kMaxPathBytes];
    const int length = std::snprintf(partial, sizeof partial, "%s", utf8Path ? utf8Path : "");
    if (length <= 0 || length >= static_cast<int>(sizeof partial)) return false;
    for (int i = 1; i <= length; ++i) {
        if (partial[i] != '/' && partial[i] != '\0') continue;
        const char kept = partial[i];
        partial[i] = '\0';
        if (mkdir(partial, kDirectoryMode) != 0 && errno != EEXIST) return false;
        partial[i] = kept;
    }
    return PathIsDirectory(utf8Path);
}

// $XDG_DATA_HOME when it names an absolute path (an empty or relative value counts as unset),
// else ~/.local/share.
bool UserDataHome(char* out, int outSize) {
    if (!out || outSize <= 0) return false;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    int written = -1;
    if (IsAbsolute(xdg)) {
        written = std::snprintf(out, static_cast<size_t>(outSize), "%s", xdg);
    } else if (IsAbsolute(home)) {
        written = std::snprintf(out, static_cast<size_t>(outSize), "%s%s", home, kDataHomeUnderHome);
    }
    return written > 0 && written < outSize;
}
