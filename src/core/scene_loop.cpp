/*
 * Runs the game's frame loop: each frame waits out the frame time, reads input, clears the target,
 * calls the current scene's handler, plays any requested cross-fade and presents the frame.
 * CheckQuit turns Escape and window messages into a quit or a return to the title. Loops nested
 * inside a handler use NestedLoopMustLeave and BeginNestedFrame to keep the same per-frame steps.
 */
#include "core/scene_loop.h"

#include "core/core_state.h"
#include "core/input.h"
#include "platform/platform.h"

namespace {

constexpr int kFrameMillis = 16;

struct FadeKind {
    int limit;
    int step;
};
// Kind 2 stops at half (a dimmed picture); any unknown kind fades like kind 1.
constexpr FadeKind kFadeKinds[] = {{255, 8}, {255, 16}, {127, 8}, {255, 32}};
constexpr int kHalfFadeKind = kFadeHalf;
constexpr int kDefaultFadeKind = kFadeNormal;

}  // namespace

void CaptureScreen(int image) { CopyTargetToImage(0, 0, kScreenWidth, kScreenHeight, image, 1); }

void RemakeOffscreen(int& image) {
    DeleteImage(image);
    image = MakeOffscreen(kScreenWidth, kScreenHeight, 0);
}

void FramePacing() {
    // Unsigned subtraction keeps the difference right across a clock wrap; e.g. a last tick of
    // 1000 and a clock of 1010 give 10, so the wait is 6 ms, and the clock is then read again so
    // the next frame counts from after the wait.
    int elapsed = static_cast<int>((static_cast<uint32_t>(GetMillis()) - static_cast<uint32_t>(lastFrameTick)) & kMillisMask);
    if (elapsed < kFrameMillis) WaitMillis(kFrameMillis - elapsed);
    lastFrameTick = GetMillis();
}

int CheckQuit() {
    if (KeyDown(kScanEscape)) {
        if (scene == kSceneTitle) {
            quitRequested = 1;
        } else if (returnToTitle) {
            returnToTitle();
        }
    }
    if (ProcessMessages() != 0) {
        quitRequested = 1;
        return 1;
    }
    return 0;
}

void CrossFade(int kind) {
    const FadeKind fade = (kind >= 0 && kind < static_cast<int>(sizeof kFadeKinds / sizeof kFadeKinds[0]))
                              ? kFadeKinds[kind] : kFadeKinds[kDefaultFadeKind];
    // Kind 0 draws alpha 0, 8, ..., 248, which is 32 frames; kind 2 stops at 120, leaving the
    // capture half over the backdrop, and it skips the full final draw below.
    for (int alpha = 0; alpha <= fade.limit; alpha += fade.step) {
        SetBlend(kBlendNone, 0);
        ClearTarget();
        DrawImage(0, 0, backdropCopy, 0);
        SetBlend(kBlendAlpha, alpha);
        DrawImage(0, 0, frameCapture, 0);
        PresentFrame();
        FramePacing();
        ReadInput();
    }
    SetBlend(kBlendNone, 0);
    if (kind != kHalfFadeKind) {
        DrawImage(0, 0, frameCapture, 0);
        PresentFrame();
        FramePacing();
        ReadInput();
    }
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
}

// transitionRequest holds the fade's kind + 1, so that 0 can mean none.
void RequestFadeIn(int fadeKind, int when) {
    transitionRequest = fadeKind + 1;
    deferTransition = when;
}

void ChangeScene(int next, int fadeKind, int when) {
    RequestFadeIn(fadeKind, when);
    scene = next;
}

void ChangeScene(int next) { scene = next; }

int NestedLoopMustLeave() {
    CheckQuit();
    return quitRequested == 1 || scene == kSceneTitle;
}

void BeginNestedFrame() {
    FramePacing();
    ReadInput();
    ClearTarget();
}

void RunSceneLoop() {
    if (CheckQuit() == 1) return;
    for (;;) {
        if (quitRequested == 1) return;
        FramePacing();
        ReadInput();
        ClearTarget();
        if (scene >= 0 && scene < kSceneCount && sceneHandlers[scene]) sceneHandlers[scene]();
        // A deferred request waits one frame, because deferTransition is cleared every frame after
        // this test.
        if (transitionRequest > 0 && deferTransition == 0) {
            CaptureScreen(frameCapture);
            CrossFade(transitionRequest - 1);
            transitionRequest = 0;
        }
        deferTransition = 0;
        PresentFrame();
        if (CheckQuit() == 1) return;
    }
}
