// The benchmarks' clock: this thread's CPU time, so that other work on the machine does not count
// against a side. A browser has no such clock; there the wall clock of the page's one thread
// serves, and the fastest batch keeps the machine's other work out as far as it can.
#pragma once

#include <time.h>

inline double BenchMillis() {
    timespec t;
#if defined(__EMSCRIPTEN__)
    clock_gettime(CLOCK_MONOTONIC, &t);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
#endif
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
