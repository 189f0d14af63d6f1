// Renders a score to 44.1 kHz stereo: one instrument per voice, panned, with an optional echo.
#pragma once

#include "pcm.h"
#include "score.h"

namespace sounds {

// A looping score gives exactly one pass, with every release and echo that rings past the end
// folded back onto the start, so the pass repeated end to start is one unbroken signal.
// A score that plays once gives its notes and their tails, then stops.
Stereo RenderScore(const Score& score);

}  // namespace sounds
