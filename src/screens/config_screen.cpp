// The configuration window: its zoom, its twelve rows and what each does, the capture of a button
// for an action, and the settings file written when it closes.
#include "screens/config_screen.h"

#include <cstdio>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/music.h"
#include "core/profile.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "screens/menu_cursor.h"
#include "screens/question.h"
#include "screens/screen_state.h"
#include "screens/slot_box.h"
#include "world/world_state.h"

namespace {

constexpr int kLastZoomFrame = kZoomFrames - 1;

// The window: 480 x 296 at (80, 92), its sheet two cells one above the other, frame first.
constexpr ZoomWindow kConfigWindow = {80, 92, 560, 388, 15, 9};
constexpr const char* kConfigSheet = "\\data\\st_config_window.png";
constexpr int kSheetCells = 2;
constexpr int kSheetColumns = 1;
constexpr int kSheetRows = 2;
constexpr int kSheetCellWidth = 480;
constexpr int kSheetCellHeight = 296;

// The rows, in the window's order.
constexpr int kRowScreenMode = 0;
constexpr int kRowVolume = 1;
constexpr int kFirstKeyRow = 2;
constexpr int kLastKeyRow = 10;
constexpr int kRowSave = 11;
constexpr int kRowCount = 12;

constexpr int kTextX = 152;
constexpr int kValueX = 344;
constexpr int kCursorX = 96;
constexpr int kFirstTextY = 108;
constexpr int kWhite = 0;
// The cursor picture stands a little below its row's text.
constexpr VerticalList kConfigRows = {kRowCount, 112, 22, 3};

constexpr const char* kWindowedText = "ウィンドウモード (再起動後適用)";
constexpr const char* kFullScreenText = "フルスクリーンモード (再起動後適用)";
// Rows 1..11; row 0 names the screen mode.
constexpr const char* kRowTexts[kRowCount] = {
    nullptr,    "BGMボリューム", "決定",           "キャンセル",     "ジャンプ",     "ショット",
    "ショットチェンジ", "シールド", "上方向ホールド", "下方向ホールド", "メニュー表示", "設定保存"};

// The actions of rows 2..10 (and of ConfigValueText's rows 0..8), in the order of KeyAssign.
constexpr int KeyAssign::*kActionFields[] = {
    &KeyAssign::decide, &KeyAssign::cancel, &KeyAssign::jump,     &KeyAssign::shot, &KeyAssign::shotChange,
    &KeyAssign::shield, &KeyAssign::upHold, &KeyAssign::downHold, &KeyAssign::menu};
constexpr int kActionCount = sizeof kActionFields / sizeof kActionFields[0];
// ConfigValueText shows the volume for any row above this one.
constexpr int kLastActionValueRow = 9;
constexpr int kVolumeValueRow = 10;
constexpr const char* kButtonSuffix = "ボタン";
constexpr int kFirstButtonNumber = 1;   // players count buttons from 1, as the pad's labels do
constexpr int kValueBytes = 32;

// Volume steps: fine near the ends, where a step of 5 would jump over the quiet settings and the
// last few before full.
constexpr int kCoarseStep = 5;
constexpr int kFineStep = 1;
constexpr int kFineUpAbove = 94;
constexpr int kFineUpBelow = 5;
constexpr int kFineDownAbove = 95;
constexpr int kFineDownBelow = 6;

constexpr int kFullScreenValue = 1;   // "スクリーンモード": 1 is full screen
constexpr int kWindowValue = 0;

constexpr const char* kWriteFailedText = "設定を保存できませんでした（今回のみ有効）";

// What a row's action leaves of the frame: nothing once the window is closing (or the program
// leaving), else the cursor's move.
constexpr int kFrameOver = 0;
constexpr int kFrameGoesOn = 1;

void ReleaseWindowPictures() {
    DeleteImage(windowFrame);
    DeleteImage(windowBack);
    windowFrame = kNoHandle;
    windowBack = kNoHandle;
}

void LoadWindowPictures() {
    ReleaseWindowPictures();
    int cells[kSheetCells] = {kNoHandle, kNoHandle};
    LoadImageSheet((baseDirectory + kConfigSheet).Text(), kSheetCells, kSheetColumns, kSheetRows, kSheetCellWidth,
                   kSheetCellHeight, cells, 0);
    windowFrame = cells[0];
    windowBack = cells[1];
}

// A volume from outside 0..100 (the settings never give one) steps from the nearer end.
int VolumeUp(int volume) {
    volume = ClampVolume(volume);
    const int step = (volume > kFineUpAbove || volume < kFineUpBelow) ? kFineStep : kCoarseStep;
    return volume + step > kMaxVolume ? kMaxVolume : volume + step;
}

int VolumeDown(int volume) {
    volume = ClampVolume(volume);
    const int step = (volume > kFineDownAbove || volume < kFineDownBelow) ? kFineStep : kCoarseStep;
    return volume - step < kMinVolume ? kMinVolume : volume - step;
}

int& ActionOfRow(int row) { return gameSettings.keyAssign.*kActionFields[row - kFirstKeyRow]; }

void DrawRows() {
    char value[kValueBytes];
    for (int row = 0; row < kRowCount; ++row) {
        const int y = kFirstTextY + kConfigRows.pitch * row;
        const char* text = kRowTexts[row];
        if (row == kRowScreenMode) text = gameSettings.windowed == 1 ? kWindowedText : kFullScreenText;
        DrawShadowText(kTextX, y, text, kWhite);
        if (row == kRowScreenMode || row == kRowSave) continue;
        ConfigValueText(row == kRowVolume ? kVolumeValueRow : row - kFirstKeyRow, value, sizeof value);
        DrawShadowText(kValueX, y, value, kWhite);
    }
}

void WindowOpeningFrame() {
    if (boxFrame == 0) {
        LoadWindowPictures();
        PlayScreenSound(seOk);
        PlayScreenSound(seWindowopen);
    }
    DrawWindowOpening(kConfigWindow, boxFrame);
    boxFrame += 1;
    if (boxFrame <= kLastZoomFrame) return;
    boxPhase = kBoxChoosing;
    boxFrame = 0;
    boxCursor = BoxCursor{};
    boxCursor.y = kConfigRows.firstY;
}

void ToggleScreenMode() {
    if (!action.decide) return;
    PlayScreenSound(seOk);
    gameSettings.windowed = gameSettings.windowed == 1 ? 0 : 1;
}

// Heard at once on the music and the menu sounds; the other effects follow when the window closes.
void StepVolume() {
    if (!action.decide && !action.cancel) return;
    if (action.decide) {
        PlayScreenSound(seOk);
        gameSettings.bgmVolume = VolumeUp(gameSettings.bgmVolume);
    }
    if (action.cancel) {
        PlayScreenSound(seOk);
        gameSettings.bgmVolume = VolumeDown(gameSettings.bgmVolume);
    }
    SetSoundVolumes(gameSettings.bgmVolume, kVolumeMenuSounds);
}

// Every held button, lowest first, becomes the action's: with several held the highest wins.
// Decide and cancel are captured like any other button here.
void CaptureButton(int row) {
    int& assigned = ActionOfRow(row);
    const int before = assigned;
    for (int b = 0; b < kButtonCount; ++b) {
        if (inputWord & (1 << (kButtonBitBase + b))) assigned = b;
    }
    if (assigned != before) PlayScreenSound(seOk);
}

// The settings stay in effect for this run either way; a file that could not be written is said,
// or the next start would quietly bring the old settings back.
int SaveAndClose() {
    SetSoundVolumes(gameSettings.bgmVolume, kVolumeAllSounds);
    boxPhase = kBoxClosing;
    PlayScreenSound(seOk);
    if (WriteConfigFile() != 1 && ShowNotice(kWriteFailedText) == kAnswerStopped) return kFrameOver;
    PlayScreenSound(seWindowclose);
    return kFrameOver;
}

int RowActs() {
    const int row = boxCursor.index;
    if (row == kRowScreenMode) {
        ToggleScreenMode();
    } else if (row == kRowVolume) {
        StepVolume();
    } else if (row >= kFirstKeyRow && row <= kLastKeyRow) {
        CaptureButton(row);
    } else if (row == kRowSave && action.decide) {
        return SaveAndClose();
    }
    return kFrameGoesOn;
}

void EditingFrame() {
    DrawWindowOpen(kConfigWindow);
    DrawRows();
    DrawImage(kCursorX, boxCursor.y, stCursor1, 1);
    if (boxCursor.moving) {
        GlideBox(boxCursor);
        return;
    }
    // The cursor moves in the same frame as a row's action; only the closing ends the reading.
    if (RowActs() == kFrameOver) return;
    if (StartBoxMove(boxCursor, kConfigRows)) PlayScreenSound(seSelect);
}

void WindowClosingFrame() {
    DrawWindowClosing(kConfigWindow, boxFrame);
    boxFrame += 1;
    if (boxFrame <= kLastZoomFrame) return;
    boxPhase = kBoxOpening;
    boxFrame = 0;
    slotChoice = kSlotChoiceNone;
    progress.saveSlot = 0;   // back to the title menu
    ReleaseWindowPictures();
}

struct ConfigKey {
    const char* key;
    int value;
};

}  // namespace

void ConfigValueText(int row, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    if (row > kLastActionValueRow) {
        std::snprintf(out, static_cast<size_t>(size), "%d", gameSettings.bgmVolume);
        return;
    }
    if (row < 0 || row >= kActionCount) return;
    // Counted in 64 bits: whatever a button holds, its number shown is one more.
    const long long button = gameSettings.keyAssign.*kActionFields[row];
    std::snprintf(out, static_cast<size_t>(size), "%lld%s", button + kFirstButtonNumber, kButtonSuffix);
}

int WriteConfigFile() {
    const GameSettings& s = gameSettings;
    const KeyAssign& k = s.keyAssign;
    const ConfigKey keys[] = {
        {"スクリーンモード", s.windowed == 1 ? kWindowValue : kFullScreenValue},
        {"BGMボリューム", s.bgmVolume},
        {"決定", k.decide},
        {"キャンセル", k.cancel},
        {"ジャンプ", k.jump},
        {"ショット", k.shot},
        {"ショットチェンジ", k.shotChange},
        {"シールド", k.shield},
        {"上方向ホールド", k.upHold},
        {"下方向ホールド", k.downHold},
        {"メニュー表示", k.menu},
        {"3Dアクセラレータを使用しない", s.noAccelerator},
    };
    constexpr int kKeys = static_cast<int>(sizeof keys / sizeof keys[0]);
    char values[kKeys][kValueBytes];
    ProfileEntry entries[kKeys];
    for (int i = 0; i < kKeys; ++i) {
        std::snprintf(values[i], sizeof values[i], "%d", keys[i].value);
        entries[i] = ProfileEntry{keys[i].key, values[i]};
    }
    // One write for all of them: a crash while saving leaves the old settings or the new ones.
    const GameString path = SaveDirectory() + kConfigPath;
    return WriteProfileStrings(kConfigSection, entries, kKeys, path.Text());
}

void ConfigFrame() {
    switch (boxPhase) {
        case kBoxOpening: WindowOpeningFrame(); break;
        case kBoxChoosing: EditingFrame(); break;
        case kBoxClosing: WindowClosingFrame(); break;
        default: break;
    }
}
