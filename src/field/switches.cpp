// The map's switches: touching one flashes the screen white, makes its map edit and marks it
// used in the progress record, so later loads of the map make the edit again.
#include "field/switches.h"

#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "platform/platform.h"
#include "world/area.h"
#include "world/map.h"

namespace {

// The column ahead of the player: its front edge while walking, its middle at rest.
constexpr int kFrontRight = 48;
constexpr int kFrontLeft = 16;
constexpr int kMiddle = 32;
constexpr int kTouchRows[] = {8, 32, 56};

constexpr int kWhite = 255;
constexpr int kFlashFade = kFadeNormal;           // the cross-fade kind from the field to white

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

// The first switch still in the map at the touched column and rows, -1 none.
int TouchedSwitch() {
    const int column = TouchedColumn();
    for (int slot = 0; slot < kSwitchSlots; ++slot) {
        const MapSwitch& s = switches[slot];
        if (s.present == 1 && s.column == column && TouchesRow(s.row)) return slot;
    }
    return -1;
}

void FillWhite() {
    ClearTarget();
    DrawBox(0, 0, kViewWidth, kViewHeight, ColorOf(kWhite, kWhite, kWhite), 1);
}

// The map index keys the record's switch flags from 1 up; a map outside them is not remembered.
void MarkSwitchUsed(int slot) {
    const int index = MapIndex();
    if (index < 1 || index > kSwitchMapCount) return;
    progress.switchFlags[(index - 1) * kSwitchesPerMap + slot] = 1;
}

}  // namespace

void TouchSwitch() {
    const int slot = TouchedSwitch();
    if (slot < 0) return;
    const MapSwitch& s = switches[slot];
    if (TileClassAt(s.column * kTileSize, s.row * kTileSize) > kClassOneWay) return;
    switches[slot].present = 0;
    enemyBarTimer = 0;
    CaptureScreen(backdropCopy);
    FillWhite();
    ApplySwitchEdit(slot);
    DrawHud();
    CaptureScreen(frameCapture);
    CrossFade(kFlashFade);
    MarkSwitchUsed(slot);
    CaptureScreen(backdropCopy);
    RequestFadeIn(kFadeNormal, kFadeNextPass);
}
