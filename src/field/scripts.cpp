// The text scripts of the event points and the bosses: a sign's message, a boss's epilogue, a
// passage to another place and the return to the surface. Scripts are read when they are used and
// not kept, so a file may change between two visits.
#include "field/scripts.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "field/map_change.h"
#include "field/player.h"
#include "platform/platform.h"
#include "world/message_window.h"
#include "world/world_state.h"

namespace {

constexpr int kScreenCentreX = kScreenWidth / 2;
// Lines are centred on the screen around this y, one line height apart.
constexpr int kLinesCentreY = 244;
constexpr int kLineHeight = 28;
constexpr int kHalfLineHeight = kLineHeight / 2;
constexpr int kTextColour = 0;             // white

// The event point under the player, in the names of its scripts.
constexpr int kPointProbeX = 32;
constexpr int kPointProbeY = 16;

// A move script's three lines, and where a move places the player in its cell.
constexpr int kMoveLines = 3;
constexpr const char* kStayHere = "-";
constexpr int kPlaceOffsetX = -16;
// Far beyond any map, yet far from the int range, so nothing that adds to a position overflows.
constexpr int kMostCells = kMaxMapColumns;

constexpr const char* kSurfaceMap = "Home_01";
constexpr int kSurfaceColumn = 15;
constexpr int kSurfaceRow = 11;
constexpr int kWhiteLevel = 255;
constexpr int kFadeToWhite = kFadeNormal;

char scriptLines[kWindowLines][kScriptLineBytes];

// Bytes written into `out`, or 0 when the path did not fit.
int Fits(int written, int size) { return written > 0 && written < size; }

int BossScriptPath(int boss, char* out, int size) {
    const int n = std::snprintf(out, static_cast<size_t>(size), "%s\\text\\[BOSS] %02d.txt", baseDirectory.Text(), boss);
    return Fits(n, size);
}

void DrawScriptLines(int count) {
    for (int i = 0; i < count; ++i) {
        const char* line = scriptLines[i];
        const int x = kScreenCentreX - TextWidth(line, kScriptLineBytes, 0) / 2;
        const int y = kLinesCentreY - kHalfLineHeight * count + kLineHeight * i;
        ShowWindowLine(x, y, line, kTextColour);
    }
}

// Shows the window until decide or cancel closes it. Quitting or Escape leaves at once, without
// the closing zoom.
void WaitForClose() {
    CaptureScreen(backdropCopy);
    ReadInput();
    for (;;) {
        if (NestedLoopMustLeave()) {
            AbandonMessageWindow();
            return;
        }
        if (action.decide || action.cancel) break;
        BeginNestedFrame();
        DrawImage(0, 0, backdropCopy, 0);
        PresentFrame();
    }
    MessageWindow(0, kWindowMessage);
    RemakeOffscreen(backdropCopy);
    // The button that closed the window must not also jump or fire in the field.
    LatchButtons();
}

int LimitCells(int cells) {
    if (cells > kMostCells) return kMostCells;
    if (cells < -kMostCells) return -kMostCells;
    return cells;
}

void PlacePlayerAt(int column, int row) {
    player.x = column * kTileSize + kPlaceOffsetX;
    player.y = row * kTileSize;
    player.fx = player.x;
    player.fy = player.y;
    player.airborne = 0;
    player.vx = 0.0;
}

// Loads the destination unless it is this map; 1 when the player may be placed there.
int GoToMap(const char* name) {
    if (std::strcmp(name, kStayHere) == 0) return 1;
    if (!SafeDataName(name, "a move script")) return 0;
    mapName.Assign(name);
    return ChangeMap(kChangeByName);
}

// The passage's script: 1 with its destination in scriptLines, 0 when there is none to follow.
int ReadPassage() {
    char path[kMaxPathBytes];
    if (!PointScriptPath("MOVE", path, sizeof path)) return 0;
    // A script cut short names no place to go: nobody moves.
    return ReadScriptLines(path, kMoveLines) == kMoveLines;
}

// The new place fades in at the end of the frame, from the picture now on the screen.
void FadeInNewPlace() {
    CaptureScreen(backdropCopy);
    RequestFadeIn(kFadeNormal, kFadeNextPass);
}

}  // namespace

int ReadScriptLines(const char* path, int most) {
    if (most > kWindowLines) most = kWindowLines;
    const int handle = FileOpen(path, 0);
    if (handle == 0) return -1;
    int count = 0;
    while (count < most && !FileAtEnd(handle)) {
        if (FileReadLine(scriptLines[count], kScriptLineBytes, handle) < 0) break;
        ++count;
    }
    FileClose(handle);
    return count;
}

const char* ScriptLine(int index) { return index >= 0 && index < kWindowLines ? scriptLines[index] : ""; }

int PassageDestination(const char*& map, int& column, int& row) {
    map = scriptLines[0];
    column = LimitCells(LeadingInt(scriptLines[1]));
    row = LimitCells(LeadingInt(scriptLines[2]));
    return std::strcmp(map, kStayHere) == 0 || SafeDataName(map, "a move script");
}

void FadeToWhite() {
    CaptureScreen(backdropCopy);
    ClearTarget();
    DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(kWhiteLevel, kWhiteLevel, kWhiteLevel), 1);
    DrawHud();
    CaptureScreen(frameCapture);
    CrossFade(kFadeToWhite);
}

int PointScriptPath(const char* kind, char* out, int size) {
    const int column = (player.x + kPointProbeX) / kTileSize;
    const int row = (player.y + kPointProbeY) / kTileSize;
    const int n = std::snprintf(out, static_cast<size_t>(size), "%s\\text\\[%s] %s-%03d-%02d.txt", baseDirectory.Text(), kind,
                                mapName.Text(), column, row);
    return Fits(n, size);
}

void RunMessageScript(int kind, int boss) {
    char path[kMaxPathBytes];
    int found = 0;
    if (kind == kScriptMessage) {
        eventType = kEventNone;
        found = PointScriptPath("MSG", path, sizeof path);
    } else {
        found = BossScriptPath(boss, path, sizeof path);
    }
    if (!found) return;
    const int count = ReadScriptLines(path, kWindowLines);
    if (count < 0) return;
    MessageWindow(1, kWindowMessage);
    DrawScriptLines(count);
    WaitForClose();
}

void RunMoveScript(int mode) {
    eventType = kEventNone;
    enemyBarTimer = 0;
    PlaySound(seWarp, kPlayBackground, 1);
    if (mode == kMoveToSurface) {
        FadeToWhite();
        if (GoToMap(kSurfaceMap)) PlacePlayerAt(kSurfaceColumn, kSurfaceRow);
        // Whatever happened, the screen must come back from white.
        FadeInNewPlace();
        return;
    }
    if (!ReadPassage()) return;
    const char* map = nullptr;
    int column = 0;
    int row = 0;
    if (!PassageDestination(map, column, row) || !GoToMap(map)) return;
    PlacePlayerAt(column, row);
    FadeInNewPlace();
}
