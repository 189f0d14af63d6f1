// Item boxes: a box the player touches with a key in hand opens with its animation and sounds, a
// window names the item and the item acts; the key is used and the box stays open for good. The
// stones play their jingle, and the fourth of them fades the field out into the ending.
#include "field/item_boxes.h"

#include "core/core_state.h"
#include "core/input.h"
#include "core/music.h"
#include "core/scene_loop.h"
#include "field/field_frame.h"
#include "field/field_state.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/items.h"
#include "world/map.h"
#include "world/message_window.h"

namespace {

// The column ahead of the player: its front edge while walking, its middle at rest.
constexpr int kFrontRight = 48;
constexpr int kFrontLeft = 16;
constexpr int kMiddle = 32;
constexpr int kTouchRows[] = {8, 32, 56};
constexpr int kNoBox = -1;

constexpr int kClosedCell = 0;
constexpr int kOpenCell = 3;
constexpr int kLidPauseMillis = 100;     // between the lock's click and the lid
constexpr int kLidFrameMillis = 64;      // each frame of the lid, on top of the frame's pacing

constexpr int kIconX = 96;
constexpr int kIconY = 224;
constexpr int kLineX = 136;
constexpr int kLineY[kItemLines] = {206, 230, 254};
constexpr int kLineColour[kItemLines] = {8, 0, 0};   // an orange title over white lines

// The jingle interrupts the music only when it is loud enough to be worth it.
constexpr int kJingleAboveVolume = 60;
constexpr const char* kJinglePath = "\\sound\\BGM_StoneGet.mp3";
constexpr const char* kEndingTrackPath = "\\sound\\BGM_Ending.mp3";
constexpr int kMusicVoices = 3;
constexpr int kFirstStoneItem = kItemFireRuby;
constexpr int kLastStoneItem = kItemEarthDiamond;
constexpr int kFadeToBlack = kFadeSlow;

int TouchedColumn() {
    if (player.vx > 0) return (player.x + kFrontRight) / kTileSize;
    if (player.vx < 0) return (player.x + kFrontLeft) / kTileSize;
    return (player.x + kMiddle) / kTileSize;
}

int TouchesRow(int row) {
    for (int dy : kTouchRows) {
        if ((player.y + dy) / kTileSize == row) return 1;
    }
    return 0;
}

// The first closed box at the touched column and rows, kNoBox none.
int TouchedBox() {
    const int column = TouchedColumn();
    for (int box = 0; box < kMaxItemBoxes; ++box) {
        const ItemBox& b = itemBoxes[box];
        if (b.present == 1 && b.column == column && TouchesRow(b.row)) return box;
    }
    return kNoBox;
}

int WalledIn(const ItemBox& box) { return TileClassAt(box.column * kTileSize, box.row * kTileSize) > kClassOneWay; }

// The lock clicks, then the lid lifts over three frames on the frame drawn so far.
void PlayOpening(int x, int y) {
    CaptureScreen(backdropCopy);
    DrawImage(0, 0, backdropCopy, 0);
    DrawImage(x, y, itemBoxImages[kClosedCell], 1);
    PresentFrame();
    PlaySound(seBoxopen01, kPlayToEnd, 1);
    WaitMillis(kLidPauseMillis);
    PlaySound(seBoxopen02, kPlayBackground, 1);
    for (int cell = kClosedCell + 1; cell <= kOpenCell; ++cell) {
        DrawImage(0, 0, backdropCopy, 0);
        DrawImage(x, y, itemBoxImages[cell], 1);
        PresentFrame();
        FramePacing();
        WaitMillis(kLidFrameMillis);
    }
    RemakeOffscreen(backdropCopy);
    DrawImage(x, y, itemBoxImages[kOpenCell], 1);
}

// The item acts, and its window shows what it was.
void ShowItem(int id) {
    MessageWindow(1, kWindowSmall);
    const char* lines[kItemLines];
    int icon = kNoItemIcon;
    ApplyItem(id, lines, &icon);
    if (icon != kNoItemIcon) DrawImage(kIconX, kIconY, stItemicon[icon], 1);
    for (int i = 0; i < kItemLines; ++i) {
        if (lines[i]) ShowWindowLine(kLineX, kLineY[i], lines[i], kLineColour[i]);
    }
}

void StopMusic() {
    if (IsSoundPlaying(musicHandle) == 1) StopSound(musicHandle);
    DeleteSound(musicHandle);
    musicHandle = kNoHandle;
}

void StartLoopedTrack(const char* path) {
    SetSoundLoadMode(kSoundLoadStream);
    musicHandle = LoadSound((baseDirectory + path).Text(), kMusicVoices, -1);
    SetSoundVolume(PlatformVolume(gameSettings.bgmVolume), musicHandle);
    PlaySound(musicHandle, kPlayLoop, 1);
}

int AllStonesFound() {
    for (int i = kFirstStoneItem; i <= kLastStoneItem; ++i) {
        if (progress.eventItems[i] != 1) return 0;
    }
    return 1;
}

// The jingle over the stone's message, then the area's music from its start. 1 when this was the
// last stone: the ending's music takes over instead.
int StoneSequence() {
    const int jingle = gameSettings.bgmVolume > kJingleAboveVolume;
    if (jingle) {
        StopMusic();
        PlaySoundFile((baseDirectory + kJinglePath).Text(), kPlayToEnd);
    }
    if (AllStonesFound()) return 1;
    if (jingle) PlayMusic(kMusicArea, nullptr);
    return 0;
}

// Waits for decide or cancel over the window. 0 when the game is leaving instead (quit, or
// Escape back to the title): the window stays as it is. Sets *endingDue after the last stone.
int WaitForClose(int stone, int* endingDue) {
    CaptureScreen(backdropCopy);
    ReadInput();
    int stonePending = stone;
    for (;;) {
        if (NestedLoopMustLeave()) return 0;
        if (action.decide || action.cancel) break;
        BeginNestedFrame();
        DrawImage(0, 0, backdropCopy, 0);
        PresentFrame();
        if (stonePending) {
            stonePending = 0;
            *endingDue = StoneSequence();
        }
    }
    // Closed before the first pass got to it (a press read as the window finished opening): the
    // stone still counts, or the last one would never reach the ending.
    if (stonePending) *endingDue = StoneSequence();
    return 1;
}

void MarkOpened(int box) {
    itemBoxes[box].present = 0;
    --progress.keys;
    const int index = MapIndex();
    if (index >= 0 && index < kMapIndexCount) progress.openedBoxes[index * kBoxesPerMap + box] = 1;
    if (progress.coins > kMaxCoins) progress.coins = kMaxCoins;
    if (progress.keys > kMaxKeys) progress.keys = kMaxKeys;
}

// The field fades to black under the ending's music; the ending's first picture then fades in
// from that black.
void BeginEnding() {
    CaptureScreen(backdropCopy);
    ClearTarget();
    CaptureScreen(frameCapture);
    CrossFade(kFadeToBlack);
    StopMusic();
    StartLoopedTrack(kEndingTrackPath);
    CaptureScreen(backdropCopy);
    ChangeScene(kSceneEnding, kFadeSlow, kFadeNextPass);
    if (fieldScreens.beginEnding) fieldScreens.beginEnding();
}

}  // namespace

void CheckItemBoxes() {
    if (itemBoxCount <= 0 || progress.keys <= 0) return;
    const int box = TouchedBox();
    if (box == kNoBox || WalledIn(itemBoxes[box])) return;
    const int id = itemBoxes[box].itemId;
    PlayOpening(ScreenX(itemBoxes[box].column * kTileSize), itemBoxes[box].row * kTileSize);
    ShowItem(id);
    int endingDue = 0;
    if (!WaitForClose(IsStone(id), &endingDue)) return;
    RemakeOffscreen(backdropCopy);
    MessageWindow(0, kWindowSmall);
    MarkOpened(box);
    if (endingDue) BeginEnding();
    LatchButtons();
}
