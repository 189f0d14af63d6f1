// The frame loop, its scenes and the cross-fades between them.
#pragma once

#include "core/core_state.h"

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
