/*
 * Turns the harness's command line into HarnessOptions and its PlatformOptions, answering run,
 * help or error. It also writes the JSON state dump at exit, gathered from the world, settings,
 * field, progress and screen states.
 */
#include "game/harness.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/json_writer.h"
#include "platform/safe_write.h"
#include "field/field_state.h"
#include "game/version.h"
#include "screens/screen_state.h"
#include "world/world_state.h"

namespace {

constexpr const char* kUsage =
    "usage: hoshinagi [options]\n"
    "  --headless         no window and no audio device\n"
    "  --base DIR         game directory (default: the executable's)\n"
    "  --input FILE       scripted keys: lines 'FRAME KEYS', KEYS '-' or names joined by '+'\n"
    "                     (Up Down Left Right Z X C A S D Q W Esc Space close); '#' comments\n"
    "  --fast             virtual clock: no pacing, waits return at once\n"
    "  --frames N         end after N presented frames\n"
    "  --screenshot N:FILE  PNG of the picture presented as frame N (repeatable)\n"
    "  --seed N           seed of the random numbers\n"
    "  --dump FILE        JSON of the game's state, written at exit\n"
    "  --audio-out FILE   what would be heard, as raw 16-bit stereo PCM\n"
    "  --record FILE      the keys held, written at exit in --input's format\n"
    "  --vsync            present in step with the display\n"
    "  --version          the game's version\n"
    "  --help             this text\n";

// The whole text must be a number: "12", not "12x", "" or " 12". A value outside T's range also
// fails.
template <typename T>
bool ParseNumber(const char* text, T& value) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end;
}

// The first colon splits frame from file, so "30:a:b.png" shoots frame 30 into "a:b.png". "30:",
// ":x" and "0:x" all fail.
bool ParseScreenshot(const char* text) {
    const char* colon = std::strchr(text, ':');
    if (!colon || colon[1] == '\0') return false;
    int64_t frame = 0;
    auto [ptr, ec] = std::from_chars(text, colon, frame);
    if (ec != std::errc() || ptr != colon || frame < 1) return false;
    return AddScreenshot(frame, colon + 1) == 0;
}

int Fail(const char* what, const char* arg) {
    // Without an argument only the message is printed, then the usage text.
    std::fprintf(stderr, "hoshinagi: %s%s%s\n%s", what, arg ? ": " : "", arg ? arg : "", kUsage);
    return kParseError;
}

}  // namespace

int ParseCommandLine(int argc, char** argv, HarnessOptions& options) {
    PlatformOptions& p = options.platform;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        // An exact compare: there is no --name=value form.
        auto takesValue = [&](const char* name) { return std::strcmp(a, name) == 0; };
        if (std::strcmp(a, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return kParseHelp;
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("%s\n", kGameVersion);
            // These options end the parse wherever they stand, but an earlier bad option has
            // already failed.
            return kParseHelp;
        }
        if (std::strcmp(a, "--headless") == 0) { p.headless = true; continue; }
        if (std::strcmp(a, "--fast") == 0) { p.fast = true; continue; }
        if (std::strcmp(a, "--vsync") == 0) { p.vsync = true; continue; }
        bool valued = takesValue("--base") || takesValue("--input") || takesValue("--frames") ||
                      takesValue("--screenshot") || takesValue("--seed") || takesValue("--dump") ||
                      takesValue("--audio-out") || takesValue("--record");
        if (!valued) return Fail("unknown option", a);
        if (!next) return Fail("missing value for", a);
        // A value option always takes the next argument, even one that starts with "--": "--base
        // --fast" names the directory "--fast".
        ++i;
        if (takesValue("--base")) {
            options.baseOverride = next;
        } else if (takesValue("--input")) {
            p.inputScript = next;
        } else if (takesValue("--dump")) {
            options.dumpPath = next;
        } else if (takesValue("--record")) {
            p.recordPath = next;
        } else if (takesValue("--audio-out")) {
            p.audioOut = next;
        } else if (takesValue("--frames")) {
            if (!ParseNumber(next, p.frameLimit) || p.frameLimit < 1) return Fail("--frames needs a number of 1 or more", next);
        } else if (takesValue("--seed")) {
            if (!ParseNumber(next, p.seed)) return Fail("--seed needs a number from 0 to 4294967295", next);
            // Kept apart from the value so that an explicit seed of 0 differs from no seed.
            p.seedGiven = true;
        } else if (!ParseScreenshot(next)) {
            return Fail("--screenshot needs FRAME:FILE with a frame of 1 or more", next);
        }
    }
    return kParseRun;
}

namespace {

// Only these settings and key assignments go into the dump, nested under "settings".
void DumpSettings(JsonWriter& j) {
    j.BeginObject("settings");
    j.Int("windowed", gameSettings.windowed);
    j.Int("bgmVolume", gameSettings.bgmVolume);
    j.BeginObject("keyAssign");
    const KeyAssign& k = gameSettings.keyAssign;
    j.Int("decide", k.decide);
    j.Int("cancel", k.cancel);
    j.Int("jump", k.jump);
    j.Int("shot", k.shot);
    j.Int("shotChange", k.shotChange);
    j.Int("shield", k.shield);
    j.Int("upHold", k.upHold);
    j.Int("downHold", k.downHold);
    j.Int("menu", k.menu);
    j.EndObject();
    j.Int("noAccelerator", gameSettings.noAccelerator);
    j.Int("vsync", gameSettings.vsync);
    j.EndObject();
}

void DumpProgress(JsonWriter& j) {
    const ProgressRecord& r = progress;
    j.BeginObject("progress");
    j.Int("lifePoints", r.lifePoints);
    j.Int("maxLifePoints", r.maxLifePoints);
    j.Int("lifeTrail", r.lifeTrail);
    j.Int("lifeTrailHold", r.lifeTrailHold);
    j.Double("magicPoints", r.magicPoints);
    j.Int("maxMagicPoints", r.maxMagicPoints);
    j.Int("speedLevel", r.speedLevel);
    j.Int("jumpLevel", r.jumpLevel);
    j.Int("magicRecoveryLevel", r.magicRecoveryLevel);
    j.Int("defenseLevel", r.defenseLevel);
    j.Int("shieldLevel", r.shieldLevel);
    j.IntArray("shotLevels", r.shotLevels, kShotKinds);
    j.Int("coins", r.coins);
    j.Int("keys", r.keys);
    j.IntArray("eventItems", r.eventItems, kEventItemCount);
    j.IntArray("shopBought", r.shopBought, kShopStockCount);
    j.IntArray("bossDefeated", r.bossDefeated, kBossCount);
    j.Int("saveSlot", r.saveSlot);
    j.EndObject();
}

}  // namespace

// Made in memory, then written whole beside its place and renamed into it: a run cut short, or a
// full disk, never leaves half a dump where a test or a tool reads one.
void WriteStateDump(const char* path) {
    // No --dump given: nothing is written.
    if (!path) return;
    char* text = nullptr;
    size_t size = 0;
    // The stream grows its own buffer; text and size are valid only after fclose.
    FILE* f = open_memstream(&text, &size);
    if (!f) {
        std::fprintf(stderr, "hoshinagi: cannot write dump %s\n", path);
        return;
    }
    JsonWriter j(f);
    j.BeginObject();
    j.Int("frame", PresentedFrames());
    j.Int("scene", scene);
    DumpWorldState(j);
    DumpSettings(j);
    DumpFieldState(j);
    DumpProgress(j);
    DumpScreenState(j);
    j.EndObject();
    // A failed close means the JSON may be incomplete, so it is not written.
    const bool made = std::fclose(f) == 0;
    if (!made || SafeWriteSystemFile(path, text, static_cast<int64_t>(size)) != 1) {
        std::fprintf(stderr, "hoshinagi: cannot write dump %s\n", path);
    }
    // Frees the buffer whether or not the write succeeded.
    std::free(text);
}
