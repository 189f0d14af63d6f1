// Definitions of the core's shared state (core_state.h says what each value means). The
// resource catalogue's handles are defined beside the table of files that fills them.
#include "core/core_state.h"

#include <cstdlib>

#include "platform/platform.h"

GameSettings gameSettings;
GameString baseDirectory;
GameString saveDirectory;

int frameCapture = kNoHandle;
int backdropCopy = kNoHandle;
int windowBackdrop = kNoHandle;
int screenPicture = kNoHandle;

ProgressRecord progress;

int musicHandle = kNoHandle;
GameString areaMusic;

int scene = kSceneTitle;
int transitionRequest = 0;
int deferTransition = 0;
int quitRequested = 0;
int lastFrameTick = 0;

int inputWord = 0;
Actions action = {};
int decideHeld = 0;
int cancelHeld = 0;

void (*returnToTitle)() = nullptr;

void* (*gameStringAlloc)(size_t size) = [](size_t size) -> void* { return std::calloc(size, 1); };
void* (*gameStringRealloc)(void* buffer, size_t size) = [](void* buffer, size_t size) -> void* {
    return std::realloc(buffer, size);
};
