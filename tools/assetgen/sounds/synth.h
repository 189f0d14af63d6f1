// Renders a score to 44.1 kHz stereo: one instrument per voice, panned, with an optional echo.
#pragma once

#include <string_view>

#include "pcm.h"
#include "score.h"

namespace sounds {

// Peak level of rendered music: below the effects, which share its volume setting and must cut through.
constexpr float kMusicPeakLevel = 0.7f;

// True for the instrument names a voice may use (listed in content/music/README.md).
bool IsInstrument(std::string_view name);

// A looping score gives exactly one pass, with every release and echo that rings past the end
// folded back onto the start, so the pass repeated end to start is one unbroken signal.
// A score that plays once gives its notes and their tails, then stops.
Stereo RenderScore(const Score& score);

}  // namespace sounds
