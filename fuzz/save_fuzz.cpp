// A save slot's file as the title's slot list and the continue read it (LoadGame), and the same
// bytes through the parser alone. A file that loads is a save the game would write again byte for
// byte; one that does not leaves the progress record as it was.
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "fuzz_support.h"
#include "world/save_data.h"

namespace {

constexpr int kSlot = 1;
ProgressRecord parsed;
ProgressRecord before;

std::string ReadBack(const char* relative) {
    std::string bytes;
    FILE* f = std::fopen((FuzzGameDirectory() + "/" + relative).c_str(), "rb");
    FUZZ_CHECK(f != nullptr);
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool valid = ParseSaveFile(data, static_cast<int64_t>(size), parsed);
    WriteFuzzFile("save/SaveData01.sav", data, size);
    std::memcpy(&before, &progress, sizeof progress);
    const int loaded = LoadGame(kSlot);
    FUZZ_CHECK(loaded == (valid ? 1 : 0));
    if (!loaded) {
        FUZZ_CHECK(std::memcmp(&before, &progress, sizeof progress) == 0);
        return 0;
    }
    FUZZ_CHECK(progress.lifePoints == progress.maxLifePoints);
    FUZZ_CHECK(SaveGame(kSlot) == 1);
    const std::string written = ReadBack("save/SaveData01.sav");
    FUZZ_CHECK(written.size() == size && std::memcmp(written.data(), data, size) == 0);
    return 0;
}
