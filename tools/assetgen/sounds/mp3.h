// MP3 encoding through libmp3lame, with the LAME tag that lets decoders drop the encoder's padding.
#pragma once

#include <string>

#include "pcm.h"

namespace sounds {

// Writes pcm as a 44.1 kHz stereo MP3; false with a message in error on failure.
bool WriteMp3(const std::string& path, const Stereo& pcm, std::string& error);

}  // namespace sounds
