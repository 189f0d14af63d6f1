// The benchmarks' one switch. `--tiny` runs every measurement with a token workload, so that the
// test suite sees each benchmark run to its end on the real content (ctest, label bench); its
// figures mean nothing then, no target is judged, and only a failure to run fails it.
#pragma once

#include <cstdio>
#include <cstring>

struct BenchOptions {
    bool tiny = false;
    bool valid = true;
};

inline BenchOptions ParseBenchOptions(int argc, char** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tiny") == 0) {
            options.tiny = true;
            continue;
        }
        std::fprintf(stderr, "usage: %s [--tiny]\n", argv[0]);
        options.valid = false;
    }
    return options;
}

// The exit status for a bad command line.
constexpr int kBenchUsageError = 2;
