// Start and stop, the window, presenting frames, screenshots and the harness switches.
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "charset.h"
#include "platform_internal.h"

PlatformConfig platformConfig;
VideoState video;

namespace {

constexpr int kMinimumDesktopMargin = 80;   // room left for panels when sizing the window

struct Screenshot {
    int64_t frame;
    std::string path;
};
Screenshot screenshots[kMaxScreenshots];
int screenshotCount = 0;
char executableDirectory[kMaxPathBytes] = ".";

// The largest whole multiple of the logical size that fits the desktop, for the first window.
int StartingScale() {
#if defined(__EMSCRIPTEN__)
    return 1;   // In a browser: the page scales the canvas by whole steps itself.
#endif
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int sw = (usable.w) / platformConfig.logicalWidth;
    int sh = (usable.h - kMinimumDesktopMargin) / platformConfig.logicalHeight;
    return std::max(1, std::min(sw, sh));
}

bool CreateWindow() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    int scale = StartingScale();
#if defined(__EMSCRIPTEN__)
    // In a browser a resizable window would make the canvas the page's size; the page scales it.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (!platformConfig.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    video.window = SDL_CreateWindow(platformConfig.titleUtf8, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    platformConfig.logicalWidth * scale, platformConfig.logicalHeight * scale, flags);
    if (!video.window) return false;
    video.fullscreen = !platformConfig.windowed;
    Uint32 rflags = platformConfig.accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (platformConfig.options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    video.renderer = SDL_CreateRenderer(video.window, -1, rflags);
    if (!video.renderer && platformConfig.accelerated) {
        rflags = (rflags & ~SDL_RENDERER_ACCELERATED) | SDL_RENDERER_SOFTWARE;
        video.renderer = SDL_CreateRenderer(video.window, -1, rflags);
    }
    if (!video.renderer) return false;
    SDL_RenderSetLogicalSize(video.renderer, platformConfig.logicalWidth, platformConfig.logicalHeight);
    SDL_RenderSetIntegerScale(video.renderer, SDL_TRUE);
    video.texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      platformConfig.logicalWidth, platformConfig.logicalHeight);
    return video.texture != nullptr;
}

void ToggleFullscreen() {
    if (!video.window) return;
    video.fullscreen = !video.fullscreen;
    SDL_SetWindowFullscreen(video.window, video.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool IsAltEnter(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && !e.key.repeat &&
           (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
           (e.key.keysym.mod & KMOD_ALT);
}

void FindExecutableDirectory() {
#if defined(__EMSCRIPTEN__)
    // In a browser there is no executable file: the page lays the game out as an installed tree,
    // the data in /share/hoshinagi beside this directory, the saves in the lasting storage.
    std::snprintf(executableDirectory, sizeof executableDirectory, "%s", kWebExecutableDirectory);
    return;
#endif
    char buf[kMaxPathBytes];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return;
    buf[n] = '\0';
    char* slash = std::strrchr(buf, '/');
    if (!slash) return;
    if (slash == buf) slash[1] = '\0'; else *slash = '\0';
    std::snprintf(executableDirectory, sizeof executableDirectory, "%s", buf);
}

void Present() {
    if (!video.renderer) return;
    pixman_image_t* back = BackBuffer();
    SDL_UpdateTexture(video.texture, nullptr, pixman_image_get_data(back), pixman_image_get_stride(back));
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    SDL_RenderCopy(video.renderer, video.texture, nullptr, nullptr);
    SDL_RenderPresent(video.renderer);
}

}  // namespace

int ConfigurePlatform(const PlatformOptions& options) {
    platformConfig.options = options;
    if (options.seedGiven) SeedRandom(options.seed);
    return LoadInputScript(options.inputScript) ? 0 : -1;
}

int AddScreenshot(int64_t frame, const char* path) {
    if (screenshotCount >= kMaxScreenshots || frame < 1 || !path) return -1;
    screenshots[screenshotCount++] = Screenshot{frame, path};
    return 0;
}

void SetFrameLimitHandler(void (*handler)()) { video.frameLimitHandler = handler; }

void TakeScreenshotsFor(int64_t frame) {
    for (int i = 0; i < screenshotCount; ++i) {
        if (screenshots[i].frame != frame) continue;
        if (SaveImagePng(kBackBuffer, screenshots[i].path.c_str()) != 0) {
            std::fprintf(stderr, "hoshinagi: cannot write screenshot %s\n", screenshots[i].path.c_str());
        }
    }
}

int InitPlatform() {
    FindExecutableDirectory();
    const PlatformOptions& o = platformConfig.options;
    const bool captured = o.audioOut && o.fast && kAudioCaptureAvailable;
    if (captured) {
        // On the virtual clock the game's own thread mixes what the frames played into the file
        // (audio_capture.cpp); SDL's device only has to exist.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else if (o.audioOut) {
        // What would be heard goes to a file through SDL's disk driver instead of a device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", o.audioOut, 1);
    }
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!o.headless) systems |= SDL_INIT_VIDEO;
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "hoshinagi: cannot start SDL: %s\n", SDL_GetError());
        return -1;
    }
    video.sdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!o.headless && !CreateWindow()) {
        std::fprintf(stderr, "hoshinagi: cannot open the window: %s\n", SDL_GetError());
        ShutdownPlatform();
        return -1;
    }
    if (!StartImages() || !StartText() || !StartInput()) {
        ShutdownPlatform();
        return -1;
    }
    ClockStart();
    if (captured) StartAudioCapture(o.audioOut, VirtualClockMillis());
    return 0;
}

int ShutdownPlatform() {
    StopInput();
    StopAudio();
    StopText();
    StopImages();
    if (video.texture) SDL_DestroyTexture(video.texture);
    if (video.renderer) SDL_DestroyRenderer(video.renderer);
    if (video.window) SDL_DestroyWindow(video.window);
    video.texture = nullptr;
    video.renderer = nullptr;
    video.window = nullptr;
    if (video.sdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
    video.sdlStarted = false;
#if defined(__EMSCRIPTEN__)
    WebGameEnded();   // In a browser: the page says the game has ended and offers to start again.
#endif
    return 0;
}

int ProcessMessages() {
    if (video.sdlStarted) {
        BeginFrameEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) video.windowClosed = true;
            if (IsAltEnter(e)) ToggleFullscreen();
            PumpInputEvent(e);
            NoteWindowEvent(e);
        }
    }
    if (ScriptedWindowClose()) video.windowClosed = true;
    if (video.windowClosed) NoteWindowClosed();
    return video.windowClosed ? 1 : 0;
}

void PresentFrame() {
    Present();
    ++video.presentedFrames;
#if defined(__EMSCRIPTEN__)
    WebFramePresented(video.presentedFrames);   // In a browser: the canvas shows at the page's turn.
#endif
    SaveRequestedScreenshot();
    TakeScreenshotsFor(video.presentedFrames);
    AdvanceScriptedInput(video.presentedFrames + 1);
    int64_t limit = platformConfig.options.frameLimit;
    if (limit > 0 && video.presentedFrames == limit && video.frameLimitHandler) video.frameLimitHandler();
}

int64_t PresentedFrames() { return video.presentedFrames; }

const char* ExecutableDirectory() {
    if (std::strcmp(executableDirectory, ".") == 0) FindExecutableDirectory();
    return executableDirectory;
}

void SetWindowTitle(const char* text) {
    if (Cp932ToUtf8(text, -1, platformConfig.titleUtf8, sizeof platformConfig.titleUtf8) < 0) {
        platformConfig.titleUtf8[0] = '\0';
    }
    if (video.window) SDL_SetWindowTitle(video.window, platformConfig.titleUtf8);
}

void SetWindowIcon(int /*resourceId*/) {
    // There are no program resources on this system; the desktop shows its own icon.
}

void SetScreenMode(int width, int height, int /*bitsPerPixel*/, int /*refreshRate*/) {
    // The logical size is fixed by the pictures; the window scales it, so the display mode
    // itself never changes.
    if (width > 0) platformConfig.logicalWidth = width;
    if (height > 0) platformConfig.logicalHeight = height;
}

void ChangeWindowMode(int windowed) {
    platformConfig.windowed = windowed != 0;
    if (video.window && platformConfig.windowed == video.fullscreen) ToggleFullscreen();
}

void SetHardwareAcceleration(int enabled) { platformConfig.accelerated = enabled != 0; }

void SetLogFile(int /*enabled*/) {}

void SetPresentVsync(int enabled) { platformConfig.options.vsync = enabled != 0; }
