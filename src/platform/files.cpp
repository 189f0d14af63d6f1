// Reading the game's files: maps, saves, scripts and settings.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "charset.h"
#include "platform_internal.h"

namespace {

constexpr int kMaxOpenFiles = 512;

FILE* openFiles[kMaxOpenFiles + 1] = {};  // slot 0 unused: 0 means failure

FILE* FileFor(int handle) {
    if (handle <= 0 || handle > kMaxOpenFiles) return nullptr;
    return openFiles[handle];
}

}  // namespace

int FileOpen(const char* path, int /*flags*/) {
    char utf8[kMaxPathBytes];
    if (!path || GamePathToUtf8(path, utf8, sizeof utf8) < 0) return 0;
    for (int h = 1; h <= kMaxOpenFiles; ++h) {
        if (openFiles[h]) continue;
        FILE* f = std::fopen(utf8, "rb");
        if (!f) return 0;
        // A directory opens for reading on this system but holds no file's bytes.
        struct stat info;
        if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
            std::fclose(f);
            return 0;
        }
        openFiles[h] = f;
        return h;
    }
    return 0;
}

int FileRead(void* buffer, int64_t size, int handle) {
    FILE* f = FileFor(handle);
    if (!f || size < 0) return -1;
    size_t want = static_cast<size_t>(size);
    return std::fread(buffer, 1, want, f) == want ? 0 : -1;
}

int FileReadLine(char* buffer, int size, int handle) {
    FILE* f = FileFor(handle);
    if (!f || !buffer || size <= 0) return -1;
    int c = std::fgetc(f);
    if (c == EOF) return -1;
    int n = 0;
    bool pendingTrail = false;   // the last byte stored started a two-byte character
    while (c != EOF && c != '\n') {
        if (c != '\r' && n < size - 1) {
            buffer[n++] = static_cast<char>(c);
            pendingTrail = pendingTrail ? false : IsShiftJisLeadByte(static_cast<unsigned char>(c));
        }
        c = std::fgetc(f);
    }
    // A line cut in the middle of a two-byte character loses the orphaned lead byte too.
    if (pendingTrail && n == size - 1) --n;
    buffer[n] = '\0';
    return n;
}

int FileAtEnd(int handle) {
    FILE* f = FileFor(handle);
    if (!f) return 1;
    int c = std::fgetc(f);
    if (c == EOF) return 1;
    std::ungetc(c, f);
    return 0;
}

int FileClose(int handle) {
    FILE* f = FileFor(handle);
    if (!f) return -1;
    std::fclose(f);
    openFiles[handle] = nullptr;
    return 0;
}
