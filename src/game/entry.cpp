/*
 * Takes the program from the command line to exit: it parses options, settles the game's
 * directories and settings, starts the platform, then shows the logo splash while the picture,
 * sound and enemy catalogues load. An optional debug start file can replace the title with a field
 * start before the splash ends. The scene loop runs until it returns, and ShutDown writes the
 * state dump and frees images and the platform. EndAtFrameLimit reaches the same ShutDown from the
 * harness's frame limit.
 */
#include "game/entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/music.h"
#include "core/resources.h"
#include "core/scene_loop.h"
#include "core/settings.h"
#include "field/new_game.h"
#include "game/debug_start.h"
#include "game/game_directories.h"
#include "game/harness.h"
#include "game/hooks.h"
#include "platform/platform.h"
#include "screens/title.h"
#include "world/enemy_catalogue.h"

namespace {

constexpr int kColourDepth = 32;
constexpr int kRefreshRate = 60;
constexpr int kIconResource = 101;    // the icon asked for; a desktop shows its own (platform.cpp)
constexpr int kFontSize = 18;
constexpr int kFontWithEdge = 1;
constexpr int kSplashHoldMillis = 400;
constexpr int kFadeSplash = kFadeSlow;

// Kept at file scope so that ShutDown can write the dump whether it is reached after the scene
// loop or from the frame-limit handler.
const char* dumpPath = nullptr;

// What the platform needs before it starts.
void ConfigureWindow(bool vsyncOption) {
    SetWindowTitle("ほしなぎ！");
    SetScreenMode(kScreenWidth, kScreenHeight, kColourDepth, kRefreshRate);
    ChangeWindowMode(gameSettings.windowed);
    SetLogFile(0);
    SetWindowIcon(kIconResource);
    if (gameSettings.noAccelerator == 1) SetHardwareAcceleration(0);
    // Either the --vsync option or the setting turns vsync on; neither can turn it off.
    if (vsyncOption || gameSettings.vsync == 1) SetPresentVsync(1);
    SetPauseWhenUnfocused(gameSettings.pauseUnfocused);
}

// Drawing defaults once the platform runs.
void ConfigureDrawing() {
    SetArchiveExtension("hng");
    SetArchiveRoot(baseDirectory.Text());
    SetDrawTarget(kBackBuffer);
    SetTransparentColour(0, 255, 0);
    SetFontType(kFontWithEdge);
    SetFontName("ＭＳ ゴシック", -1);   // the font asked for; IPAGothic draws every text (text.cpp)
    SetFontSize(kFontSize);
}

void SplashIn() {
    // The cross-fade runs from backdropCopy to frameCapture, so the splash fades from the cleared
    // screen to the logo.
    frameCapture = LoadImage((baseDirectory + "\\data\\circle_logo.png").Text(), 0);
    ClearTarget();
    // Both offscreens must exist before CaptureScreen writes the cleared screen into backdropCopy.
    backdropCopy = MakeOffscreen(kScreenWidth, kScreenHeight, 0);
    windowBackdrop = MakeOffscreen(kScreenWidth, kScreenHeight, 0);
    CaptureScreen(backdropCopy);
    CrossFade(kFadeSplash);
}

void SplashOut() {
    // The logo on screen becomes the start of the fade, and the cleared screen its end, so the
    // splash fades out to black.
    CaptureScreen(backdropCopy);
    ClearTarget();
    CaptureScreen(frameCapture);
    CrossFade(kFadeSplash);
}

void ShutDown() {
    WriteStateDump(dumpPath);
    DeleteAllImages();
    ShutdownPlatform();
}

// The harness's frame limit ends the run right after its last frame, wherever the game is.
void EndAtFrameLimit() {
    ShutDown();
    std::fflush(nullptr);
    std::exit(0);
}

}  // namespace

int RunGame(int argc, char** argv) {
    HarnessOptions options;
    int parsed = ParseCommandLine(argc, argv, options);
    // --help and --version end with success; a bad option already printed its report and returns
    // kParseError.
    if (parsed == kParseHelp) return 0;
    if (parsed != kParseRun) return parsed;
    // Platform options the platform refuses are treated like a bad command line.
    if (ConfigurePlatform(options.platform) != 0) return kParseError;
    dumpPath = options.dumpPath;

    if (!FindGameDirectories(options.baseOverride)) return -1;
    InstallGameHooks();
    DefaultSettings();
    ReadSettings();
    ConfigureWindow(options.platform.vsync);
    if (InitPlatform() == -1) return -1;
    // Installed only after InitPlatform succeeds, so a frame limit always shuts down a running
    // platform.
    SetFrameLimitHandler(EndAtFrameLimit);
    ConfigureDrawing();
    lastFrameTick = GetMillis();

    SplashIn();
    LoadPictureCatalogue();
    screenPicture = MakeOffscreen(kScreenWidth, kScreenHeight, 0);
    LoadSoundCatalogue();
    SetSoundVolumes(gameSettings.bgmVolume, kVolumeAllSounds);
    LoadNeedleTrap();
    FillNeedleTraps(enemyNeedleTrap);
    // ResetProgress comes first so the debug start's player data is not wiped. The title scene and
    // save slot 0 are defaults that ReadDebugSettings may replace with the field and slot -1.
    ResetProgress();
    ChangeScene(kSceneTitle);
    progress.saveSlot = 0;
    bool debugStart = false;
    if (FileExists(baseDirectory + kDebugSettingsPath) && ReadDebugSettings() == 1) {
        StartFromDebugSettings();
        debugStart = true;
    }
    WaitMillis(kSplashHoldMillis);
    SplashOut();

    RequestFadeIn(kFadeNormal, kFadeThisPass);
    CaptureScreen(backdropCopy);
    // After a debug start the scene is already the field, so entering the title would undo it.
    if (!debugStart) EnterTitle();
    RunSceneLoop();
    ShutDown();
    return 0;
}
