// The ending: its seven pictures in turn, the save at its end and the way back to the title.
#include "screens/ending.h"

#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/player.h"
#include "platform/platform.h"
#include "screens/question.h"
#include "screens/screen_state.h"
#include "screens/title.h"
#include "world/save_data.h"

namespace {

constexpr int kFirstPage = 0;
constexpr int kLastPage = kEndingPages - 1;
// Pictures 01 and 07 take decide from their 41st frame on, so that the press that closed the
// stone's message, or a press meant for the picture before, cannot skip them unseen.
constexpr int kDecideGuardFrames = 40;
// The pictures between them stay this long before they fade on.
constexpr int kPageFrames = 300;
constexpr int kFadeToBlack = kFadeSlow;          // FadeOutScreen kind

// "\data\bg_ending_01.png" .. "\data\bg_ending_07.png", by page.
constexpr const char* kPictureFiles[kEndingPages] = {
    "\\data\\bg_ending_01.png", "\\data\\bg_ending_02.png", "\\data\\bg_ending_03.png", "\\data\\bg_ending_04.png",
    "\\data\\bg_ending_05.png", "\\data\\bg_ending_06.png", "\\data\\bg_ending_07.png"};
constexpr int kPictureElement = 0;       // the ending shows its pictures in backgroundImages[0]
constexpr const char* kSaveFailedText = "セーブできませんでした。";

void LoadPicture(int page) {
    DeleteImage(backgroundImages[kPictureElement]);
    backgroundImages[kPictureElement] = LoadImage((baseDirectory + kPictureFiles[page]).Text(), 0);
}

void ResetCounters() {
    endingFrames = 0;
    endingPage = kFirstPage;
    boxPhase = kBoxOpening;
    boxFrame = 0;
    slotChoice = kSlotChoiceNone;
}

// The picture drawn this frame fades to black; the next one fades in from black next frame.
void Advance() {
    LoadPicture(endingPage + 1);
    endingFrames = 0;
    endingPage += 1;
    FadeOutScreen(kFadeToBlack, 0);
    RequestFadeIn(kFadeSlow, kFadeNextPass);
    // The buttons held through the pictures must not act in whatever comes after.
    LatchButtons();
}

int SlotInUse() { return progress.saveSlot >= 1 && progress.saveSlot <= kSaveSlotCount; }

// The end of the game goes into the slot it was played from; a game started from the developer's
// start file has no slot and is not saved. A write that fails is said, not passed over.
// 0 when the notice was left by quitting or by Escape to the title.
int SaveFinishedGame() {
    if (!SlotInUse() || SaveGame(progress.saveSlot) == 1) return 1;
    return ShowNotice(kSaveFailedText) != kAnswerStopped;
}

void Finish() {
    DeleteImage(backgroundImages[kPictureElement]);
    backgroundImages[kPictureElement] = kNoHandle;
    const int goOn = SaveFinishedGame();
    ResetCounters();
    if (goOn) EnterTitle();
}

int DecideAccepted() { return action.decide && endingFrames > kDecideGuardFrames; }

}  // namespace

void BeginEnding() {
    LoadPicture(kFirstPage);
    ResetCounters();
}

void EndingFrame() {
    DrawImage(0, 0, backgroundImages[kPictureElement], 0);
    endingFrames += 1;
    if (endingPage == kFirstPage) {
        if (DecideAccepted()) Advance();
        return;
    }
    if (endingPage < kLastPage) {
        if (endingFrames > kPageFrames) Advance();
        return;
    }
    if (DecideAccepted()) Finish();
}
