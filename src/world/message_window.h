// The centred message window with its zoom, used by the scripts, the item boxes and the screens.
#pragma once

constexpr int kWindowMessage = 0;      // 544 x 160: message and boss scripts
constexpr int kWindowSmall = 1;        // 480 x 104: item boxes and the screens
constexpr int kWindowSmallOther = 2;   // 480 x 104, the other look: the screens

// open = 1: opens the window of `style` over the current screen with its zoom and leaves it
// drawn, not yet presented; open = 0: closes the window opened last with its zoom, restores the
// screen under it and releases its pictures.
void MessageWindow(int open, int style);
// Forgets the open window without its closing zoom: for a loop that must leave at once (the
// program quits or Escape went back to the title). Its pictures are released; the screen is left
// as it is.
void AbandonMessageWindow();
// Draws one line of text of the open window (shadowed, in a colour of DrawShadowText) and keeps
// it for the harness's dump.
void ShowWindowLine(int x, int y, const char* text, int colourIndex);
