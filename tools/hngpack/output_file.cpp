// Whole-file writes: see output_file.h.
#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr char kTempSuffix[] = ".tmp";

// Syncs the directory holding `path` (the current one when the path has no parent part), so the
// rename that placed the file is on disk as well.
bool SyncDirectoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const int fd = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + kTempSuffix;
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // Each later step runs even after an earlier failure, so the file is always closed; the rename
    // follows only full success.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    return SyncDirectoryOf(path);
}
