// The window's own services to the player: the hold while another window has the focus and the
// F12 picture. Window and key events are pushed into SDL's queue, which is where the platform
// takes them from.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr Uint32 kQuitAfterMillis = 2000;
constexpr int kProbeX = 100;
constexpr int kProbeY = 50;

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

void PushWindowEvent(Uint8 which) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

void PushF12() {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&e);
}

// A hold that should not happen would never end by itself; this ends it with a closed window,
// which the test then sees.
Uint32 PushQuit(Uint32, void*) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}

std::vector<fs::path> PicturesIn(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) found.push_back(entry.path());
    return found;
}

// A hold that wrongly happens is ended by the guard's closing of the window, which the result
// shows; the closing test comes last for a run of the whole binary, since closing is for good.
TEST(FocusHold, TurnedOffTheGameGoesOnWithoutTheFocus) {
    SetPauseWhenUnfocused(0);
    const int64_t before = FocusPauses();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const SDL_TimerID guard = SDL_AddTimer(kQuitAfterMillis, PushQuit, nullptr);
    EXPECT_EQ(ProcessMessages(), 0);
    SDL_RemoveTimer(guard);
    EXPECT_EQ(FocusPauses(), before);
    SetPauseWhenUnfocused(1);
}

// The window stops being the player's when it loses the focus or is hidden (minimised, or a
// browser tab sent to the background), and is the player's again when either comes back.
TEST(FocusHold, HoldsUntilTheWindowIsThePlayersAgain) {
    const struct {
        Uint8 away;
        Uint8 back;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    for (const auto& c : cases) {
        const int64_t before = FocusPauses();
        PushWindowEvent(c.away);
        PushWindowEvent(c.back);
        EXPECT_EQ(ProcessMessages(), 0);
        EXPECT_EQ(FocusPauses(), before + 1) << int(c.away) << " then " << int(c.back);
    }
}

TEST(ScreenshotKey, SavesThePresentedPictureUnderFreshNames) {
    TempDir temp;
    const fs::path dir = fs::path(temp.Path()) / "made" / "on" / "demand";
    SetScreenshotDirectory(dir.c_str());
    const uint32_t colour = ColorOf(10, 200, 30);
    for (int shot = 0; shot < 2; ++shot) {
        PushF12();
        ProcessMessages();
        SetDrawTarget(kBackBuffer);
        ClearTarget();
        DrawBox(0, 0, 640, 480, colour, 1);
        PresentFrame();
    }
    const std::vector<fs::path> pictures = PicturesIn(dir);
    ASSERT_EQ(pictures.size(), 2u) << "one picture a press, nothing left half-written";
    for (const fs::path& p : pictures) {
        EXPECT_EQ(p.extension(), ".png");
        SDL_Surface* s = IMG_Load(p.c_str());
        ASSERT_NE(s, nullptr) << p;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        EXPECT_EQ(rgb->w, 640);
        EXPECT_EQ(rgb->h, 480);
        const Uint32 pixel = static_cast<const Uint32*>(rgb->pixels)[kProbeY * rgb->pitch / 4 + kProbeX];
        EXPECT_EQ(pixel & 0xFFFFFF, 0x0AC81Eu);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
    }
    SetScreenshotDirectory("");
}

TEST(ScreenshotKey, WithoutADirectoryTheKeyDoesNothing) {
    TempDir temp;
    SetScreenshotDirectory("");
    PushF12();
    ProcessMessages();
    PresentFrame();
    EXPECT_TRUE(PicturesIn(temp.Path()).empty());
}

// Last: the window stays closed from then on.
TEST(FocusHold, ClosingTheWindowEndsTheHold) {
    const int64_t before = FocusPauses();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushQuit(0, nullptr);
    EXPECT_NE(ProcessMessages(), 0);
    EXPECT_EQ(FocusPauses(), before + 1);
}

}  // namespace
