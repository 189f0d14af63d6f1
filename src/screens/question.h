// The yes/no question and the one-line notice that the home, the shop, the status screen and the
// configuration window put over themselves. Each runs a frame loop of its own until answered.
#pragma once

// YesNoQuestion's and ShowNotice's results.
constexpr int kAnswerNo = 0;
constexpr int kAnswerYes = 1;
// The window was closed or Escape went to the title meanwhile: the caller ends its frame at once
// without acting on anything.
constexpr int kAnswerStopped = -1;

// Asks `text` (one line) with "はい" and "いいえ", the cursor on いいえ. Cancel answers no and stays
// set for the rest of the frame, so the screen that asked leaves too.
int YesNoQuestion(const char* text);

// Shows one centred line until decide or cancel. kAnswerYes when closed, kAnswerStopped as above.
int ShowNotice(const char* text);
