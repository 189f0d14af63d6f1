// The sound effects: short synthesised tones in the manner of classic effect generators.
#pragma once

#include <string>
#include <vector>

namespace sounds {

// Renders one effect by its file name (e.g. "se_ok.wav"); empty when the name is unknown.
std::vector<float> RenderEffect(const std::string& file);
// File names of every effect this generator knows.
std::vector<std::string> EffectNames();
// Writes every effect to dir; 0 on success.
int WriteEffects(const std::string& dir);

}  // namespace sounds
