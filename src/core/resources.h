// The resource catalogue: the shared pictures and sound effects, loaded once at start-up and kept
// for the whole run. Their handles are in core_state.h.
#pragma once

#include "core/core_state.h"

// Start-up steps 9, 10 and 12: pictures, effects, the needle trap.
void LoadPictureCatalogue();
void LoadSoundCatalogue();
void LoadNeedleTrap();

// One row of the picture catalogue; tests check the files against it.
struct PictureEntry {
    const char* file;     // under \data\ (code page 932)
    int count;            // cells; 0 = a single picture
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
    int* handles;
};
extern const PictureEntry pictureCatalogue[];
extern const int pictureCatalogueSize;

struct SoundEntryName {
    const char* file;     // under \sound\ (code page 932)
    int* handle;
};
extern const SoundEntryName soundCatalogue[kSoundEffectCount];
