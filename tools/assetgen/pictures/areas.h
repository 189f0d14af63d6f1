// The look of each area: a small palette shared by its chip sheet and its backdrop.
#pragma once

#include <string>

#include "canvas.h"

enum class Scenery { Meadow, TrainingHall, Dungeon, Cave, Colonnade, Dreamland, Temple, Abyss, Night };

struct AreaStyle {
    const char* name;  // chip_<name>.png and bg_<name>.png
    Colour wall;       // blocks and bricks
    Colour earth;      // ground fill
    Colour top;        // grass, moss or crust on walkable tops
    Colour accent;     // metal, trims and door frames
    Colour wood;
    Colour back;       // background tiles, darker than anything solid
    Colour glow;       // torches, crystals, lamps
    Colour skyTop;     // backdrop
    Colour skyBottom;
    Scenery scenery;
};

const AreaStyle* Areas();
int AreaCount();

void DrawBackdrop(Canvas& c, const AreaStyle& a);
