#include "screens/title.h"

#include "core/globals.h"
#include "core/music.h"
#include "core/progress.h"
#include "core/scene_loop.h"
#include "platform/platform.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFadeToBlack = 0;

void Capture(int image) { CopyTargetToImage(0, 0, kScreenWidth, kScreenHeight, image, 1); }

}  // namespace

void FadeOutScreen(int kind, int /*drawHud*/) {
    Capture(backdropCopy);
    ClearTarget();
    Capture(frameCapture);
    CrossFade(kind);
    Capture(backdropCopy);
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
