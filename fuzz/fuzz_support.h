// What the fuzz targets share: a game directory of their own, in which each input is written as
// the file the game will read, so that the game's own loaders read it as they read a damaged file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/core_state.h"

// Created once per process, in memory (/dev/shm) when the system has it, with the directories the
// game reads (map, save, text); baseDirectory names it. Its name is ASCII, which code page 932
// keeps as it is, so it is a game path and a system path at once.
// Removed at exit; a crash leaves it for a look at what the game wrote.
inline std::string& FuzzDirectoryName() {
    static std::string name;
    return name;
}

inline void RemoveFuzzGameDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzDirectoryName(), ignored);
}

inline const std::string& FuzzGameDirectory() {
    static const std::string directory = [] {
        char name[] = "/dev/shm/hoshinagi-fuzz-XXXXXX";
        char fallback[] = "/tmp/hoshinagi-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        if (!made) made = mkdtemp(fallback);
        if (!made) std::abort();
        const std::string root = made;
        for (const char* sub : {"/map", "/save", "/text", "/data"}) {
            if (mkdir((root + sub).c_str(), 0755) != 0) std::abort();
        }
        baseDirectory.Assign(root.c_str());
        FuzzDirectoryName() = root;
        std::atexit(RemoveFuzzGameDirectory);
        return root;
    }();
    return directory;
}

// Replaces the file at `relative` ("map/Fuzz_01.map") of the fuzz directory by `size` bytes.
inline void WriteFuzzFile(const char* relative, const uint8_t* data, size_t size) {
    const std::string path = FuzzGameDirectory() + "/" + relative;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    close(fd);
}

// The game path of a file of the fuzz directory: "\text\[MSG] Fuzz_01-001-01.txt".
inline std::string FuzzGamePath(const char* relative) { return FuzzGameDirectory() + relative; }

// A property the game promises broke: stop as a crash does, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
