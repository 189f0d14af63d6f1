// The configuration window over the title (title sub-screen 4).
#pragma once

// One frame of the window while saveSlot is 4; when it has closed it sets saveSlot = 0.
void ConfigFrame();
