// One field frame on a tutorial-sized map, the player walking right, everything drawn: the time
// of a frame, averaged over many. The frame's budget is 16 ms; the field's share must stay
// under 1 ms on one core. `--tiny`: one run instead of five, not judged (bench_options.h); it
// still walks the whole way, for the walk over the real map is what must keep working.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <unistd.h>

#include "bench_keys.h"
#include "bench_options.h"
#include "core/game_string.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "core/helpers.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "core/resources.h"
#include "core/scene_loop.h"
#include "field/field_frame.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

constexpr int kMapColumns = 100;
constexpr int kFramesPerRun = 2000;
constexpr int kRuns = 5;
constexpr int kTinyRuns = 1;
constexpr double kBudgetMicros = 1000.0;
constexpr int kSheetCells = 16;

// The map built in code: tile numbers and where things stand.
constexpr int kSolidTile = 16;
constexpr int kOneWayTile = 17;
constexpr int kMessageTile = 18;
constexpr int kRecoveryTile = 19;
constexpr int kReturnTile = 20;
constexpr int kBreakableTile = 21;
constexpr int kGroundRow = 13;
constexpr int kLedgeRow = 9;
constexpr int kPitEvery = 23;
constexpr int kPitWidth = 2;
constexpr int kLedgeEvery = 11;
constexpr int kBlockEvery = 17;
constexpr int kMessageColumn = 8;
constexpr int kRecoveryColumn = 30;
constexpr int kReturnColumn = 50;
constexpr int kHopEvery = 40;     // frames between the walker's jumps
constexpr int kHopHeld = 18;      // frames jump is held
constexpr double kStartX = 128;
constexpr double kStartY = 192;

void PlaceAtStart() {
    player.fx = kStartX;
    player.fy = kStartY;
    player.x = static_cast<int>(kStartX);
    player.y = static_cast<int>(kStartY);
}

int ColourOf(unsigned rgb) { return ColorOf((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Writes a picture the way the game's files come: drawn cells with the green colour key around
// them, loaded back through the platform's PNG loader.
int LoadedSheet(int width, int height, int cells, int* handles, bool keyed) {
    const int canvas = MakeOffscreen(width, height, 0);
    SetDrawTarget(canvas);
    DrawBox(0, 0, width, height, ColourOf(keyed ? 0x00FF00 : 0x203048), 1);
    const int cell = width / kSheetCells;
    for (int i = 0; keyed && i < kSheetCells * kSheetCells; ++i) {
        const int x = (i % kSheetCells) * cell;
        const int y = (i / kSheetCells) * cell;
        DrawBox(x + 2, y + 2, x + cell - 2, y + cell - 2, ColourOf(0x406080 + i), 1);
    }
    SetDrawTarget(kBackBuffer);
    char path[] = "/tmp/field_benchXXXXXX";
    const int fd = mkstemp(path);
    close(fd);
    SaveImagePng(canvas, path);
    DeleteImage(canvas);
    int result = kNoHandle;
    if (cells > 1) {
        LoadImageSheet(path, cells, kSheetCells, kSheetCells, cell, cell, handles, 0);
    } else {
        result = LoadImage(path, 0);
    }
    std::remove(path);
    return result;
}

int chipSheet[kTileCount];
int boxSheet[kItemBoxCells];
int backdrop = kNoHandle;

void LoadPictures() {
    LoadedSheet(kSheetCells * kTileSize, kSheetCells * kTileSize, kTileCount, chipSheet, true);
    LoadedSheet(kItemBoxCells * kTileSize, kTileSize, kItemBoxCells, boxSheet, true);
    backdrop = LoadedSheet(kViewWidth, kViewHeight, 1, nullptr, false);
}

// A tutorial-like map: ground with pits, ledges and one-way floors, blocks, an event point,
// the two cube tiles, an item box, a switch and lifts.
void BuildPracticeMap() {
    ResetProgress();
    mapWidth = kMapColumns;
    std::memset(tileGrid, 0, sizeof tileGrid);
    tileClass[kSolidTile] = kClassSolid;
    tileClass[kOneWayTile] = kClassOneWay;
    tileClass[kMessageTile] = kClassMessage;
    tileClass[kRecoveryTile] = kClassRecovery;
    tileClass[kReturnTile] = kClassReturn;
    tileClass[kBreakableTile] = kClassBreakable;
    for (int c = 0; c < kMapColumns; ++c) {
        const bool pit = c % kPitEvery >= kPitEvery - kPitWidth;
        for (int r = kGroundRow; r < kMapRows && !pit; ++r) tileGrid[c * kMapRows + r] = kSolidTile;
        if (c % kLedgeEvery == 0) tileGrid[c * kMapRows + kLedgeRow] = kOneWayTile;
        if (c % kBlockEvery == 0) tileGrid[c * kMapRows + kGroundRow - 1] = kBreakableTile;
        tileGrid[c * kMapRows] = kSolidTile;
    }
    tileGrid[kMessageColumn * kMapRows + kGroundRow - 1] = kMessageTile;
    tileGrid[kRecoveryColumn * kMapRows + kGroundRow - 1] = kRecoveryTile;
    tileGrid[kReturnColumn * kMapRows + kGroundRow - 1] = kReturnTile;
    for (int i = 0; i < kTileCount; ++i) tileImages[i] = chipSheet[i];
    for (int i = 0; i < kItemBoxCells; ++i) itemBoxImages[i] = boxSheet[i];
    backdropImage = backdrop;
    itemBoxes[0] = {12, 12, 1, 1};
    itemBoxCount = 1;
    switches[0] = {14, 12, 1};
    lifts[0] = {40 * kTileSize, 10 * kTileSize, 1, 1};
    lifts[1] = {60 * kTileSize, 11 * kTileSize, 4, 1};
    lifts[2] = {70 * kTileSize, 8 * kTileSize, 2, 1};
    liftCount = 3;
    PlaceAtStart();
}

// <chrono> does not build under the game's code page; the monotonic clock serves as well.
double NowMicros() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// The tutorial's first map as the build compiled it, with the game's own pictures, when the
// game directory holds them; otherwise the map above with pictures made here.
int realMap = 0;

// The walker carries no key: an item box it touches stays shut, for its window is no field frame.
void StartMap() {
    if (!realMap) {
        BuildPracticeMap();
        return;
    }
    ResetProgress();
    progress.keys = 0;
    mapName.Assign("Practice_01");
    LoadMap();
    PlaceAtStart();
}

// Frames presented during the run are windows answered by AnswerEveryWindow.
double RunOnce(int64_t& windowFrames) {
    StartMap();
    const int64_t presentedBefore = PresentedFrames();
    const double start = NowMicros();
    for (int i = 0; i < kFramesPerRun; ++i) {
        // A window read the keys; the walk goes on with its own.
        inputWord = kInputRight;
        action = Actions{};
        action.jump = (i % kHopEvery) < kHopHeld;
        if (player.y > kMapRows * kTileSize) PlaceAtStart();
        ClearTarget();
        RunFieldFrame();
    }
    const double micros = (NowMicros() - start) / kFramesPerRun;
    windowFrames += PresentedFrames() - presentedBefore;
    return micros;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseBenchOptions(argc, argv);
    if (!options.valid) return kBenchUsageError;
    const int runs = options.tiny ? kTinyRuns : kRuns;
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    ConfigurePlatform(o);
    if (InitPlatform() != 0) return 1;
    SetDrawTarget(kBackBuffer);
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    RemakeOffscreen(windowBackdrop);
    scene = kSceneField;
    SetKeySource(AnswerEveryWindow);

    baseDirectory.Assign(HOSHINAGI_GAME_DIR);
    realMap = FileExists(baseDirectory + "\\map\\Practice_01.map");
    if (realMap) LoadPictureCatalogue();
    LoadPictures();
    StartMap();
    std::printf("map: %s\n", realMap ? "Practice_01 with the game's pictures" : "built in code");
    int w = 0, h = 0;
    if (GetImageSize(tileImages[kSolidTile], &w, &h) != 0 || GetImageSize(backdropImage, &w, &h) != 0) {
        std::printf("field_bench: the map's pictures did not load\n");
        return 1;
    }
    double best = 1e9;
    int64_t windowFrames = 0;
    for (int run = 0; run < runs; ++run) {
        const double micros = RunOnce(windowFrames);
        if (micros < best) best = micros;
        std::printf("field frame, run %d: %.1f us\n", run + 1, micros);
    }
    if (windowFrames > 0) std::printf("field_bench: the runs include %lld frames of windows\n", static_cast<long long>(windowFrames));
    std::printf("field frame (best of %d runs of %d frames): %.1f us, budget %.0f us: %s\n", runs, kFramesPerRun, best,
                kBudgetMicros, options.tiny ? "not judged (--tiny)" : best < kBudgetMicros ? "ok" : "OVER");
    ShutdownPlatform();
    return options.tiny || best < kBudgetMicros ? 0 : 1;
}
