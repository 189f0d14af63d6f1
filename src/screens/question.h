// The yes/no question and the one-line notice that the home, the shop, the status screen, the
// return prompt and the configuration window put over themselves. Each runs a frame loop of its
// own until answered.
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

// How a question takes its answer. The screens' questions come after a decide that was just
// pressed and answer with a sound; the return prompt comes from the field, where decide may still
// be held, and answers silently.
struct QuestionManner {
    int readInputFirst;   // 1: the input is read once more before waiting, so a held decide is old
    int decideSound;      // 1: decide plays se_ok
};
constexpr QuestionManner kScreenQuestion = {0, 1};
constexpr QuestionManner kFieldQuestion = {1, 0};

// The question of YesNoQuestion in the given manner; the same results.
int AskQuestion(const char* text, const QuestionManner& manner);
