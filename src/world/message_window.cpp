// The centred message window: it grows out of its centre over the screen it covers, holds the
// lines its caller draws, and shrinks away again, leaving that screen as it was.
#include "world/message_window.h"

#include <cstdio>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/input.h"
#include "core/scene_loop.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

struct WindowLook {
    const char* picture;   // two cells stacked: the frame above, the translucent back below
    int width;
    int height;
};

constexpr WindowLook kLooks[] = {
    {"st_msg_window01.png", 544, 160},
    {"st_msg_window02.png", 480, 104},
    {"st_msg_window03.png", 480, 104},
};
constexpr int kLookCount = sizeof kLooks / sizeof kLooks[0];

constexpr int kSheetCells = 2;
constexpr int kSheetColumns = 1;
constexpr int kSheetRows = 2;
constexpr int kZoomFrames = 16;
constexpr int kBackOpacity = 216;

struct WindowBox {
    int x0, y0;
    int width, height;
    int stepX, stepY;      // how far each edge moves in one frame of the zoom
};

WindowBox BoxOf(int style) {
    const WindowLook& look = kLooks[style];
    return WindowBox{(kScreenWidth - look.width) / 2, (kScreenHeight - look.height) / 2, look.width, look.height,
                     look.width / (2 * kZoomFrames), look.height / (2 * kZoomFrames)};
}

// The window with each edge `inset` zoom steps towards its centre, over the screen it covers.
void DrawZoomFrame(const WindowBox& box, int inset) {
    const int x1 = box.x0 + inset * box.stepX;
    const int y1 = box.y0 + inset * box.stepY;
    const int x2 = box.x0 + box.width - inset * box.stepX;
    const int y2 = box.y0 + box.height - inset * box.stepY;
    ClearTarget();
    DrawImage(0, 0, windowBackdrop, 0);
    SetBlend(kBlendAlpha, kBackOpacity);
    DrawImageStretched(x1, y1, x2, y2, windowBack, 1);
    SetBlend(kBlendNone, 0);
    DrawImageStretched(x1, y1, x2, y2, windowFrame, 1);
    PresentFrame();
    FramePacing();
    ReadInput();
}

void ReleasePictures() {
    DeleteImage(windowFrame);
    DeleteImage(windowBack);
    windowFrame = kNoHandle;
    windowBack = kNoHandle;
}

void LoadPictures(int style) {
    const WindowLook& look = kLooks[style];
    char path[kMaxPathBytes];
    int handles[kSheetCells] = {kNoHandle, kNoHandle};
    const int n = std::snprintf(path, sizeof path, "%s\\data\\%s", baseDirectory.Text(), look.picture);
    if (n > 0 && n < static_cast<int>(sizeof path)) {
        LoadImageSheet(path, kSheetCells, kSheetColumns, kSheetRows, look.width, look.height, handles, 0);
    }
    windowFrame = handles[0];
    windowBack = handles[1];
}

void OpenWindow(int style) {
    // A window left open by a loop that had to leave at once must not keep its pictures.
    ReleasePictures();
    LoadPictures(style);
    CaptureScreen(windowBackdrop);
    PlaySound(seWindowopen, kPlayBackground, 1);
    windowStyle = style;
    windowLineCount = 0;
    const WindowBox box = BoxOf(style);
    for (int k = 0; k < kZoomFrames; ++k) DrawZoomFrame(box, kZoomFrames - k);
    DrawImage(0, 0, windowBackdrop, 0);
    SetBlend(kBlendAlpha, kBackOpacity);
    DrawImage(box.x0, box.y0, windowBack, 1);
    SetBlend(kBlendNone, 0);
    DrawImage(box.x0, box.y0, windowFrame, 1);
}

void CloseWindow() {
    PlaySound(seWindowclose, kPlayBackground, 1);
    const WindowBox box = BoxOf(windowStyle);
    for (int k = 0; k < kZoomFrames; ++k) DrawZoomFrame(box, k);
    // The last zoom frame still shows a sliver of the window; the caller goes on from the screen
    // the window covered.
    ClearTarget();
    DrawImage(0, 0, windowBackdrop, 0);
    RemakeOffscreen(windowBackdrop);
    AbandonMessageWindow();
}

}  // namespace

void MessageWindow(int open, int style) {
    if (open) {
        if (style < 0 || style >= kLookCount) return;
        OpenWindow(style);
        return;
    }
    if (windowStyle < 0 || windowStyle >= kLookCount) return;
    CloseWindow();
}

void AbandonMessageWindow() {
    ReleasePictures();
    windowStyle = kNoWindow;
    windowLineCount = 0;
}

void ShowWindowLine(int x, int y, const char* text, int colourIndex) {
    if (!text) return;
    DrawShadowText(x, y, text, colourIndex);
    if (windowLineCount < 0 || windowLineCount >= kWindowLines) return;
    windowLines[windowLineCount].Assign(text);
    ++windowLineCount;
}
