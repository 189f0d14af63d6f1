// The harness's input file (--input): read by the platform before the first frame, then played
// one frame after another.
#include "fuzz_support.h"
#include "platform_internal.h"

namespace {

constexpr int64_t kFramesPlayed = int64_t{1} << 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("input.txt", data, size);
    const std::string path = FuzzGameDirectory() + "/input.txt";
    if (!LoadInputScript(path.c_str())) return 0;
    AdvanceScriptedInput(1);
    AdvanceScriptedInput(kFramesPlayed);
    ScriptedWindowClose();
    return 0;
}
