// What the window does for the player beyond the game's own input: it holds the game while the
// player is in another window, and F12 keeps a picture of the screen.
#include <cstdio>
#include <ctime>

#include "platform_internal.h"

namespace {

// Short enough that a closed window or returning focus is seen at once, long enough not to spin.
constexpr int kFocusWaitMillis = 100;
constexpr SDL_Scancode kScreenshotKey = SDL_SCANCODE_F12;
// Several pictures in one second get -2, -3 ... after the time; past this many the key gives up.
constexpr int kMaxSameSecondShots = 99;

struct PlayerWindowState {
    bool pauseWhenUnfocused = true;
    int64_t focusPauses = 0;
    bool screenshotRequested = false;
    char screenshotDirectory[kMaxPathBytes] = "";
};
PlayerWindowState playerWindow;

bool FocusEvent(const SDL_Event& e, Uint8 which) {
    return e.type == SDL_WINDOWEVENT && e.window.event == which;
}

// The next event, waiting up to `ms` for one; false when none came.
bool WaitForEvent(SDL_Event& e, int ms) {
#if defined(__EMSCRIPTEN__)
    // In a browser events arrive only while the page has its turn.
    if (SDL_PollEvent(&e)) return true;
    WebSleep(ms);
    return SDL_PollEvent(&e) == 1;
#else
    return SDL_WaitEventTimeout(&e, ms) == 1;
#endif
}

// Holds until the window is the player's again (its focus back, or shown again after being
// hidden: a minimised window, a browser tab in the background) or is closed. Input events still
// arrive, so that a key let go in another window is not held when the game goes on; the frame
// pacing sees one long frame and does not hurry to catch up.
void HoldForFocus() {
    ++playerWindow.focusPauses;
    PauseAllSound();
    SDL_Event e;
    while (!video.windowClosed) {
        if (!WaitForEvent(e, kFocusWaitMillis)) continue;
        if (e.type == SDL_QUIT) {
            video.windowClosed = true;
            break;
        }
        PumpInputEvent(e);
        if (FocusEvent(e, SDL_WINDOWEVENT_FOCUS_GAINED) || FocusEvent(e, SDL_WINDOWEVENT_SHOWN)) break;
    }
    ResumeAllSound();
}

// hoshinagi-20261214-031500.png, or -2, -3 ... for the n-th picture of that second.
bool ScreenshotName(const char* stamp, int n, char* out, size_t size) {
    const int written = n == 1 ? std::snprintf(out, size, "hoshinagi-%s.png", stamp)
                               : std::snprintf(out, size, "hoshinagi-%s-%d.png", stamp, n);
    return written > 0 && written < static_cast<int>(size);
}

bool TimeStamp(char* out, size_t size) {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local)) return false;
    return std::strftime(out, size, "%Y%m%d-%H%M%S", &local) > 0;
}

// The first name of this second that no file in the screenshot directory has yet.
bool FreeScreenshotPath(char* out, size_t size) {
    char stamp[32];
    if (!TimeStamp(stamp, sizeof stamp)) return false;
    for (int n = 1; n <= kMaxSameSecondShots; ++n) {
        char name[64];
        if (!ScreenshotName(stamp, n, name, sizeof name)) return false;
        const int written = std::snprintf(out, size, "%s/%s", playerWindow.screenshotDirectory, name);
        if (written <= 0 || written >= static_cast<int>(size)) return false;
        if (!PathExists(out)) return true;
    }
    return false;
}

#if defined(__EMSCRIPTEN__)
// In a browser the picture is handed to the player as a download, named as a file would be.
void OfferScreenshot() {
    char stamp[32];
    char name[64];
    std::vector<uint8_t> png;
    if (!TimeStamp(stamp, sizeof stamp) || !ScreenshotName(stamp, 1, name, sizeof name) || !EncodeImagePng(kBackBuffer, png)) {
        std::fprintf(stderr, "hoshinagi: cannot make a picture of the screen\n");
        return;
    }
    WebOfferPicture(png, name);
}
#endif

}  // namespace

void SetPauseWhenUnfocused(int enabled) { playerWindow.pauseWhenUnfocused = enabled != 0; }

int64_t FocusPauses() { return playerWindow.focusPauses; }

void SetScreenshotDirectory(const char* utf8) {
    std::snprintf(playerWindow.screenshotDirectory, sizeof playerWindow.screenshotDirectory, "%s", utf8 ? utf8 : "");
}

void NoteWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == kScreenshotKey) {
        playerWindow.screenshotRequested = playerWindow.screenshotDirectory[0] != '\0';
    }
    const bool away = FocusEvent(e, SDL_WINDOWEVENT_FOCUS_LOST) || FocusEvent(e, SDL_WINDOWEVENT_HIDDEN);
    if (away && playerWindow.pauseWhenUnfocused) HoldForFocus();
}

// The picture just presented, so what the player saw when pressing the key, a frame later at most.
void SaveRequestedScreenshot() {
    if (!playerWindow.screenshotRequested) return;
    playerWindow.screenshotRequested = false;
#if defined(__EMSCRIPTEN__)
    OfferScreenshot();
    return;
#endif
    char path[kMaxPathBytes];
    if (!MakeDirectories(playerWindow.screenshotDirectory) || !FreeScreenshotPath(path, sizeof path) ||
        SaveImagePng(kBackBuffer, path) != 0) {
        std::fprintf(stderr, "hoshinagi: cannot save a screenshot in %s\n", playerWindow.screenshotDirectory);
        return;
    }
    std::fprintf(stderr, "hoshinagi: screenshot saved to %s\n", path);
}
