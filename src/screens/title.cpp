// The title screen, the start of a game from it, and the opening picture before the practice
// dungeon.
#include "screens/title.h"

#include <cstring>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/music.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "field/map_load.h"
#include "field/new_game.h"
#include "field/player.h"
#include "platform/platform.h"
#include "screens/config_screen.h"
#include "screens/menu_cursor.h"
#include "screens/screen_state.h"
#include "screens/slot_box.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

constexpr int kFadeToBlack = kFadeSlow;          // FadeOutScreen kinds
constexpr int kFadeToNextScene = kFadeNormal;

// The pictures of the title, by backgroundImages element.
constexpr int kSkyLayer = 0;
constexpr int kFrontLayer = 1;
constexpr int kLogo = 2;
constexpr const char* kBackgroundFiles[kBackgroundImages] = {
    "\\data\\bg_sky.png", "\\data\\bg_title01.png", "\\data\\bg_title02.png"};
constexpr const char* kTitleWindowFrameFile = "\\data\\st_title_window01.png";
constexpr const char* kTitleWindowBackFile = "\\data\\st_title_window02.png";
constexpr const char* kOpeningFile = "\\data\\bg_opening.png";
constexpr const char* kTitleMusic = "BGM_Title.mp3";

constexpr int kLogoX = 72;
constexpr int kLogoY = 24;
constexpr int kWindowX = 176;
constexpr int kWindowY = 280;
constexpr int kWindowAlpha = 216;

// The back layer moves half a pixel a frame: its counter runs to twice the screen's width. Both
// wrap on a counter value that shows the same picture as 0.
constexpr int kSkyScrollLimit = 2 * kScreenWidth;
constexpr int kSkyScrollDivisor = 2;
constexpr int kFrontScrollLimit = kScreenWidth;

// The menu: five entries, the three slots first. Their texts stand a little above the cursor.
constexpr int kTextX = 224;
constexpr int kFirstTextY = 304;
constexpr int kCursorX = 168;
constexpr int kEntrySettings = 3;
constexpr int kEntryQuit = 4;
constexpr VerticalList kTitleEntries = {5, 308, 28, 4};
constexpr int kWhite = 0;

// Title sub-screens, in saveSlot while the title shows: 1..3 are the slot boxes.
constexpr int kSubMenu = 0;
constexpr int kFirstSlotSub = 1;
constexpr int kSubConfig = 4;

// Where a game starts.
constexpr const char* kHomeMap = "Home_01";
constexpr int kHomeX = 480;
constexpr int kHomeY = 352;
constexpr const char* kFirstMap = "Practice_01";
constexpr int kFirstMapX = 128;
constexpr int kFirstMapY = 192;

void ReleaseImage(int& image) {
    DeleteImage(image);
    image = kNoHandle;
}

void ReleaseTitlePictures() {
    for (int& image : backgroundImages) ReleaseImage(image);
    ReleaseImage(titleWindowFrame);
    ReleaseImage(titleWindowBack);
}

int LoadGameImage(const char* file) { return LoadImage((baseDirectory + file).Text(), 0); }

void LoadTitlePictures() {
    for (int i = 0; i < kBackgroundImages; ++i) backgroundImages[i] = LoadGameImage(kBackgroundFiles[i]);
    titleWindowFrame = LoadGameImage(kTitleWindowFrameFile);
    titleWindowBack = LoadGameImage(kTitleWindowBackFile);
}

// A layer shifted left by `offset` pixels, its left part coming back in at the right edge.
void DrawScrolledLayer(int image, int counter, int offset, int transparent) {
    if (counter == 0) {
        DrawImage(0, 0, image, transparent);
        return;
    }
    DrawImageRect(0, 0, offset, 0, kScreenWidth, kScreenHeight, image, transparent, 0);
    DrawImageRect(kScreenWidth - offset, 0, 0, 0, offset, kScreenHeight, image, transparent, 0);
}

void DrawTitleBackground() {
    DrawScrolledLayer(backgroundImages[kSkyLayer], titleSkyScroll, titleSkyScroll / kSkyScrollDivisor, 0);
    DrawScrolledLayer(backgroundImages[kFrontLayer], titleFrontScroll, titleFrontScroll, 1);
    DrawImage(kLogoX, kLogoY, backgroundImages[kLogo], 1);
    SetBlend(kBlendAlpha, kWindowAlpha);
    DrawImage(kWindowX, kWindowY, titleWindowBack, 1);
    SetBlend(kBlendNone, 0);
    DrawImage(kWindowX, kWindowY, titleWindowFrame, 1);
}

void DrawMenuTexts() {
    const char* const fixedTexts[] = {"設定", "ゲーム終了"};
    for (int i = 0; i < kSlotLabels; ++i) DrawShadowText(kTextX, kFirstTextY + kTitleEntries.pitch * i, slotLabels[i], kWhite);
    for (int i = kEntrySettings; i <= kEntryQuit; ++i) {
        DrawShadowText(kTextX, kFirstTextY + kTitleEntries.pitch * i, fixedTexts[i - kEntrySettings], kWhite);
    }
}

void AdvanceScroll() {
    titleFrontScroll += 1;
    if (titleFrontScroll > kFrontScrollLimit) titleFrontScroll = 0;
    titleSkyScroll += 1;
    if (titleSkyScroll > kSkyScrollLimit) titleSkyScroll = 0;
}

// Sub-screen 0. Decide opens the entry's sub-screen (no sound: the box or window it opens plays
// its own); the quit entry ends the program after this frame.
void MenuFrame() {
    DrawImage(titleCursor.x, titleCursor.y, stCursor1, 1);
    if (titleCursor.moving) {
        GlideDeferred(titleCursor);
        return;
    }
    if (action.decide) {
        progress.saveSlot = kFirstSlotSub + titleCursor.index;   // entries and sub-screens in one order
        boxPhase = kBoxOpening;
        boxFrame = 0;
        slotChoice = kSlotChoiceNone;
        if (titleCursor.index == kEntryQuit) quitRequested = 1;
        return;
    }
    if (StartMenuMove(titleCursor, kTitleEntries)) PlayScreenSound(seSelect);
}

void SubScreenFrame() {
    const int sub = progress.saveSlot;
    if (sub == kSubMenu) {
        MenuFrame();
    } else if (sub >= kFirstSlotSub && sub <= kSaveSlotCount) {
        SlotBoxFrame();
    } else if (sub == kSubConfig) {
        ConfigFrame();
    }
    // The quit sub-screen draws nothing more: the loop ends after this frame.
}

void PlacePlayer(int x, int y) {
    player.x = x;
    player.y = y;
    player.fx = x;
    player.fy = y;
}

void FillLifeAndMagic() {
    progress.magicPoints = progress.maxMagicPoints;
    progress.lifePoints = progress.maxLifePoints;
    progress.lifeTrail = progress.maxLifePoints;
}

// What the field keeps across map loads and must not carry from one game into the next: enemies
// and their bullets, the random spawns, a boss's fall and the enemy bar.
void ClearFieldCarryOver() {
    std::memset(enemies, 0, sizeof enemies);
    std::memset(enemyBullets, 0, sizeof enemyBullets);
    enemyCount = 0;
    bulletCount = 0;
    spawnTimer = 0;
    spawnedCount = 0;
    std::memset(spawnKinds, 0, sizeof spawnKinds);
    bossDefeatTimer = 0;
    enemyBarTimer = 0;
}

// The slot box has chosen: a continue goes straight to the home, a new game (or a continue of a
// slot without a valid save) to the opening picture first.
void StartGame() {
    ReleaseImage(windowFrame);
    ReleaseImage(windowBack);
    ReleaseTitlePictures();
    FadeOutScreen(kFadeToNextScene, 0);
    ChangeScene(kSceneField, kFadeNormal, kFadeNextPass);
    // Every game starts from new-game values; a valid save then replaces its part of them.
    ResetProgress();
    progress.saveSlot = kFirstSlotSub + titleCursor.index;   // the slot number, 1..3
    if (slotChoice == kSlotChoiceContinue && LoadGame(progress.saveSlot) == 1) {
        mapName.Assign(kHomeMap);
        PlacePlayer(kHomeX, kHomeY);
        FillLifeAndMagic();
        LoadMap();
    } else {
        backgroundImages[kSkyLayer] = LoadGameImage(kOpeningFile);
        ChangeScene(kSceneOpening, kFadeNormal, kFadeNextPass);
    }
    boxPhase = kBoxOpening;
    boxFrame = 0;
    slotChoice = kSlotChoiceNone;
    ClearFieldCarryOver();
    // A button still held from the title must not act at once in the field.
    LatchButtons();
}

}  // namespace

void FadeOutScreen(int kind, int drawHud) {
    CaptureScreen(backdropCopy);
    ClearTarget();
    if (drawHud == 1) DrawHud();
    CaptureScreen(frameCapture);
    CrossFade(kind);
    CaptureScreen(backdropCopy);
}

void EnterTitle() {
    // The title cleans up whatever pictures the screen it comes from had loaded.
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    RemakeOffscreen(windowBackdrop);
    ReleaseImage(windowFrame);
    ReleaseImage(windowBack);
    RemakeOffscreen(screenPicture);
    ReleaseTitlePictures();

    LoadTitlePictures();
    // Rebuilt on every entry, so a save made at home shows its new maximum LP.
    for (int i = 0; i < kSlotLabels; ++i) slotLabels[i] = MakeSlotLabel(kFirstSlotSub + i);
    titleCursor = MenuCursor{};
    titleCursor.x = kCursorX;
    titleCursor.y = kTitleEntries.firstY;
    boxCursor.chosen = 0;

    FadeOutScreen(kFadeToBlack, 0);
    titleFrontScroll = 0;
    titleSkyScroll = 0;
    boxPhase = kBoxOpening;
    boxFrame = 0;
    slotChoice = kSlotChoiceNone;
    progress.saveSlot = kSubMenu;
    ChangeScene(kSceneTitle, kFadeSlow, kFadeThisPass);
    PlayMusic(kMusicNamed, kTitleMusic);
}

void TitleFrame() {
    DrawTitleBackground();
    DrawMenuTexts();
    AdvanceScroll();
    SubScreenFrame();
    if (slotChoice > kSlotChoiceNone) StartGame();
}

void OpeningFrame() {
    DrawImage(0, 0, backgroundImages[kSkyLayer], 0);
    if (!action.decide) return;
    ReleaseImage(backgroundImages[kSkyLayer]);
    FadeOutScreen(kFadeToNextScene, 0);
    ChangeScene(kSceneField, kFadeNormal, kFadeNextPass);
    mapName.Assign(kFirstMap);
    PlacePlayer(kFirstMapX, kFirstMapY);
    FillLifeAndMagic();
    LoadMap();
    LatchButtons();
}
