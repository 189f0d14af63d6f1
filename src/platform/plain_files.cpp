// Opening files of the system for reading. A file the game did not write may be anything a
// player or a stranger put there: only a regular file is read, and opening one never waits (a
// FIFO in a map's place would otherwise hold the game in the open until someone writes to it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
