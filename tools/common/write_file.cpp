/*
 * Writes the whole buffer with one binary fwrite. When the write falls short or fclose fails, the
 * file is removed and false returned.
 */
#include "write_file.h"

#include <cstdio>

bool WriteFileBytes(const std::string& path, const uint8_t* bytes, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = std::fwrite(bytes, 1, size, f) == size;
    bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    return false;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileBytes(path, bytes.data(), bytes.size());
}
