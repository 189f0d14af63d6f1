/*
 * Builds window pictures in two layers: WindowFrame draws nested outlines with star studs for each
 * panel and WindowBack fills each panel with a vertical gradient, both on a kKey canvas so
 * everything outside the panels stays transparent. WindowSheet uses a single panel covering the
 * whole size and stacks the frame above the back on a canvas twice as tall.
 */
#include "windows.h"

#include "palette.h"

namespace {

constexpr int kStud = 3;  // corner ornament radius

void FramePanel(Canvas& c, const Panel& p) {
    // Four 1-pixel outlines, each inset by one more pixel: dark, light, mid, dark.
    FrameRect(c, p.x, p.y, p.w, p.h, 0x283050);
    FrameRect(c, p.x + 1, p.y + 1, p.w - 2, p.h - 2, hue::kFrameLight);
    FrameRect(c, p.x + 2, p.y + 2, p.w - 4, p.h - 4, hue::kFrameMid);
    FrameRect(c, p.x + 3, p.y + 3, p.w - 6, p.h - 6, 0x283050);
    for (int cx : {p.x + 2, p.x + p.w - 3}) {
        for (int cy : {p.y + 2, p.y + p.h - 3}) {
            // Studs sit on the third pixel in from each corner; the +0.5 puts their centres in the
            // middle of that pixel, with outer radius kStud + 2 = 5 and inner radius kStud - 1 =
            // 2.
            FillStar(c, cx + 0.5, cy + 0.5, kStud + 2, kStud - 1, 0, 0xF8E080);
        }
    }
}

}  // namespace

Canvas WindowFrame(int w, int h, const std::vector<Panel>& panels) {
    Canvas c(w, h, kKey);
    for (const Panel& p : panels) FramePanel(c, p);
    return c;
}

Canvas WindowBack(int w, int h, const std::vector<Panel>& panels) {
    Canvas c(w, h, kKey);
    // Overlapping panels are painted in list order, so a later panel's gradient covers an earlier
    // one.
    for (const Panel& p : panels) VerticalGradient(c, p.x, p.y, p.w, p.h, 0x18285A, hue::kWindowBack);
    return c;
}

Canvas WindowSheet(int w, int h) {
    std::vector<Panel> whole = {{0, 0, w, h}};
    // The sheet is 2h tall: the frame is blitted at y = 0 and the back at y = h.
    Canvas sheet(w, 2 * h, kKey);
    Blit(sheet, WindowFrame(w, h, whole), 0, 0);
    Blit(sheet, WindowBack(w, h, whole), 0, h);
    return sheet;
}
