/*
 * Defines the state globals.h declares. The scene starts at the title, picture handles at -1, and
 * counts and flags at 0. Settings are zero-initialized, and strings start as default buffers.
 */
#include "core/globals.h"

GameSettings gameSettings;
GameString baseDirectory;

int scene = kSceneTitle;
int transitionRequest = 0;
int deferTransition = 0;
int quitRequested = 0;
int lastFrameTick = 0;

int frameCapture = -1;
int backdropCopy = -1;
int windowBackdrop = -1;
int screenPicture = -1;

int inputWord = 0;
Actions action = {};
int decideHeld = 0;
int cancelHeld = 0;

GameString mapName;
GameString areaName;

int shotCount = 0;
int bulletCount = 0;
int effectCount = 0;
int enemyCount = 0;
int pickupCount = 0;
int demoPlay = 0;
