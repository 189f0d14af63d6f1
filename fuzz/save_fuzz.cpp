// A save slot's file as the title's slot list and the continue read it (LoadGame), and the same
// bytes through the parser alone. A file that does not load leaves the progress record as it
// was. One that loads is held to what play can make of it, writes again as the held record gives
// (byte for byte the same file when nothing was held), and is then played: a few hundred frames
// of the field on one of the game's own maps, with keys drawn from the input, so that whatever a
// save can bring into play runs under the sanitizers.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/core_state.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/scene_loop.h"
#include "core/settings.h"
#include "field/field_frame.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "fuzz_support.h"
#include "map_source.h"
#include "platform/platform.h"
#include "tile_table.h"
#include "world/map_format.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

constexpr int kSlot = 1;
ProgressRecord parsed;
ProgressRecord before;
unsigned char expected[kSaveFileBytes];

// Where play starts: the new game's spot, and maps entered from the one above them (a slime
// dungeon's floor with firing slimes, the Slime boss's hall, the abyss's showers).
struct PlayStart {
    const char* map;
    int x;
    int y;
};
constexpr int kTopEntryY = -32;
constexpr int ColumnX(int column) { return kTileSize * column - kTileSize / 2; }
constexpr PlayStart kStarts[] = {
    {"Practice_01", 128, 192},
    {"Slime_03", ColumnX(5), kTopEntryY},
    {"Slime_04", ColumnX(72), kTopEntryY},
    {"Earth_04", ColumnX(65), kTopEntryY},
};
constexpr int kStartCount = sizeof kStarts / sizeof kStarts[0];

constexpr int kPlayFrames = 300;
// Directions and the buttons of the default layout's actions (decide and jump 0 ... menu 6);
// Escape (button 8) stays up, so the field is never left for a title that is not there.
constexpr int kPlayKeys = (1 << (kButtonBitBase + 7)) - 1;
constexpr int kDecideKey = 1 << kButtonBitBase;
constexpr int kLongestHold = 24;

// The keys of each frame: runs of held keys drawn from a generator seeded by the input. Past the
// frames of play, decide on every other frame, so that a window still open inside the last frame
// closes.
uint64_t keySeed = 0;
int heldKeys = 0;
int heldFor = 0;
int framesAsked = 0;

uint64_t NextRoll() {
    keySeed ^= keySeed << 13;
    keySeed ^= keySeed >> 7;
    keySeed ^= keySeed << 17;
    return keySeed;
}

int FuzzKeys(int64_t /*frame*/, bool& /*close*/) {
    ++framesAsked;
    if (framesAsked > kPlayFrames) return (framesAsked & 1) ? kDecideKey : 0;
    if (heldFor <= 0) {
        const uint64_t roll = NextRoll();
        heldKeys = static_cast<int>(roll & kPlayKeys);
        heldFor = 1 + static_cast<int>((roll >> 32) % kLongestHold);
    }
    --heldFor;
    return heldKeys;
}

uint64_t SeedOf(const uint8_t* data, size_t size) {
    constexpr uint64_t kOffset = 14695981039346656037ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash = kOffset;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * kPrime;
    return hash | 1;   // the generator never leaves 0
}

// The game's own maps, compiled from their sources into the fuzz directory.
void WriteMaps() {
    TileTable tiles;
    std::string error;
    FUZZ_CHECK(ReadTileTable(HOSHINAGI_TILES_FILE, tiles, error));
    auto map = std::make_unique<MapFile>();
    auto bytes = std::make_unique<unsigned char[]>(kMaxMapFileBytes);
    for (const PlayStart& start : kStarts) {
        const std::string source = std::string(HOSHINAGI_MAP_SOURCES) + "/" + start.map + ".txt";
        FUZZ_CHECK(CompileMapSource(source, tiles, *map, error));
        const int64_t size = EncodeMapFile(*map, bytes.get(), kMaxMapFileBytes);
        FUZZ_CHECK(size > 0);
        WriteFuzzFile(("map/" + std::string(start.map) + ".map").c_str(), bytes.get(), static_cast<size_t>(size));
    }
}

// Every shared picture is a blank one of its cells' size, so that the field draws as it does
// with the game's pictures, bars and numbers included.
void StandInPictures() {
    constexpr int kSinglePictureSize = 32;
    for (int i = 0; i < pictureCatalogueSize; ++i) {
        const PictureEntry& entry = pictureCatalogue[i];
        if (entry.count == 0) {
            *entry.handles = MakeOffscreen(kSinglePictureSize, kSinglePictureSize, 0);
            continue;
        }
        const int image = MakeOffscreen(entry.cellWidth, entry.cellHeight, 0);
        for (int cell = 0; cell < entry.count; ++cell) entry.handles[cell] = image;
    }
}

void StopPlay() {
    DeleteAllImages();
    ShutdownPlatform();
}

// The headless platform, the maps and the pictures, once for the whole run; the platform is shut
// down at exit, so that its pictures are released.
void StartPlay() {
    static const bool started = [] {
        FuzzGameDirectory();
        PlatformOptions options;
        options.headless = true;
        options.fast = true;
        if (ConfigurePlatform(options) != 0 || InitPlatform() != 0) std::abort();
        std::atexit(StopPlay);
        SetDrawTarget(kBackBuffer);
        RemakeOffscreen(backdropCopy);
        RemakeOffscreen(frameCapture);
        RemakeOffscreen(windowBackdrop);
        RemakeOffscreen(screenPicture);
        StandInPictures();
        WriteMaps();
        DefaultSettings();
        SetKeySource(FuzzKeys);
        return true;
    }();
    (void)started;
}

// The loaded record on the chosen map, the field as a continued game finds it after the reset.
void PlayField(const uint8_t* data, size_t size) {
    keySeed = SeedOf(data, size);
    heldFor = 0;
    framesAsked = 0;
    PresentFrame();   // the first frame's keys come from this input's generator
    const PlayStart& start = kStarts[keySeed % kStartCount];
    mapName.Assign(start.map);
    player.x = start.x;
    player.y = start.y;
    player.fx = start.x;
    player.fy = start.y;
    FUZZ_CHECK(LoadMap() == 1);
    scene = kSceneField;
    for (int frame = 0; frame < kPlayFrames && quitRequested == 0 && scene == kSceneField; ++frame) {
        FramePacing();
        ReadInput();
        ClearTarget();
        RunFieldFrame();
        // No cross-fades: a map change or a fade would only hold the next frames back.
        transitionRequest = 0;
        deferTransition = 0;
        PresentFrame();
    }
}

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
    StartPlay();
    ResetProgress();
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
    const int held = HoldSaveToPlay(parsed, kSlot);
    FUZZ_CHECK(EncodeSaveFile(parsed, expected, sizeof expected) == kSaveFileBytes);
    FUZZ_CHECK(SaveGame(kSlot) == 1);
    const std::string written = ReadBack("save/SaveData01.sav");
    FUZZ_CHECK(written.size() == sizeof expected && std::memcmp(written.data(), expected, sizeof expected) == 0);
    if (held == 0) FUZZ_CHECK(written.size() == size && std::memcmp(written.data(), data, size) == 0);
    PlayField(data, size);
    return 0;
}
