// State shared by the files of the platform, grouped by what it serves. Nothing outside
// src/platform includes this header.
#pragma once

#include <SDL.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "platform.h"

// ---- Start-up settings and harness switches (set before InitPlatform, read-only after) -----
struct PlatformConfig {
    PlatformOptions options;
    int logicalWidth = 640;
    int logicalHeight = 480;
    bool windowed = true;
    bool accelerated = true;
    char titleUtf8[256] = "";
};
extern PlatformConfig platformConfig;

// ---- Window and presentation (live from InitPlatform to ShutdownPlatform) -----------------
struct VideoState {
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;     // streaming copy of the back buffer
    bool fullscreen = false;
    bool windowClosed = false;          // the user asked to close; stays set
    int64_t presentedFrames = 0;
    void (*frameLimitHandler)() = nullptr;
};
extern VideoState video;

// ---- Drawing state ----------------------------------------------------------------------
struct DrawState {
    pixman_image_t* target = nullptr;   // current draw target
    int targetHandle = kBackBuffer;
    int blendMode = kBlendNone;
    int blendAmount = 255;
    uint32_t colourKey = 0x00FF00;
    bool skipped = false;               // drawing does nothing (SetDrawingSkipped)
};
extern DrawState drawState;

// The back buffer: 640 x 480 premultiplied ARGB.
pixman_image_t* BackBuffer();

// Platform-internal hooks between files.
bool StartImages();
void StopImages();
bool StartText();
void StopText();
bool StartAudio();
void StopAudio();
bool StartInput();
void StopInput();
// A frame's events begin: the taps of the frame before are forgotten (input.cpp).
void BeginFrameEvents();
void PumpInputEvent(const SDL_Event& event);
bool LoadInputScript(const char* path);
void AdvanceScriptedInput(int64_t nextFrame);
bool ScriptedWindowClose();
// Puts the window's closing into the --record file at the frame now being drawn.
void NoteWindowClosed();
void TakeScreenshotsFor(int64_t frame);
// The player's own screenshots and the hold for a lost focus (player_window.cpp).
void NoteWindowEvent(const SDL_Event& event);
void SaveRequestedScreenshot();
// Hold and release every sound and the music, keeping their places (audio.cpp).
void PauseAllSound();
void ResumeAllSound();
void ClockStart();
void AdvanceVirtualClock(uint32_t ms);
bool VirtualClock();
uint64_t VirtualClockMillis();
// --audio-out on the virtual clock (audio_capture.cpp): the file is opened at start-up, SDL's
// device is held paused once the mixer has opened it, and every advance of the clock mixes and
// writes the samples of the time it covered. It stands in for SDL's opening of the device, which
// takes SDL as a shared library the executable may come before, as on Linux; elsewhere
// --audio-out is written by SDL's disk driver on every clock.
#if defined(__linux__)
constexpr bool kAudioCaptureAvailable = true;
#else
constexpr bool kAudioCaptureAvailable = false;
#endif
bool StartAudioCapture(const char* path, uint64_t clockMs);
void AudioCaptureMixerOpened();
void AudioCaptureMixerClosing();
void CaptureAudioUntil(uint64_t clockMs);
void StopAudioCapture();

// Says on stderr that a file (a game path, code page 932) is refused and why, once a run for
// each file and reason (refusals.cpp).
void ReportRefusedFile(const char* name, const char* reason);
// An image (or kBackBuffer) as the bytes of a PNG file (images.cpp).
bool EncodeImagePng(int image, std::vector<uint8_t>& png);
// The descriptor form of OpenRegularFile (plain_files.cpp): -1 unless a regular file opened.
int OpenRegularFileDescriptor(const char* utf8Path);
// Files beyond the game's own operations (files.cpp), for the loaders of pictures and sounds:
// bytes read (fewer at the end; -1 on failure), a seek as fseek's whence gives it (the new
// position, or -1) and the size.
int64_t FileReadSome(int handle, void* buffer, int64_t size);
int64_t FileSeek(int handle, int64_t offset, int whence);
int64_t FileSize(int handle);
// A game file (plain or archived) as an SDL stream that closes the file when it is closed; null
// when the file cannot be opened (file_rwops.cpp).
SDL_RWops* OpenGameFileStream(const char* path);
// The letters after the last dot of a path's file name ("png"), or null.
const char* PathExtension(const char* path);

// Pixels of an image handle (nullptr when the handle is bad or deleted).
pixman_image_t* ImageFor(int handle);
// Composites a whole picture onto the current target with the current blend mode.
void CompositeImage(pixman_image_t* source, int x, int y);

// ---- In a browser (web.cpp) ------------------------------------------------------------------
#if defined(__EMSCRIPTEN__)
// The page's files are laid out as an installed tree seen from this directory (the data in
// /share/hoshinagi); the executable itself is nowhere.
constexpr const char* kWebExecutableDirectory = "/bin";
// Gives the browser its turn for `ms` milliseconds: timers, input and the canvas run meanwhile.
void WebSleep(int ms);
// After each presented frame: the browser gets its turn if the frame gave it none.
void WebFramePresented(int64_t frame);
// Makes what was just written in `directory` last, when it lies in the page's lasting storage;
// false when the browser refuses that storage.
bool WebPersist(const char* directory);
// Hands a picture to the player as a download named `name`.
void WebOfferPicture(const std::vector<uint8_t>& png, const char* name);
// Tells the page that the game has ended, so that it can say so and offer to start again.
void WebGameEnded();
// A file of a package the page is still fetching (the music), opened once it has arrived;
// null when the page does not expect it, or it does not come.
FILE* WebOpenArriving(const char* utf8Path);
#endif
