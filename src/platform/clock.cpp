// The millisecond clock, waits and the one random generator of the game.
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform_internal.h"

namespace {

// A wait sleeps until this close to its end and spins the rest: the system's sleep overshoots
// by a fraction of a millisecond, which the frame rule cannot afford, while spinning a whole
// frame would burn a core for nothing.
constexpr auto kSpinMargin = std::chrono::microseconds(300);
constexpr auto kPumpSlice = std::chrono::milliseconds(10);

using SteadyClock = std::chrono::steady_clock;

struct ClockState {
    bool virtualClock = false;
    uint64_t virtualMs = 0;
    SteadyClock::time_point origin = SteadyClock::now();
    uint64_t originMs = 0;        // value of the clock at origin
};
ClockState clockState;

std::mt19937 generator(0);

uint64_t NowMs() {
    if (clockState.virtualClock) return clockState.virtualMs;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - clockState.origin);
    return clockState.originMs + static_cast<uint64_t>(elapsed.count());
}

void PumpWhileWaiting() {
    if (video.sdlStarted) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) video.windowClosed = true;
            PumpInputEvent(e);
        }
    }
}

}  // namespace

void ClockStart() {
    clockState.virtualClock = platformConfig.options.fast;
    clockState.origin = SteadyClock::now();
}

bool VirtualClock() { return clockState.virtualClock; }

// Every advance of the virtual clock also mixes the sound of the time it covered (--audio-out).
void AdvanceVirtualClock(uint32_t ms) {
    clockState.virtualMs += ms;
    CaptureAudioUntil(clockState.virtualMs);
}

uint64_t VirtualClockMillis() { return clockState.virtualMs; }

void SetVirtualClock(uint32_t ms) {
    clockState.virtualMs = ms;
    clockState.originMs = ms;
    clockState.origin = SteadyClock::now();
}

int GetMillis() { return static_cast<int>(NowMs() & kMillisMask); }

void WaitMillis(int ms) {
    if (ms <= 0) return;
    if (clockState.virtualClock) {
        AdvanceVirtualClock(static_cast<uint32_t>(ms));
        return;
    }
#if defined(__EMSCRIPTEN__)
    // In a browser: the page's own event loop runs meanwhile, and delivers the events.
    WebSleep(ms);
    return;
#endif
    const auto end = SteadyClock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        auto left = end - SteadyClock::now();
        if (left <= kSpinMargin) break;
        auto slice = left - kSpinMargin;
        if (slice > kPumpSlice) slice = kPumpSlice;
        std::this_thread::sleep_for(slice);
        PumpWhileWaiting();
    }
    while (SteadyClock::now() < end) {
    }
}

void SeedRandom(uint32_t seed) { generator.seed(seed); }

int Random(int max) {
    if (max <= 0) return 0;
    // Scales one 32-bit draw into 0..max: the same sequence on every machine and library.
    uint64_t draw = generator();
    return static_cast<int>((draw * (static_cast<uint64_t>(max) + 1)) >> 32);
}
