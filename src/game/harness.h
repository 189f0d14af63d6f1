// The command line of the headless harness. None of it is needed to play: without options the
// game opens its window and starts as a player expects.
#pragma once

#include "platform/platform.h"

struct HarnessOptions {
    PlatformOptions platform;
    const char* baseOverride = nullptr;   // --base DIR (UTF-8)
    const char* dumpPath = nullptr;       // --dump FILE (UTF-8)
};

constexpr int kParseRun = 0;      // options are fine: run the game
constexpr int kParseHelp = 1;     // --help or --version was printed: end with success
constexpr int kParseError = 2;    // a bad option was reported: end with this exit code

int ParseCommandLine(int argc, char** argv, HarnessOptions& options);

// Writes the state dump (JSON) to the path given with --dump, if any.
void WriteStateDump(const char* path);
