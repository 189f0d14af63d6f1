#include "screens/title.h"

#include "core/core_state.h"
#include "core/music.h"
#include "core/scene_loop.h"
#include "field/hud.h"
#include "platform/platform.h"

namespace {

constexpr int kFadeToBlack = 0;

}  // namespace

void FadeOutScreen(int kind, int drawHud) {
    CaptureScreen(backdropCopy);
    ClearTarget();
    if (drawHud == 1) DrawHud();
    CaptureScreen(frameCapture);
    CrossFade(kind);
    CaptureScreen(backdropCopy);
}

void EnterTitle() {
    // The title cleans up whatever the screen it comes from left behind.
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    RemakeOffscreen(windowBackdrop);
    RemakeOffscreen(screenPicture);
    FadeOutScreen(kFadeToBlack, 0);
    progress.saveSlot = 0;
    transitionRequest = 1;
    deferTransition = 0;
    scene = kSceneTitle;
    PlayMusic(kMusicNamed, "BGM_Title.mp3");
}
