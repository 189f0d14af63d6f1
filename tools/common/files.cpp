/*
 * Reads and writes whole files and creates directories, reporting each outcome as a bool rather
 * than throwing.
 */
#include "files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    // Streaming the buffer copies every byte at once; bad() then catches a read error.
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

bool WriteFileBytes(const std::string& path, const uint8_t* bytes, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = std::fwrite(bytes, 1, size, f) == size;
    // fclose flushes buffered bytes, so it can fail too; either failure removes the partial file.
    bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    return false;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}

bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Any error from create_directories is ignored; success means the directory exists afterwards,
    // which also covers one that was already there.
    return std::filesystem::is_directory(path, ec);
}
