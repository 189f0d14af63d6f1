// Window pictures: a light frame over a translucent dark back. A window picture is either one
// file per layer or a sheet of two cells stacked vertically, frame above and back below.
#pragma once

#include <vector>

#include "canvas.h"

struct Panel {
    int x, y, w, h;
};

// Frame layer: key everywhere but the frame lines and corner studs of each panel.
Canvas WindowFrame(int w, int h, const std::vector<Panel>& panels);
// Back layer: key everywhere but the inside of each panel.
Canvas WindowBack(int w, int h, const std::vector<Panel>& panels);
// Both stacked: frame in the upper cell, back in the lower one.
Canvas WindowSheet(int w, int h);
