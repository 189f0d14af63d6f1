// Start-up before the splash fade (platform, window when there is a display, font), the game's
// start-up through every load to the title from plain directories and from archives, and the
// game's CPU use while it idles at 62.5 frames a second. `--tiny`: one start of each kind and a
// short idle, not judged; a run that fails still fails it (bench_options.h).
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_options.h"
#include "platform/platform.h"

namespace {

constexpr double kStartupTargetMs = 100.0;
constexpr double kIdleTargetPercent = 10.0;
constexpr const char* kIdleFrames = "250";   // about four seconds of frames after start-up
constexpr const char* kTinyIdleFrames = "10";
constexpr const char* kTitleFrames = "70";   // the splash in, every load, the splash out, the title's
constexpr int kStartupRuns = 7;
constexpr int kTinyStartupRuns = 1;

constexpr double kArchiveTargetRatio = 1.20;  // archives may cost a fifth more than plain files
constexpr const char* kPackedDirectories[] = {"data", "sound", "map", "text"};

// How much each measurement does: the full workload, or a token one with --tiny; and whether
// its figures are judged.
struct Workload {
    const char* idleFrames = kIdleFrames;
    int startupRuns = kStartupRuns;
    bool judged = true;
};
Workload workload;
// Measurements that could not be made at all.
int failedRuns = 0;

double StartupMs(bool headless) {
    auto start = std::chrono::steady_clock::now();
    PlatformOptions options;
    options.headless = headless;
    ConfigurePlatform(options);
    SetWindowTitle("hoshinagi");
    if (InitPlatform() != 0) return -1.0;
    SetFontSize(18);
    TextWidth("\x82\xD9\x82\xB5", 4, 0);   // opens the font and renders its first glyphs
    ClearTarget();
    PresentFrame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ShutdownPlatform();
    return ms;
}

// Runs the game for a while with the real clock and reports CPU time over wall time.
double IdleCpuPercent(bool headless) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (headless) {
            execl(HOSHINAGI_BINARY, HOSHINAGI_BINARY, "--headless", "--base", HOSHINAGI_GAME_DIR, "--frames", workload.idleFrames, static_cast<char*>(nullptr));
        } else {
            execl(HOSHINAGI_BINARY, HOSHINAGI_BINARY, "--base", HOSHINAGI_GAME_DIR, "--frames", workload.idleFrames, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    return 100.0 * cpu / wall;
}

// Runs a program to its end; true when it exits with 0.
bool RunToEnd(const std::vector<std::string>& args) {
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The built game's pictures, sounds, maps and texts packed into archives in a new directory, or "".
std::string PackedGameDirectory() {
    char pattern[] = "/tmp/hoshinagi-bench-XXXXXX";
    if (!mkdtemp(pattern)) return "";
    const std::string dir = pattern;
    for (const char* sub : kPackedDirectories) {
        if (!RunToEnd({HNGPACK_BINARY, std::string(HOSHINAGI_GAME_DIR) + "/" + sub, dir + "/" + sub + ".hng"})) return "";
    }
    std::filesystem::create_directory(dir + "/save");
    return dir;
}

// Wall time of the game from its start to the title, headless on the virtual clock.
double GameStartupMs(const std::string& base) {
    auto start = std::chrono::steady_clock::now();
    if (!RunToEnd({HOSHINAGI_BINARY, "--headless", "--fast", "--base", base, "--frames", kTitleFrames})) return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Plain and archived runs take turns, so that a busy machine slows both alike.
void ReportArchiveStartup() {
    const std::string packed = PackedGameDirectory();
    if (packed.empty()) {
        std::printf("startup game: FAILED TO PACK the game directory\n");
        ++failedRuns;
        return;
    }
    std::vector<double> plain, archives;
    for (int i = 0; i < workload.startupRuns; ++i) {
        plain.push_back(GameStartupMs(HOSHINAGI_GAME_DIR));
        archives.push_back(GameStartupMs(packed));
    }
    std::filesystem::remove_all(packed);
    const double plainMs = Median(plain);
    const double archivesMs = Median(archives);
    const bool failed = *std::min_element(plain.begin(), plain.end()) < 0 || *std::min_element(archives.begin(), archives.end()) < 0;
    const double ratio = archivesMs / plainMs;
    failedRuns += failed ? 1 : 0;
    std::printf("startup game plain_ms=%.2f ms\n", plainMs);
    std::printf("startup game archives_ms=%.2f ms (x%.2f of plain, target under x%.2f)%s\n", archivesMs, ratio,
                kArchiveTargetRatio, failed ? " FAILED TO RUN" : !workload.judged ? "" : ratio <= kArchiveTargetRatio ? "" : " MISSED");
}

void Report(const char* what, double value, double target, const char* unit) {
    failedRuns += value < 0 ? 1 : 0;
    std::printf("%s=%.2f%s (target under %.0f%s)%s\n", what, value, unit, target, unit,
                value < 0 ? " FAILED TO RUN" : !workload.judged || value < target ? "" : " MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseBenchOptions(argc, argv);
    if (!options.valid) return kBenchUsageError;
    if (options.tiny) workload = Workload{kTinyIdleFrames, kTinyStartupRuns, false};
    bool display = std::getenv("DISPLAY") != nullptr;
    Report("startup headless_ms", StartupMs(true), kStartupTargetMs, " ms");
    if (display) Report("startup window_ms", StartupMs(false), kStartupTargetMs, " ms");
    ReportArchiveStartup();
    Report("idle headless cpu", IdleCpuPercent(true), kIdleTargetPercent, " %");
    if (display) Report("idle window cpu", IdleCpuPercent(false), kIdleTargetPercent, " %");
    if (!workload.judged) std::printf("startup targets: not judged (--tiny)\n");
    // A figure that misses its target is a finding to read; a measurement that could not be made
    // is a broken benchmark.
    return failedRuns == 0 ? 0 : 1;
}
