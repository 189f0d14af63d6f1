// The frame loop, its scenes and the cross-fades between them.
#pragma once

#include "core/core_state.h"

// The cross-fades' kinds (CrossFade, FadeOutScreen, a scene's fade-in): how far and how fast the
// new picture comes over the old one.
constexpr int kFadeSlow = 0;     // all the way, in steps of 8
constexpr int kFadeNormal = 1;   // all the way, in steps of 16
constexpr int kFadeHalf = 2;     // half way, in steps of 8, and left there
constexpr int kFadeQuick = 3;    // all the way, in steps of 32

// When a requested fade-in runs: at the end of this pass, or at the end of the next one (so that
// it fades to the new scene's first picture).
constexpr int kFadeThisPass = 0;
constexpr int kFadeNextPass = 1;

// Asks the loop to cross-fade from backdropCopy to the picture a pass ends on.
void RequestFadeIn(int fadeKind, int when);
// Every move between scenes goes through here: the new scene, its picture faded in as asked.
void ChangeScene(int next, int fadeKind, int when);
// A move with no fade of its own: the game's first scene, a debug start.
void ChangeScene(int next);

// Runs frames until quitRequested.
void RunSceneLoop();
// Blocking cross-fade from backdropCopy to frameCapture; kinds 0..3 (others as 1).
void CrossFade(int kind);
// Escape: quits on the title, returns to the title elsewhere (through returnToTitle). Then pumps
// the window's messages; 1 when the window was closed.
int CheckQuit();
// Waits until 16 ms have passed since lastFrameTick, then starts the new frame's tick.
void FramePacing();

// Nested loops (message windows, prompts, menus) run passes of their own inside a frame:
//   for (;;) { if (NestedLoopMustLeave()) return; BeginNestedFrame(); ...draw...; PresentFrame(); }
// 1 when the program is quitting or Escape went back to the title: leave at once.
int NestedLoopMustLeave();
// Pacing, input and a cleared back buffer for one pass of a nested loop.
void BeginNestedFrame();
// Copies the whole of the current target into a 640 x 480 picture.
void CaptureScreen(int image);
// Replaces a shared offscreen by a blank 640 x 480 one.
void RemakeOffscreen(int& image);
