/*
 * Runs and draws one frame of the field. RunFieldFrame moves the player, sets cameraX from the
 * player's x, and draws the wrapping backdrop, the visible tiles with animated overlays, the item
 * boxes and the switches. It then steps spawning, lifts, enemies, pickups, shots and bullets
 * before the player, HUD and effects. ScreenX, FirstColumn, FineOffset and BackdropOffset all read
 * cameraX. EventPointStep shows the icon of the event point under the player and sets eventType
 * when Up is held alone, and MenuAndEvents dispatches it.
 */
#include "field/field_frame.h"

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/refusals.h"
#include "core/scene_loop.h"
#include "field/effects.h"
#include "field/enemies.h"
#include "field/enemy_fire.h"
#include "field/scripts.h"
#include "field/item_boxes.h"
#include "field/hud.h"
#include "field/lifts.h"
#include "field/pickups.h"
#include "field/player.h"
#include "field/shots.h"
#include "field/switches.h"
#include "platform/platform.h"
#include "world/map.h"

namespace {

// The player stands at this screen x while the camera follows it.
constexpr int kCameraLead = 288;
// Tiles drawn per row on a scrolling map: one more than a screen for the fine offset.
constexpr int kScrollColumns = kViewColumns + 1;
// The backdrop moves at half the camera's speed. For example, cameraX 100 gives (100 + 288) / 2 =
// 194, wrapped by kViewWidth.
constexpr int kBackdropParallax = 2;

constexpr int kOverlayFrames = 6;
constexpr int kOverlayTicks = 5;       // the frame advances when the tick goes past this
constexpr int kOverlayBobTurn = 8;     // the bob turns when its count goes past this
constexpr int kReturnCubeCells = 6;    // class 4 uses the second row of chip_cube
constexpr int kOverlayOpacity = 216;
constexpr int kOverlayOpacityOneScreen = 200;

constexpr int kBoxClosedCell = 0;
constexpr int kBoxOpenCell = 3;
constexpr int kSwitchFirstIcon = 32;

// The event-point icon grows out of the sprite's top over this many frames.
constexpr int kIconGrowFrames = 7;
// The icon grows four pixels a frame while fieldIconRise runs 0..7. At rise 7 its top is y - 4 * 7
// - 4 = y - 32, one full icon size, which is where the static icon is drawn afterwards.
constexpr int kIconGrowStep = 4;
constexpr int kIconOffsetX = 16;
constexpr int kIconSize = 32;

// Field event of each event-point class 1..6.
constexpr int kEventOfClass[] = {kEventNone,   kEventMessage, kEventShop, kEventRecovery,
                                 kEventReturn, kEventPassage, kEventHome};

constexpr int kRecoveryFade = kFadeQuick;
constexpr int kWhiteLevel = 255;
constexpr int kDemoCaptionX = 58;
constexpr int kDemoCaptionY = 452;
constexpr int kDemoCaptionColour = 0;
constexpr const char* kDemoCaption = "デモプレイ中につき主人公はランダムな動きしてますｗ";

int OneScreenMap() { return mapWidth == kViewColumns; }

int FirstColumn() { return cameraX / kTileSize; }
int FineOffset() { return cameraX % kTileSize; }

int ClassOfCell(int column, int row) { return TileClassAt(column * kTileSize, row * kTileSize); }

// With an offset d the image is drawn in two strips. Its part from x = d to the right edge goes to
// screen x 0, and its first d columns fill the rest of the screen, so the picture wraps around.
void DrawBackdrop() {
    if (backdropImage == kNoHandle) return;
    const int d = BackdropOffset();
    if (d == 0) {
        DrawImage(0, 0, backdropImage, 0);
        return;
    }
    DrawImageRect(0, 0, d, 0, kViewWidth - d, kViewHeight, backdropImage, 0, 0);
    DrawImageRect(kViewWidth - d, 0, 0, 0, d, kViewHeight, backdropImage, 0, 0);
}

// The alpha blend is switched off right after the draw, so the tiles and sprites that follow are
// not blended. overlayBob shifts the overlay up or down.
void DrawOverlay(int cellClass, int sx, int sy) {
    const int cell = cellClass == kClassRecovery ? overlayFrame : kReturnCubeCells + overlayFrame;
    SetBlend(kBlendAlpha, OneScreenMap() ? kOverlayOpacityOneScreen : kOverlayOpacity);
    DrawImage(sx, sy + overlayBob, chipCube[cell], 1);
    SetBlend(kBlendNone, 0);
}

// The column guard keeps the index inside tileGrid, which is stored column by column with kMapRows
// cells each. Tile 0 and numbers from kTileCount up draw nothing.
void DrawTile(int column, int row, int sx) {
    if (column >= kMaxMapColumns) return;
    const int tile = tileGrid[column * kMapRows + row];
    if (tile <= 0 || tile >= kTileCount) return;
    const int sy = row * kTileSize;
    DrawImage(sx, sy, tileImages[tile], 1);
    const int cellClass = tileClass[tile];
    if (cellClass == kClassRecovery || cellClass == kClassReturn) DrawOverlay(cellClass, sx, sy);
}

void DrawTiles() {
    const int c0 = FirstColumn();
    const int f = FineOffset();
    const int columns = OneScreenMap() ? kViewColumns : kScrollColumns;
    for (int row = 0; row < kMapRows; ++row) {
        for (int k = 0; k < columns; ++k) DrawTile(c0 + k, row, k * kTileSize - f);
    }
}

// The overlay advances once every six calls, when the tick reaches 6. Each advance moves the frame
// round 0..5 and the bob by one step, and the step flips after nine advances. From a reset, the
// bob therefore runs from 0 up to 9 and back down to 0.
void AdvanceOverlay() {
    if (++overlayTick <= kOverlayTicks) return;
    overlayTick = 0;
    if (++overlayFrame >= kOverlayFrames) overlayFrame = 0;
    overlayBob += overlayBobStep;
    if (++overlayBobCount > kOverlayBobTurn) {
        overlayBobCount = 0;
        overlayBobStep = -overlayBobStep;
    }
}

// On screen and not buried in a wall: the rule shared by item boxes and switches.
int CellShown(int column, int row) {
    const int c0 = FirstColumn();
    if (column < c0 || column > c0 + kViewColumns) return 0;
    return ClassOfCell(column, row) < kClassBreakable;
}

int CellScreenX(int column) { return (column - FirstColumn()) * kTileSize - FineOffset(); }

void DrawItemBoxes() {
    if (itemBoxCount <= 0) return;
    for (const ItemBox& box : itemBoxes) {
        if (box.column == 0 || box.row == 0) continue;
        if (!CellShown(box.column, box.row)) continue;
        const int cell = box.present == 1 ? kBoxClosedCell : kBoxOpenCell;
        DrawImage(CellScreenX(box.column), box.row * kTileSize, itemBoxImages[cell], 1);
    }
}

void DrawSwitches() {
    for (int slot = 0; slot < kSwitchSlots; ++slot) {
        const MapSwitch& s = switches[slot];
        if (s.present != 1 || !CellShown(s.column, s.row)) continue;
        DrawImage(CellScreenX(s.column), s.row * kTileSize, stItemicon[kSwitchFirstIcon + slot], 1);
    }
}

void DrawFieldIcon() {
    const int sx = ScreenX(player.x);
    const int y = player.y;
    const int image = stFieldIcon[fieldIcon - 1];
    if (fieldIconRise <= kIconGrowFrames) {
        DrawImageStretched(sx + kIconOffsetX, y - kIconGrowStep * fieldIconRise - kIconGrowStep,
                           sx + kIconOffsetX + kIconSize, y, image, 1);
        ++fieldIconRise;
        return;
    }
    DrawImage(sx + kIconOffsetX, y - kIconSize, image, 1);
}

// A screen the game has not installed drops its event, so the field never asks for it again and
// again.
void RunScreenEvent(void (*screen)()) {
    if (screen) {
        screen();
        return;
    }
    eventType = kEventNone;
}

void RunReturnPrompt(int fromItem) {
    if (fieldScreens.returnPrompt) {
        fieldScreens.returnPrompt(fromItem);
        return;
    }
    eventType = kEventNone;
}

// RunFieldEvent never clears eventType itself; RecoveryPoint and the fallbacks for missing screens
// do. kEventNone or any unknown value does nothing.
void RunFieldEvent() {
    switch (eventType) {
    case kEventMessage: RunMessageScript(kScriptMessage, 0); break;
    case kEventRecovery: RecoveryPoint(); break;
    case kEventReturn: RunReturnPrompt(0); break;
    case kEventReturnByItem: RunReturnPrompt(1); break;
    case kEventShop: RunScreenEvent(fieldScreens.enterShop); break;
    case kEventPassage: RunMoveScript(kMovePassage); break;
    case kEventHome: RunScreenEvent(fieldScreens.enterHome); break;
    default: break;
    }
}

void MenuAndEvents() {
    // The menu opens only on the menu action, with no deferred transition, no game over and a menu
    // installed. A deferred transition also holds back every field event, and events wait until
    // bossDefeatTimer is 0.
    if (action.menu && !deferTransition && !gameOver && fieldScreens.openMenu) fieldScreens.openMenu();
    if (deferTransition) return;
    if (bossDefeatTimer == 0) RunFieldEvent();
}

void FillWhite() {
    ClearTarget();
    DrawBox(0, 0, kViewWidth, kViewHeight, ColorOf(kWhiteLevel, kWhiteLevel, kWhiteLevel), 1);
}

}  // namespace

int ScreenX(int worldX) { return worldX - cameraX; }

// Keeps the player at screen x 288 between the map's ends. For example, player.x 200 gives -88,
// which is clamped to 0, and the camera never goes past the last view-wide stretch of the map.
void UpdateCamera() {
    if (OneScreenMap()) {
        cameraX = 0;
        return;
    }
    const int right = (mapWidth - kViewColumns) * kTileSize;
    cameraX = player.x - kCameraLead;
    if (cameraX < 0) cameraX = 0;
    if (cameraX > right) cameraX = right;
}

int BackdropOffset() {
    if (OneScreenMap()) return 0;
    return ((cameraX + kCameraLead) / kBackdropParallax) % kViewWidth;
}

void ResetTileOverlay() {
    overlayFrame = 0;
    overlayTick = 0;
    overlayBob = 0;
    overlayBobStep = 1;
    overlayBobCount = 0;
}

void EventPointStep() {
    const int probeX = static_cast<int>(player.fx) + kEventProbeX;
    const int probeY = static_cast<int>(player.fy) + kEventProbeY;
    const int cellClass = TileClassAt(probeX, probeY);
    // A class outside message..home clears the icon and the refusal place.
    if (cellClass < kClassMessage || cellClass > kClassHome) {
        fieldIcon = 0;
        SetRefusalPlace(kNoRefusalPlace);
        return;
    }
    // Up held here asks for the point's file every frame; a refused one is said once a visit.
    SetRefusalPlace(probeX / kTileSize * kMapRows + probeY / kTileSize);
    if (cellClass != fieldIcon) {
        fieldIcon = cellClass;
        fieldIconRise = 0;
        PlaySound(seFieldicon, kPlayBackground, 1);
    }
    DrawFieldIcon();
    const int sideways = inputWord & (kInputLeft | kInputRight);
    // Up held together with Left or Right raises no event. kEventOfClass is indexed by the class
    // itself.
    if ((inputWord & kInputUp) && !sideways) eventType = kEventOfClass[cellClass];
}

// The field and then a white screen are captured around the first CrossFade, life and magic are
// refilled, and the two screens are captured in swapped roles around the second. Clearing
// eventType at the end runs the point once per request.
void RecoveryPoint() {
    PlaySound(seRecovery, kPlayBackground, 1);
    enemyBarTimer = 0;
    CaptureScreen(backdropCopy);
    CaptureScreen(windowBackdrop);
    FillWhite();
    CaptureScreen(frameCapture);
    CrossFade(kRecoveryFade);
    progress.lifePoints = progress.maxLifePoints;
    progress.magicPoints = progress.maxMagicPoints;
    DrawImage(0, 0, windowBackdrop, 0);
    CaptureScreen(frameCapture);
    FillWhite();
    CaptureScreen(backdropCopy);
    CrossFade(kRecoveryFade);
    RemakeOffscreen(windowBackdrop);
    eventType = kEventNone;
}

// The player moves before the camera follows it, and the backdrop and tiles are drawn before
// anything on them. SpawnEnemies gets this frame's cameraX, and the player, HUD and effects come
// after the pools.
void RunFieldFrame() {
    UpdatePlayer();
    UpdateCamera();
    DrawBackdrop();
    DrawTiles();
    AdvanceOverlay();
    DrawItemBoxes();
    DrawSwitches();
    SpawnEnemies(cameraX);
    UpdateLifts();
    UpdateEnemies();
    UpdatePickups();
    UpdatePlayerShots();
    UpdateEnemyBullets();
    if (bossDefeatTimer > 0) BossDefeatStep();
    DrawPlayer();
    DrawHud();
    UpdateEffects();
    CheckItemBoxes();
    TouchSwitch();
    MenuAndEvents();
    if (demoPlay == 1) DrawShadowText(kDemoCaptionX, kDemoCaptionY, kDemoCaption, kDemoCaptionColour);
}
