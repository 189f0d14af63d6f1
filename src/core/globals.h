// The game's shared state. Everything here is global, one instance each, and lives for the whole
// run; it is grouped by who owns it and when it changes. Per-subsystem state that only one part
// of the game touches lives beside that part instead.
#pragma once

#include "core/game_string.h"

// ---- Settings: read at start-up from \save\config.ini, changed by the configuration screen ----

// Button index (0..9) of each action; a button index b is bit 4 + b of the input word.
struct KeyAssign {
    int decide;
    int cancel;
    int jump;
    int shot;
    int shotChange;
    int shield;
    int upHold;
    int downHold;
    int menu;
};

struct GameSettings {
    int windowed;       // 1 window, 0 full screen (takes effect at the next start)
    int bgmVolume;      // music and effect volume, 0..100
    KeyAssign keyAssign;
    int noAccelerator;  // 1 = draw without the accelerator (next start)
    int vsync;          // ours: 1 = present in step with the display (next start)
};

extern GameSettings gameSettings;

// The directory that holds data, sound, map, text and save, without a trailing separator.
// Every file the game opens is this followed by a relative path starting with a backslash.
extern GameString baseDirectory;

// ---- Scene loop ---------------------------------------------------------------------------

constexpr int kSceneTitle = 0;
constexpr int kSceneField = 1;
constexpr int kSceneStatus = 2;
constexpr int kSceneShop = 3;
constexpr int kSceneHome = 4;
constexpr int kSceneOpening = 5;
constexpr int kSceneEnding = 6;
constexpr int kSceneCount = 7;

extern int scene;               // current scene; values outside 0..6 draw nothing
extern int transitionRequest;   // 0 none; k > 0 = cross-fade of kind k - 1 into this frame
extern int deferTransition;     // 1 = this pass's picture is not yet the one to fade to
extern int quitRequested;       // 1 = the loop ends before the next frame
extern int lastFrameTick;       // GetMillis when the current frame started

constexpr int kScreenWidth = 640;    // the logical screen every picture is drawn for
constexpr int kScreenHeight = 480;

// ---- Shared pictures (640 x 480), made at start-up --------------------------------------------

extern int frameCapture;        // the splash at first; then the picture a cross-fade ends on
extern int backdropCopy;        // the picture a cross-fade starts from; a copy of the screen below
extern int windowBackdrop;      // the screen under a message window or a prompt
extern int screenPicture;       // the composed picture of the shop, home and status screens

// ---- Input, rebuilt every frame by ReadInput ----------------------------------------------------

constexpr int kInputDown = 0x1;
constexpr int kInputLeft = 0x2;
constexpr int kInputRight = 0x4;
constexpr int kInputUp = 0x8;
constexpr int kButtonBitBase = 4;
constexpr int kButtonCount = 10;

struct Actions {
    int decide;        // edge: 1 only on the first frame of a press
    int cancel;        // edge
    int jump;          // level: 1 while held
    int shot;
    int shotChange;
    int shield;
    int upHold;
    int downHold;
    int menu;
};

extern int inputWord;           // bit 0 down, 1 left, 2 right, 3 up, 4 + b button index b
extern Actions action;
extern int decideHeld;          // decide was down in the previous reading
extern int cancelHeld;          // cancel was down in the previous reading

// ---- World: the map and area in play (filled by the map loader) -----------------------------

extern GameString mapName;      // current map, without directory or extension
extern GameString areaName;     // the area's display name

// ---- Field: live counts of the fixed object pools -------------------------------------------

extern int shotCount;           // player shots in use (pool of 1000)
extern int bulletCount;         // enemy bullets in use (pool of 1000)
extern int effectCount;         // effects in use (pool of 256)
extern int enemyCount;          // enemies alive (pool of 256)
extern int pickupCount;         // pickups in use (pool of 64)
extern int demoPlay;            // 1 = the field plays by itself
