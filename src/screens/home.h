// The home (scene 4): entered from its door in the field with full life and magic; a menu to save,
// to enter the tutorial dungeon, to go back to the title or to leave.
#pragma once

// The field's home door (event 7), in the middle of a field frame: heals, fades the field out,
// composes the home's picture and makes the home the current scene.
void EnterHome();
// The handler of scene 4: the picture, the cursor, and what decide or cancel choose.
void HomeFrame();
