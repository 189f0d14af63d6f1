// The home: its picture composed once on entry, the menu over it with the immediate glide, and the
// four ways out of it (save and stay, the tutorial dungeon, the title, the field).
#include "screens/home.h"

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/music.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "field/map_change.h"
#include "field/player.h"
#include "field/scripts.h"
#include "platform/platform.h"
#include "screens/menu_cursor.h"
#include "screens/question.h"
#include "screens/return_to_field.h"
#include "screens/screen_state.h"
#include "screens/title.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

constexpr int kFadeKind = kFadeNormal;
constexpr int kFadeToHud = 1;
constexpr int kWhite = 0;
constexpr int kLightBlue = 9;

// The picture: the room, the menu window (its back translucent) and the greeting.
constexpr const char* kRoomFile = "\\data\\ev_shop02.jpg";
constexpr const char* kWindowBackFile = "\\data\\st_home_window02.png";
constexpr const char* kWindowFrameFile = "\\data\\st_home_window01.png";
constexpr int kWindowX = 16;
constexpr int kWindowY = 48;
constexpr int kWindowAlpha = 216;
constexpr const char* kGreeting = "自宅に帰ってきました。";
constexpr int kGreetingX = 32;
constexpr int kGreetingY = 61;
constexpr const char* kHomeMusic = "BGM_Home.mp3";

// The menu. Each label stands two pixels above its cursor; the selected entry's label and
// description are repeated at the bottom.
constexpr int kLabelX = 180;
constexpr int kCursorX = 124;
constexpr VerticalList kHomeEntries = {4, 162, 40, 5};
constexpr int kLabelAboveCursor = 2;
constexpr int kInfoX = 32;
constexpr int kInfoLabelY = 381;
constexpr int kInfoDescriptionY = 405;

struct HomeEntry {
    const char* label;
    const char* description;
    const char* question;
};
constexpr int kEntrySave = 0;
constexpr int kEntryTutorial = 1;
constexpr int kEntryTitle = 2;
constexpr int kEntryLeave = 3;
constexpr HomeEntry kEntries[] = {
    {"セーブする", "現在の状況を保存します。", "現在の状況をセーブしますか？"},
    {"操作説明ダンジョンに入る", "簡単な操作説明を行うマップに移動します。", "操作説明ダンジョンに入りますか？"},
    {"タイトル画面に戻る", "ゲームをやめてタイトル画面に戻ります。", "タイトル画面に戻りますか？"},
    {"家を出る", nullptr, nullptr},
};

constexpr const char* kSaved = "セーブ完了しました。";
constexpr const char* kSaveFailed = "セーブできませんでした。";

// The tutorial dungeon: a little left of where a new game starts in it.
constexpr const char* kTutorialMap = "Practice_01";
constexpr int kTutorialX = 112;
constexpr int kTutorialY = 192;

// What a decide in the menu led to.
enum class Choice { kStay, kLeave, kElsewhere, kStopped };

void DrawGameFile(int x, int y, const char* file) { DrawImageFile(x, y, (baseDirectory + file).Text(), 1); }

void ComposePicture() {
    DrawGameFile(0, 0, kRoomFile);
    SetBlend(kBlendAlpha, kWindowAlpha);
    DrawGameFile(kWindowX, kWindowY, kWindowBackFile);
    SetBlend(kBlendNone, 0);
    DrawGameFile(kWindowX, kWindowY, kWindowFrameFile);
    for (int i = 0; i < kHomeEntries.count; ++i) {
        const int labelY = kHomeEntries.firstY + kHomeEntries.pitch * i - kLabelAboveCursor;
        DrawShadowText(kLabelX, labelY, kEntries[i].label, kWhite);
    }
    DrawShadowText(kGreetingX, kGreetingY, kGreeting, kWhite);
}

void PlacePlayer(int x, int y) {
    player.x = x;
    player.y = y;
    player.fx = x;
    player.fy = y;
    player.airborne = 0;
    player.vx = 0.0;
}

// The home fades to white with the HUD; the practice map then fades in from white. The home's
// track plays on unless the map names another.
void GoToTutorial() {
    PlaySound(seWarp, kPlayBackground, 1);
    FadeToWhite();
    CaptureScreen(backdropCopy);
    RemakeOffscreen(screenPicture);
    mapName.Assign(kTutorialMap);
    // Without the map the player stays where he stood in the map he came from.
    if (ChangeMap(kChangeByName)) PlacePlayer(kTutorialX, kTutorialY);
    ChangeScene(kSceneField, kFadeNormal, kFadeNextPass);
    LatchButtons();
}

// The slot is written whole or not at all; a save that could not be written says so.
Choice Save() {
    const char* notice = SaveGame(progress.saveSlot) == 1 ? kSaved : kSaveFailed;
    return ShowNotice(notice) == kAnswerStopped ? Choice::kStopped : Choice::kStay;
}

Choice Decide(int entry) {
    if (!action.cancel) PlayScreenSound(seOk);
    if (entry == kEntryLeave) return Choice::kLeave;
    const int answer = YesNoQuestion(kEntries[entry].question);
    if (answer == kAnswerStopped) return Choice::kStopped;
    if (answer != kAnswerYes) return Choice::kStay;
    if (entry == kEntrySave) return Save();
    if (entry == kEntryTutorial) {
        GoToTutorial();
        return Choice::kElsewhere;
    }
    if (entry != kEntryTitle) return Choice::kStay;
    EnterTitle();
    return Choice::kElsewhere;
}

void DrawEntryInfo(int entry) {
    if (entry < kEntrySave || entry >= kEntryLeave) return;
    DrawShadowText(kInfoX, kInfoLabelY, kEntries[entry].label, kLightBlue);
    DrawShadowText(kInfoX, kInfoDescriptionY, kEntries[entry].description, kWhite);
}

}  // namespace

void EnterHome() {
    progress.lifePoints = progress.maxLifePoints;
    progress.magicPoints = progress.maxMagicPoints;
    eventType = kEventNone;
    enemyBarTimer = 0;
    FadeOutScreen(kFadeKind, kFadeToHud);
    ComposePicture();
    CaptureScreen(screenPicture);
    // The pass ends on the picture the fade ended on; the home fades in from it.
    ClearTarget();
    DrawHud();
    homeCursor = MenuCursor{};
    homeCursor.x = kCursorX;
    homeCursor.targetX = kCursorX;
    homeCursor.y = kHomeEntries.firstY;
    ChangeScene(kSceneHome, kFadeNormal, kFadeNextPass);
    PlayMusic(kMusicNamed, kHomeMusic);
}

void HomeFrame() {
    DrawImage(0, 0, screenPicture, 0);
    DrawHud();
    if (!homeCursor.moving) StartImmediateMove(homeCursor, kHomeEntries);
    if (homeCursor.moving) GlideImmediate(homeCursor);
    DrawImage(homeCursor.x, homeCursor.y, stCursor1, 1);
    DrawEntryInfo(homeCursor.index);
    Choice choice = Choice::kStay;
    if (!homeCursor.moving && action.decide) choice = Decide(homeCursor.index);
    if (choice == Choice::kStopped || choice == Choice::kElsewhere) return;
    // Cancel leaves from the menu, from a question and from the notice after a save alike.
    if (action.cancel || choice == Choice::kLeave) ReturnToField();
}
