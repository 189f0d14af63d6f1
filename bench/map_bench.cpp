// LoadMap of the largest map the format allows: 1000 columns, 256 enemies, 10 item boxes,
// 64 lifts and four switches. The target is under 1 ms a load; prints the figures and fails
// when the median misses it. `--tiny`: three loads, not judged (bench_options.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "bench_options.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "world/map.h"
#include "world/map_format.h"

namespace {

constexpr int kLoads = 500;
constexpr int kTinyLoads = 3;
constexpr double kTargetMicros = 1000.0;
constexpr double kMicrosPerSecond = 1e6;
constexpr double kNanosPerMicro = 1e3;

// <chrono> does not build under the game's code page 932 text flags; the system clock does.
double NowMicros() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * kMicrosPerSecond + static_cast<double>(t.tv_nsec) / kNanosPerMicro;
}

std::unique_ptr<MapFile> LargestMap() {
    auto map = std::make_unique<MapFile>();
    map->version = kCurrentMapVersion;
    map->width = kMaxMapColumns;
    for (int i = 0; i < kMaxMapColumns * kMapRows; ++i) map->tiles[i] = i % kTileCount;
    for (int i = 0; i < kTileCount; ++i) map->classes[i] = i % (kClassSolid + 1);
    map->placementCount = kMaxPlacements;
    for (int i = 0; i < kMaxPlacements; ++i) map->placements[i] = {i * 3, i % kMapRows, i % kCatalogueSlots};
    map->spawnFlagCount = kSpawnKindCount;
    map->spawnFlags[2] = 1;
    map->boxCount = kMaxItemBoxes;
    for (int i = 0; i < kMaxItemBoxes; ++i) map->boxes[i] = {i * 90, 12, i};
    for (int i = 0; i < kSwitchSlots; ++i) map->switches[i] = {1, 100 + i, 5};
    map->liftCount = kMaxLifts;
    for (int i = 0; i < kMaxLifts; ++i) map->lifts[i] = {i * 15, 7, i % 8};
    return map;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions bench = ParseBenchOptions(argc, argv);
    if (!bench.valid) return kBenchUsageError;
    const int loads = bench.tiny ? kTinyLoads : kLoads;
    // A directory of its own, so that runs side by side (the plain and the sanitized build's
    // tests) never share a map file.
    char pattern[] = "/tmp/hoshinagi-map-bench-XXXXXX";
    if (!mkdtemp(pattern)) return EXIT_FAILURE;
    const std::string dir = pattern;
    std::filesystem::create_directories(dir + "/map");
    std::vector<unsigned char> bytes(kMaxMapFileBytes);
    int64_t size = EncodeMapFile(*LargestMap(), bytes.data(), kMaxMapFileBytes);
    if (size < 0) return EXIT_FAILURE;
    std::ofstream(dir + "/map/Main_05.map", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);

    PlatformOptions options;
    options.headless = true;
    options.fast = true;
    ConfigurePlatform(options);
    if (InitPlatform() != 0) return EXIT_FAILURE;
    ResetProgress();
    baseDirectory.Assign(dir.c_str());

    std::vector<double> micros;
    bool failed = false;
    for (int i = 0; i < loads && !failed; ++i) {
        mapName.Assign("Main_05");
        double start = NowMicros();
        int loaded = LoadMap();
        double end = NowMicros();
        failed = loaded != 1;
        micros.push_back(end - start);
    }
    ShutdownPlatform();
    std::filesystem::remove_all(dir);
    if (failed) {
        std::printf("map_bench: the map did not load\n");
        return EXIT_FAILURE;
    }

    std::sort(micros.begin(), micros.end());
    double median = micros[micros.size() / 2];
    std::printf("LoadMap, 1000 columns, %lld bytes, all tables full, %d loads: median %.1f us, "
                "fastest %.1f us, slowest %.1f us (target under %.0f us)\n",
                static_cast<long long>(size), loads, median, micros.front(), micros.back(), kTargetMicros);
    return bench.tiny || median < kTargetMicros ? EXIT_SUCCESS : EXIT_FAILURE;
}
