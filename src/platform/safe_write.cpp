#include "safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform_internal.h"

namespace {

constexpr mode_t kNewFileMode = 0644;   // narrowed by the umask, as any new file is

// The temporary file is always a new one of our own: a stale one left by a crash is removed, and
// the create refuses a link or a file planted in its place since, so the bytes can never be
// written through a link to somewhere outside the game's directory.
FILE* OpenTemp(const char* path) {
    if (unlink(path) != 0 && errno != ENOENT) return nullptr;
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, kNewFileMode);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
    return file;
}

size_t WriteBytes(const void* data, size_t size, FILE* file) { return std::fwrite(data, 1, size, file); }

int FlushFile(FILE* file) { return std::fflush(file); }

int SyncFile(FILE* file) { return fsync(fileno(file)); }

int CloseFile(FILE* file) { return std::fclose(file); }

int RenameFile(const char* from, const char* to) { return std::rename(from, to); }

int SyncDirectory(const char* directory) {
#if defined(__EMSCRIPTEN__)
    // In a browser the files live in memory until the page writes them to its lasting storage:
    // that, awaited here, is what makes a save last.
    if (WebPersist(directory)) return 0;
    errno = EIO;
    return -1;
#endif
    const int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = fsync(fd);
    // Some file systems cannot sync a directory at all; there is then nothing more to make last.
    if (result != 0 && errno == EINVAL) result = 0;
    close(fd);
    return result;
}

constexpr WriteCalls kSystemCalls = {OpenTemp, WriteBytes, FlushFile, SyncFile, CloseFile, RenameFile, SyncDirectory};

// The directory part of a system path: what lies before its last slash.
void DirectoryOf(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::snprintf(out, size, ".");
        return;
    }
    const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    std::snprintf(out, size, "%.*s", static_cast<int>(length), path);
}

// Writes, flushes, syncs and closes the temporary file; the file is closed whatever fails, and
// errno is left as the first step that failed set it.
bool FillTemp(const WriteCalls& calls, FILE* file, const void* data, size_t size) {
    bool ok = size == 0 || calls.write(data, size, file) == size;
    ok = ok && calls.flush(file) == 0;
    ok = ok && calls.sync(file) == 0;
    const int error = errno;
    const bool closed = calls.close(file) == 0;
    if (!ok) errno = error;
    return closed && ok;
}

// Removes the temporary file of a failed write, keeping the failure's errno.
void RemoveTemp(const char* temp) {
    const int error = errno;
    std::remove(temp);
    errno = error;
}

}  // namespace

const WriteCalls& SystemWriteCalls() { return kSystemCalls; }

int SafeWriteFile(const char* path, const void* data, int64_t size) {
    return SafeWriteFileWith(kSystemCalls, path, data, size);
}

int SafeWriteFileWith(const WriteCalls& calls, const char* path, const void* data, int64_t size) {
    char target[kMaxPathBytes];
    if (!path || GamePathToSystem(path, target, sizeof target) < 0) {
        errno = EINVAL;
        return 0;
    }
    return SafeWriteSystemFileWith(calls, target, data, size);
}

int SafeWriteSystemFile(const char* systemPath, const void* data, int64_t size) {
    return SafeWriteSystemFileWith(kSystemCalls, systemPath, data, size);
}

int SafeWriteSystemFileWith(const WriteCalls& calls, const char* target, const void* data, int64_t size) {
    if (!target || size < 0 || (size > 0 && !data) || std::strlen(target) >= kMaxPathBytes) {
        errno = EINVAL;
        return 0;
    }
    char temp[kMaxPathBytes + sizeof kTempSuffix];
    char directory[kMaxPathBytes];
    std::snprintf(temp, sizeof temp, "%s%s", target, kTempSuffix);
    DirectoryOf(target, directory, sizeof directory);

    FILE* file = calls.openTemp(temp);
    if (!file) return 0;
    if (!FillTemp(calls, file, data, static_cast<size_t>(size)) || calls.rename(temp, target) != 0) {
        RemoveTemp(temp);
        return 0;
    }
    return calls.syncDirectory(directory) == 0 ? 1 : 0;
}

int RenameGameFile(const char* from, const char* to) {
    char source[kMaxPathBytes];
    char target[kMaxPathBytes];
    if (!from || !to || GamePathToSystem(from, source, sizeof source) < 0 || GamePathToSystem(to, target, sizeof target) < 0) {
        errno = EINVAL;
        return -1;
    }
    return std::rename(source, target) == 0 ? 0 : -1;
}
