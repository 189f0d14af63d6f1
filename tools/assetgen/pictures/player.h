// The heroine's body, also used by the story pictures.
#pragma once

#include "canvas.h"

// Draws pose cell (0..18 of pat_player) into a 64 x 64 canvas filled with the key, outlined.
Canvas HeroineCell(int cell);
