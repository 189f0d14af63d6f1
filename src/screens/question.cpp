// The yes/no question and the one-line notice: a small window over the screen that asked, a frame
// loop of their own until answered, and the screen under the window given back as it was.
#include "screens/question.h"

#include <cstring>

#include "core/core_state.h"
#include "core/input.h"
#include "core/scene_loop.h"
#include "platform/platform.h"
#include "screens/menu_cursor.h"
#include "screens/screen_state.h"
#include "world/message_window.h"

namespace {

constexpr int kYellow = 6;
constexpr int kWhite = 0;

// The question: its line, the two answers under it and the cursor beside them.
constexpr int kQuestionX = 96;
constexpr int kQuestionY = 206;
constexpr int kAnswerX = 152;
constexpr int kYesY = 230;
constexpr int kNoY = 254;
constexpr int kCursorX = 96;
constexpr int kCursorOnNo = 258;
// Eight steps of 3 pixels take the cursor exactly from one answer to the other (258 - 234).
constexpr int kCursorStep = 3;
constexpr int kGlideLastFrame = 7;
// Decide with the cursor above this is yes: on はい (234) or gliding near it.
constexpr int kYesAbove = 248;

constexpr int kNoticeY = 230;
constexpr int kScreenCentreX = kScreenWidth / 2;

constexpr const char* kYesText = "はい";
constexpr const char* kNoText = "いいえ";

// Quitting, or Escape went back to the title from the screen that asked. On the title itself
// (the configuration window) Escape quits, so only the end of the program stops the wait there.
bool WaitMustStop(int askedIn) {
    CheckQuit();
    if (quitRequested == 1) return true;
    return scene == kSceneTitle && askedIn != kSceneTitle;
}

// A loop that must leave at once leaves the window where it is and only lets go of its pictures.
int Stop() {
    AbandonMessageWindow();
    return kAnswerStopped;
}

// The closing zoom reads the input on, which would drop the cancel that ended the wait; it stays
// set for the rest of the frame, so the screen that asked leaves as well.
void KeepCancel(int cancelled) {
    if (cancelled) action.cancel = 1;
}

// Up or Down toggles between the two answers; there is nothing to wrap.
void StartToggle(BoxCursor& cursor) {
    cursor.moving = 1;
    cursor.step = cursor.y == kCursorOnNo ? -kCursorStep : kCursorStep;
    cursor.frame = 0;
    PlayScreenSound(seSelect);
}

void StepCursor(BoxCursor& cursor) {
    cursor.y += cursor.step;
    cursor.frame += 1;
    if (cursor.frame > kGlideLastFrame) cursor.moving = 0;
}

// One pass of the question: the picture with the cursor, the cursor's move, and decide.
void QuestionPass(BoxCursor& cursor, int& confirmed, const QuestionManner& manner) {
    BeginNestedFrame();
    DrawImage(0, 0, backdropCopy, 0);
    DrawImage(kCursorX, cursor.y, stCursor1, 1);
    if (!cursor.moving && (inputWord & (kInputUp | kInputDown))) StartToggle(cursor);
    if (cursor.moving) StepCursor(cursor);
    if (action.decide) {
        if (manner.decideSound) PlayScreenSound(seOk);
        confirmed = 1;
    }
    PresentFrame();
}

}  // namespace

int AskQuestion(const char* text, const QuestionManner& manner) {
    const int askedIn = scene;
    MessageWindow(1, kWindowSmallOther);
    ShowWindowLine(kQuestionX, kQuestionY, text ? text : "", kYellow);
    ShowWindowLine(kAnswerX, kYesY, kYesText, kWhite);
    ShowWindowLine(kAnswerX, kNoY, kNoText, kWhite);
    CaptureScreen(backdropCopy);
    if (manner.readInputFirst) ReadInput();

    BoxCursor cursor = {};
    cursor.y = kCursorOnNo;
    int confirmed = 0;
    for (;;) {
        if (WaitMustStop(askedIn)) return Stop();
        if (confirmed || action.cancel) break;
        QuestionPass(cursor, confirmed, manner);
    }
    const int cancelled = action.cancel;
    MessageWindow(0, kWindowSmallOther);
    RemakeOffscreen(backdropCopy);
    KeepCancel(cancelled);
    return confirmed && cursor.y < kYesAbove ? kAnswerYes : kAnswerNo;
}

int YesNoQuestion(const char* text) { return AskQuestion(text, kScreenQuestion); }

int ShowNotice(const char* text) {
    const char* line = text ? text : "";
    const int askedIn = scene;
    MessageWindow(1, kWindowSmall);
    const int width = TextWidth(line, static_cast<int>(std::strlen(line)), 0);
    ShowWindowLine(kScreenCentreX - width / 2, kNoticeY, line, kWhite);
    CaptureScreen(backdropCopy);
    for (;;) {
        if (WaitMustStop(askedIn)) return Stop();
        if (action.decide || action.cancel) break;
        BeginNestedFrame();
        DrawImage(0, 0, backdropCopy, 0);
        PresentFrame();
    }
    const int cancelled = action.cancel;
    RemakeOffscreen(backdropCopy);
    MessageWindow(0, kWindowSmall);
    KeepCancel(cancelled);
    return kAnswerYes;
}
