// A text script as the field reads it: up to six lines of a message or boss script, each turned
// into the UTF-8 the text layer draws from, and the three lines of a passage with where they lead.
// Lines are cut at 255 bytes without splitting a two-byte character; a passage never leads out of
// the map directory and never to a cell beyond any map.
#include <cstring>

#include "charset.h"
#include "core/helpers.h"
#include "field/scripts.h"
#include "fuzz_support.h"
#include "world/world_state.h"

namespace {

constexpr int kWindowLineCount = 6;
constexpr int kPassageLines = 3;
constexpr size_t kUtf8Bytes = 2048;   // the text layer's room for one line

void CheckLines(int count) {
    for (int i = 0; i < count; ++i) {
        const char* line = ScriptLine(i);
        const size_t length = std::strlen(line);
        FUZZ_CHECK(length < static_cast<size_t>(kScriptLineBytes));
        char utf8[kUtf8Bytes];
        FUZZ_CHECK(Cp932ToUtf8(line, static_cast<int>(length), utf8, sizeof utf8) >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("text/[MSG] Fuzz_01-001-01.txt", data, size);
    const std::string path = FuzzGamePath("\\text\\[MSG] Fuzz_01-001-01.txt");
    const int count = ReadScriptLines(path.c_str(), kWindowLineCount);
    FUZZ_CHECK(count >= 0 && count <= kWindowLineCount);
    CheckLines(count);

    if (ReadScriptLines(path.c_str(), kPassageLines) != kPassageLines) return 0;
    const char* map = nullptr;
    int column = 0;
    int row = 0;
    if (!PassageDestination(map, column, row)) return 0;
    FUZZ_CHECK(std::strcmp(map, "-") == 0 || SafeDataName(map, "the fuzzer") == 1);
    FUZZ_CHECK(column >= -kMaxMapColumns && column <= kMaxMapColumns);
    FUZZ_CHECK(row >= -kMaxMapColumns && row <= kMaxMapColumns);
    return 0;
}
