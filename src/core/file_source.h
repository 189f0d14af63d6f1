// The bytes of a file the game opened through the platform (FileOpen), pulled as far as a
// ByteReader asks: the map, save and shop readers read their files through it.
#pragma once

#include "core/byte_reader.h"

class PlatformFileSource : public ByteSource {
public:
    explicit PlatformFileSource(int handle) : handle_(handle) {}
    bool Pull(unsigned char* out, int64_t count) override;

private:
    int handle_;
};
