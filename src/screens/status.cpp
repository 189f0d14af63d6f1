// The field menu's status screen: composing its picture over the dimmed field, its frames, the
// use of the life potion and the return crystal, and the way back to the field.
#include "screens/status.h"

#include <cstdio>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "field/player.h"
#include "platform/platform.h"
#include "screens/menu_cursor.h"
#include "screens/question.h"
#include "screens/screen_state.h"
#include "screens/status_cursor.h"
#include "screens/status_entries.h"
#include "world/world_state.h"

namespace {


// The field shows through dimmed to 160/255 over black; the window's back is translucent.
constexpr int kFieldDim = 160;
constexpr int kWindowAlpha = 216;
constexpr int kWindowX = 16;
constexpr int kWindowY = 48;
constexpr const char* kWindowBackFile = "\\data\\st_menu_window02.png";
constexpr const char* kWindowFrameFile = "\\data\\st_menu_window01.png";

constexpr int kWhite = 0;
constexpr int kYellow = 6;
constexpr int kLightBlue = 9;
constexpr int kCaptionY = 61;
constexpr int kCaptionX = 43;
constexpr int kPlaceX = 212;
constexpr const char* kCaption = "ステータス";
constexpr const char* kPlaceLabel = "現在位置：";
constexpr int kPlaceBytes = 128;

// The description at the bottom: the entry's icon, then its title and two lines.
constexpr int kDescriptionIconX = 40;
constexpr int kDescriptionIconY = 399;
constexpr int kDescriptionX = 80;
constexpr int kDescriptionTitleY = 381;
constexpr int kDescriptionLine1Y = 405;
constexpr int kDescriptionLine2Y = 429;

constexpr int kPips = 5;
constexpr int kPipWidth = 16;
constexpr int kPipLit = 0;
constexpr int kPipUnlit = 1;

// The surface's area: the return crystal has nowhere to take the player from there.
constexpr const char* kSurfaceArea = "地上";

// The two consumables: the event item each entry stands for and what using it asks.
struct Consumable {
    int entry;
    int item;
    const char* question;
};
constexpr Consumable kConsumables[] = {
    {kEntryPotion, kItemLifePotion, "ライフポーションを使用しますか？"},
    {kEntryCrystal, kItemReturnCrystal, "リターンクリスタルを使用しますか？"},
};

// A picture of the data directory drawn where it stands, loaded and released again; a path too
// long for the buffer is drawn as nothing, like a missing picture.
void DrawDataPicture(int x, int y, const char* file, int transparent) {
    char path[kMaxPathBytes];
    const int n = std::snprintf(path, sizeof path, "%s%s", baseDirectory.Text(), file);
    if (n < 0 || n >= static_cast<int>(sizeof path)) return;
    DrawImageFile(x, y, path, transparent);
}

void DrawEntryIcon(int index) {
    const EntryPlace place = StatusEntryPlace(index);
    DrawImage(place.x + kIconOffset, place.y + kIconOffset, stItemicon[StatusEntryIcon(index)], 1);
}

void DrawPlace() {
    char text[kPlaceBytes];
    const int n = std::snprintf(text, sizeof text, "%s%s", kPlaceLabel, areaName.Text());
    // An area name is one of the table's; one that does not fit is left out whole rather than cut
    // inside a character.
    if (n < 0 || n >= static_cast<int>(sizeof text)) {
        DrawShadowText(kPlaceX, kCaptionY, kPlaceLabel, kWhite);
        return;
    }
    DrawShadowText(kPlaceX, kCaptionY, text, kWhite);
}

void DrawPoints() {
    DrawEntryIcon(kEntryLife);
    DrawNumber(kNumberLife);
    DrawNumber(kNumberMaxLife);
    DrawEntryIcon(kEntryMagic);
    DrawNumber(kNumberMagic);
    DrawNumber(kNumberMaxMagic);
}

// The levels and the event items; the two consumables are drawn by every frame instead, so that
// a used one goes at once.
void DrawEntries() {
    DrawPoints();
    for (int index = kEntryMagicRecovery; index < kStatusEntries; ++index) {
        if (index == kEntryPotion || index == kEntryCrystal) continue;
        if (!StatusEntryShown(index)) continue;
        DrawEntryIcon(index);
        if (!StatusEntryHasLevel(index)) continue;
        const EntryPlace place = StatusEntryPlace(index);
        DrawLevelPips(place.x + kPipOffsetX, place.y + kPipOffsetY, StatusEntryLevel(index));
    }
}

void DrawWindow() {
    SetBlend(kBlendAlpha, kWindowAlpha);
    DrawDataPicture(kWindowX, kWindowY, kWindowBackFile, 1);
    SetBlend(kBlendNone, 0);
    DrawDataPicture(kWindowX, kWindowY, kWindowFrameFile, 1);
}

void DrawHeldConsumables() {
    for (const Consumable& c : kConsumables) {
        if (progress.eventItems[c.item] == 1) DrawEntryIcon(c.entry);
    }
}

void DrawDescription(int index) {
    EntryDescription description;
    DescribeStatusEntry(index, description);
    if (description.title[0] == '\0') return;
    DrawImage(kDescriptionIconX, kDescriptionIconY, stItemicon[StatusEntryIcon(index)], 1);
    DrawShadowText(kDescriptionX, kDescriptionTitleY, description.title, kLightBlue);
    DrawShadowText(kDescriptionX, kDescriptionLine1Y, description.line1, kWhite);
    DrawShadowText(kDescriptionX, kDescriptionLine2Y, description.line2, kWhite);
}

const Consumable* HeldConsumableAt(int index) {
    for (const Consumable& c : kConsumables) {
        if (c.entry == index && progress.eventItems[c.item] == 1) return &c;
    }
    return nullptr;
}

// A potion at full life is kept.
int DrinkPotion() {
    if (progress.lifePoints == progress.maxLifePoints) return ShowNotice("ライフポイントは減っていません。");
    PlayScreenSound(seRecovery);
    progress.eventItems[kItemLifePotion] = 0;
    progress.lifePoints = progress.maxLifePoints;
    return kAnswerYes;
}

// The crystal closes the screen in this frame (cancel) and asks the field for the trip without
// a question in its next frame; on the surface it is kept.
int UseCrystal() {
    if (areaName == kSurfaceArea) return ShowNotice("すでに地上にいます。");
    progress.eventItems[kItemReturnCrystal] = 0;
    action.cancel = 1;
    eventType = kEventReturnByItem;
    return kAnswerYes;
}

// kAnswerStopped when the question or a notice was cut short by quitting or by Escape.
int UseConsumable(const Consumable& item) {
    PlayScreenSound(seOk);
    const int answer = YesNoQuestion(item.question);
    if (answer != kAnswerYes) return answer;
    return item.entry == kEntryPotion ? DrinkPotion() : UseCrystal();
}

// The field fades in from the status screen; the buttons held to leave do not act there.
void CloseStatus() {
    CaptureScreen(backdropCopy);
    RemakeOffscreen(screenPicture);
    ChangeScene(kSceneField, kFadeNormal, kFadeNextPass);
    LatchButtons();
}

}  // namespace

void DrawLevelPips(int x, int y, int level) {
    for (int pip = 1; pip <= kPips; ++pip) {
        const int cell = level >= pip ? kPipLit : kPipUnlit;
        DrawImage(x + kPipWidth * (pip - 1), y, stLevelBar[cell], 1);
    }
}

void OpenFieldMenu() {
    enemyBarTimer = 0;
    CaptureScreen(backdropCopy);
    ClearTarget();
    SetBlend(kBlendAlpha, kFieldDim);
    DrawImage(0, 0, backdropCopy, 0);
    DrawWindow();
    DrawShadowText(kCaptionX, kCaptionY, kCaption, kYellow);
    DrawPlace();
    DrawEntries();
    CaptureScreen(screenPicture);
    // This frame still ends on the undimmed field: the status screen fades in from it.
    DrawImage(0, 0, backdropCopy, 1);

    ChangeScene(kSceneStatus, kFadeNormal, kFadeThisPass);
    statusCursor = MenuCursor{};
    statusCursor.x = kFirstColumnX;
    statusCursor.y = kTopRowY;
    statusCursor.index = kEntryLife;
    deferTransition = 1;
}

void StatusFrame() {
    DrawImage(0, 0, screenPicture, 0);
    DrawHeldConsumables();
    DrawHud();
    if (!statusCursor.moving) StartStatusMove(statusCursor, inputWord);
    if (statusCursor.moving) GlideImmediate(statusCursor);
    DrawImage(statusCursor.x, statusCursor.y, stCursor2, 1);
    DrawDescription(statusCursor.index);

    if (statusCursor.moving) return;
    const Consumable* item = action.decide ? HeldConsumableAt(statusCursor.index) : nullptr;
    if (item && UseConsumable(*item) == kAnswerStopped) return;
    if (action.cancel) CloseStatus();
}
