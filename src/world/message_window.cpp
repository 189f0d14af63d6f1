#include "world/message_window.h"

#include "core/helpers.h"
#include "world/world_state.h"

void MessageWindow(int open, int style) { windowStyle = open ? style : kNoWindow; }

void ShowWindowLine(int x, int y, const char* text, int colourIndex) { DrawShadowText(x, y, text, colourIndex); }
