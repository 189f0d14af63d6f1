// The configuration window over the title (title sub-screen 4): the screen mode, the volume and
// the button of each action, written to \save\config.ini by its last row, "設定保存".
#pragma once

// saveSlot while the window is open over the title.
constexpr int kConfigSubScreen = 4;

// One frame of the window while saveSlot is 4; when it has closed it sets saveSlot = 0.
void ConfigFrame();

// The value shown for a setting, into `out` (cut to size - 1 bytes): rows 0..8 are the actions
// in the order of KeyAssign, shown as the button number counted from 1 and "ボタン"; any row
// above 9 is the volume in decimal; anything else is empty.
void ConfigValueText(int row, char* out, int size);

// Writes the twelve keys of section "Config", in the order the start-up reads them, through the
// settings writer, which keeps every other section, key and comment of the file. 1 when all of
// them are in the file, 0 at the first that could not be written.
int WriteConfigFile();
