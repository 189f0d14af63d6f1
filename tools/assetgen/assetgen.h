// The asset generator: every picture and sound the game loads, made by our own code.
#pragma once

#include <string>

// Each writes its files under outDir (outDir/data, outDir/sound); 0 on success.
int GeneratePictures(const std::string& outDir);
int GenerateSounds(const std::string& outDir);
// Writes the desktop icons as iconDir/NxN/apps/hoshinagi.png (an icon theme's layout); 0 on success.
int GenerateAppIcons(const std::string& iconDir);
// Writes dir/sprites.png and dir/screens.png for looking over the pictures; 0 on success.
int WriteContactSheets(const std::string& outDir, const std::string& sheetDir);
