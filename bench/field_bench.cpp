// One field frame on a tutorial-sized map, the player walking right, everything drawn: the time
// of a frame, averaged over many. The frame's budget is 16 ms; the field's share must stay
// under 1 ms on one core.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <unistd.h>

#include "core/globals.h"
#include "core/progress.h"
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
constexpr double kBudgetMicros = 1000.0;
constexpr int kSheetCells = 16;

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
    LoadedSheet(512, 512, kTileCount, chipSheet, true);
    LoadedSheet(128, 32, kItemBoxCells, boxSheet, true);
    backdrop = LoadedSheet(640, 480, 1, nullptr, false);
}

// A tutorial-like map: ground with pits, ledges and one-way floors, blocks, an event point,
// the two cube tiles, an item box, a switch and lifts.
void BuildPracticeMap() {
    ResetProgress();
    mapWidth = kMapColumns;
    std::memset(tileGrid, 0, sizeof tileGrid);
    tileClass[16] = kClassSolid;
    tileClass[17] = kClassOneWay;
    tileClass[18] = kClassMessage;
    tileClass[19] = kClassRecovery;
    tileClass[20] = kClassReturn;
    tileClass[21] = kClassBreakable;
    for (int c = 0; c < kMapColumns; ++c) {
        const bool pit = c % 23 == 20 || c % 23 == 21;
        for (int r = 13; r < kMapRows && !pit; ++r) tileGrid[c * kMapRows + r] = 16;
        if (c % 11 == 5) tileGrid[c * kMapRows + 9] = 17;
        if (c % 17 == 3) tileGrid[c * kMapRows + 12] = 21;
        tileGrid[c * kMapRows + 0] = 16;
    }
    tileGrid[8 * kMapRows + 12] = 18;
    tileGrid[30 * kMapRows + 12] = 19;
    tileGrid[50 * kMapRows + 12] = 20;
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
    player.fx = 128;
    player.fy = 192;
    player.x = 128;
    player.y = 192;
}

// <chrono> does not build under the game's code page; the monotonic clock serves as well.
double NowMicros() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double RunOnce() {
    BuildPracticeMap();
    inputWord = kInputRight;
    const double start = NowMicros();
    for (int i = 0; i < kFramesPerRun; ++i) {
        action.jump = (i % 40) < 18;
        if (player.y > kMapRows * kTileSize) {
            player.fy = 192;
            player.fx = 128;
        }
        ClearTarget();
        RunFieldFrame();
    }
    return (NowMicros() - start) / kFramesPerRun;
}

}  // namespace

int main() {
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

    LoadPictures();
    BuildPracticeMap();
    int w = 0, h = 0;
    if (GetImageSize(tileImages[16], &w, &h) != 0 || GetImageSize(backdropImage, &w, &h) != 0) {
        std::printf("field_bench: the map's pictures did not load\n");
        return 1;
    }
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const double micros = RunOnce();
        if (micros < best) best = micros;
        std::printf("field frame, run %d: %.1f us\n", run + 1, micros);
    }
    std::printf("field frame (best of %d runs of %d frames): %.1f us, budget %.0f us: %s\n", kRuns,
                kFramesPerRun, best, kBudgetMicros, best < kBudgetMicros ? "ok" : "OVER");
    ShutdownPlatform();
    return best < kBudgetMicros ? 0 : 1;
}
