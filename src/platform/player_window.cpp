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

// Holds until the focus returns or the window is closed. Input events still arrive, so that a key
// let go in another window is not held when the game goes on; the frame pacing sees one long
// frame and does not hurry to catch up.
void HoldForFocus() {
    ++playerWindow.focusPauses;
    PauseAllSound();
    SDL_Event e;
    while (!video.windowClosed) {
        if (SDL_WaitEventTimeout(&e, kFocusWaitMillis) == 0) continue;
        if (e.type == SDL_QUIT) {
            video.windowClosed = true;
            break;
        }
        PumpInputEvent(e);
        if (FocusEvent(e, SDL_WINDOWEVENT_FOCUS_GAINED)) break;
    }
    ResumeAllSound();
}

// hoshinagi-20261214-031500.png, or -2, -3 ... when that second already has one.
bool FreeScreenshotName(char* out, size_t size) {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local)) return false;
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 1; n <= kMaxSameSecondShots; ++n) {
        const int written = n == 1
            ? std::snprintf(out, size, "%s/hoshinagi-%s.png", playerWindow.screenshotDirectory, stamp)
            : std::snprintf(out, size, "%s/hoshinagi-%s-%d.png", playerWindow.screenshotDirectory, stamp, n);
        if (written <= 0 || written >= static_cast<int>(size)) return false;
        if (!PathExists(out)) return true;
    }
    return false;
}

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
    if (FocusEvent(e, SDL_WINDOWEVENT_FOCUS_LOST) && playerWindow.pauseWhenUnfocused) HoldForFocus();
}

// The picture just presented, so what the player saw when pressing the key, a frame later at most.
void SaveRequestedScreenshot() {
    if (!playerWindow.screenshotRequested) return;
    playerWindow.screenshotRequested = false;
    char path[kMaxPathBytes];
    if (!MakeDirectories(playerWindow.screenshotDirectory) || !FreeScreenshotName(path, sizeof path) ||
        SaveImagePng(kBackBuffer, path) != 0) {
        std::fprintf(stderr, "hoshinagi: cannot save a screenshot in %s\n", playerWindow.screenshotDirectory);
        return;
    }
    std::fprintf(stderr, "hoshinagi: screenshot saved to %s\n", path);
}
