// What would be heard, written as raw 16-bit stereo PCM at 44.1 kHz (--audio-out) while the game
// runs on the virtual clock. Nothing plays in real time then, so SDL's own device thread would
// write what the wall clock let through; instead the mixer is run here, from the game's thread,
// each time the clock moves on: exactly the samples of the time it covered, 44.1 a millisecond,
// 705.6 a frame of 16 ms. The position is worked out from the clock in whole numbers (441 tenths
// of a sample a millisecond), so no rounding piles up however long the run: a sound started while
// the clock reads t lands at sample t x 44100 / 1000 of the file, rounded down.
//
// SDL_mixer cannot be asked to mix on demand; its mixing function is what it gives SDL when it
// opens the device. So the platform looks at that one call on its way to SDL, keeps the function,
// and holds SDL's device paused: its thread never mixes, and the game's thread mixes instead.
#include <SDL_mixer.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform_internal.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr uint64_t kMillisPerSecond = 1000;
constexpr int kPieceSamples = 4096;             // mixed and written at a time
constexpr int kSampleBytes = kChannels * static_cast<int>(sizeof(int16_t));
constexpr mode_t kFileMode = 0644;

using OpenDeviceFunction = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);

struct AudioCapture {
    bool armed = false;          // audio out on the virtual clock: the file is written here
    int file = -1;
    SDL_AudioCallback mix = nullptr;   // SDL_mixer's mixing function, once its device is open
    void* mixData = nullptr;
    SDL_AudioDeviceID device = 0;
    uint64_t startMs = 0;        // the clock at sample 0
    uint64_t samplesWritten = 0;
    const char* path = nullptr;
};
AudioCapture capture;

int16_t piece[kPieceSamples * kChannels];

void StopWithError(const char* what) {
    std::fprintf(stderr, "hoshinagi: cannot write the sound to %s: %s: %s\n", capture.path, what, std::strerror(errno));
    close(capture.file);
    capture.file = -1;
}

bool WriteWhole(const void* bytes, size_t size) {
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = write(capture.file, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Silence until the mixer is open: the file's samples keep the clock's positions from the start.
void MixPiece(int samples) {
    const int bytes = samples * kSampleBytes;
    if (!capture.mix) {
        std::memset(piece, 0, static_cast<size_t>(bytes));
        return;
    }
    SDL_LockAudioDevice(capture.device);
    capture.mix(capture.mixData, reinterpret_cast<Uint8*>(piece), bytes);
    SDL_UnlockAudioDevice(capture.device);
}

}  // namespace

#if defined(__linux__)
// SDL_mixer opens its device through this; everyone else's call goes straight on to SDL.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowedChanges) {
    static const OpenDeviceFunction sdlOpen = reinterpret_cast<OpenDeviceFunction>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    if (!sdlOpen) return 0;
    const SDL_AudioDeviceID id = sdlOpen(device, iscapture, desired, obtained, allowedChanges);
    if (id != 0 && capture.armed && !iscapture && desired) {
        capture.mix = desired->callback;
        capture.mixData = desired->userdata;
        capture.device = id;
    }
    return id;
}
#endif

bool StartAudioCapture(const char* path, uint64_t clockMs) {
    StopAudioCapture();
    capture = AudioCapture();
    capture.path = path;
    capture.file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (capture.file < 0) {
        std::fprintf(stderr, "hoshinagi: cannot write the sound to %s: %s\n", path, std::strerror(errno));
        return false;
    }
    capture.armed = true;
    capture.startMs = clockMs;
    return true;
}

// The mixer opened its device: SDL's thread is held paused from now on. A mixer that did not get
// the file's format is not used; the file then stays silent.
void AudioCaptureMixerOpened() {
    if (!capture.armed || !capture.mix) return;
    SDL_PauseAudioDevice(capture.device, 1);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency == kFrequency && format == AUDIO_S16SYS &&
        channels == kChannels) {
        return;
    }
    std::fprintf(stderr, "hoshinagi: the mixer did not open at 44.1 kHz, 16 bits, stereo; %s stays silent\n", capture.path);
    capture.mix = nullptr;
}

void AudioCaptureMixerClosing() {
    capture.mix = nullptr;
    capture.device = 0;
}

void CaptureAudioUntil(uint64_t clockMs) {
    if (!capture.armed || capture.file < 0 || clockMs < capture.startMs) return;
    const uint64_t due = (clockMs - capture.startMs) * kFrequency / kMillisPerSecond;
    while (capture.samplesWritten < due && capture.file >= 0) {
        const uint64_t left = due - capture.samplesWritten;
        const int samples = left < kPieceSamples ? static_cast<int>(left) : kPieceSamples;
        MixPiece(samples);
        if (!WriteWhole(piece, static_cast<size_t>(samples) * kSampleBytes)) {
            StopWithError("write");
            return;
        }
        capture.samplesWritten += static_cast<uint64_t>(samples);
    }
}

void StopAudioCapture() {
    if (capture.file >= 0 && close(capture.file) != 0) {
        std::fprintf(stderr, "hoshinagi: cannot write the sound to %s: %s\n", capture.path, std::strerror(errno));
    }
    capture.file = -1;
    capture.armed = false;
    capture.mix = nullptr;
}
