// Start-up before the splash fade (platform, window when there is a display, font) and the
// game's CPU use while it idles at 62.5 frames a second.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

constexpr double kStartupTargetMs = 100.0;
constexpr double kIdleTargetPercent = 10.0;
constexpr const char* kIdleFrames = "250";   // about four seconds of frames after start-up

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
            execl(HOSHINAGI_BINARY, HOSHINAGI_BINARY, "--headless", "--base", HOSHINAGI_GAME_DIR, "--frames", kIdleFrames, static_cast<char*>(nullptr));
        } else {
            execl(HOSHINAGI_BINARY, HOSHINAGI_BINARY, "--base", HOSHINAGI_GAME_DIR, "--frames", kIdleFrames, static_cast<char*>(nullptr));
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

void Report(const char* what, double value, double target, const char* unit) {
    std::printf("%s=%.2f%s (target under %.0f%s)%s\n", what, value, unit, target, unit,
                value < 0 ? " FAILED TO RUN" : value < target ? "" : " MISSED");
}

}  // namespace

int main() {
    bool display = std::getenv("DISPLAY") != nullptr;
    Report("startup headless_ms", StartupMs(true), kStartupTargetMs, " ms");
    if (display) Report("startup window_ms", StartupMs(false), kStartupTargetMs, " ms");
    Report("idle headless cpu", IdleCpuPercent(true), kIdleTargetPercent, " %");
    if (display) Report("idle window cpu", IdleCpuPercent(false), kIdleTargetPercent, " %");
    return 0;
}
