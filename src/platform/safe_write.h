// Writing a whole file so that it never tears: the save files and the settings file.
//
// The bytes go to a temporary file beside the target, are flushed and synced to the disk, and
// only then renamed over the target; the directory is synced last so the rename itself lasts.
// A crash, a full disk or a refused write at any point leaves either the old file or the new
// one, complete, never a mixture or a half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The system calls a safe write makes, in the order it makes them. The game uses the system's
// own (SystemWriteCalls); tests hand in a table in which one of them fails, to see that every
// failure keeps the old file.
struct WriteCalls {
    FILE* (*openTemp)(const char* path);                          // null on failure
    size_t (*write)(const void* data, size_t size, FILE* file);   // bytes written
    int (*flush)(FILE* file);                                     // 0, or EOF on failure
    int (*sync)(FILE* file);                                      // 0, or -1 on failure
    int (*close)(FILE* file);                                     // 0, or EOF; the file is closed either way
    int (*rename)(const char* from, const char* to);              // 0, or -1 on failure
    int (*syncDirectory)(const char* directory);                  // 0, or -1 on failure
};

const WriteCalls& SystemWriteCalls();

// Replaces the file at `path` (a game path: code page 932, backslashes) by `size` bytes of
// `data`. Returns 1 when the new file is in place and synced. Returns 0 on any failure, errno
// then saying why the first step that failed did; a failure before the rename removes the
// temporary file and leaves the old file as it was. (Only
// a failed sync of the directory comes after the rename: the new file is then whole in place,
// but the write is still reported as failed, since it may not survive a power cut.)
int SafeWriteFile(const char* path, const void* data, int64_t size);
int SafeWriteFileWith(const WriteCalls& calls, const char* path, const void* data, int64_t size);
// The same for a path of the system's own (the harness's files, named on its command line).
int SafeWriteSystemFile(const char* systemPath, const void* data, int64_t size);
int SafeWriteSystemFileWith(const WriteCalls& calls, const char* systemPath, const void* data, int64_t size);

// Renames the file at game path `from` to game path `to`, in place of whatever file `to` names
// (a link there is replaced, never followed). 0, or -1 with errno saying why. The rename lasts
// once the directory is synced, which the next safe write into the same directory does.
int RenameGameFile(const char* from, const char* to);

// The temporary file a write of `systemPath` goes through: the same name with ".tmp" added, so
// that it lies in the same directory (a rename cannot cross file systems).
constexpr char kTempSuffix[] = ".tmp";
