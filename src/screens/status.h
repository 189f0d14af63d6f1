// The field menu: the status screen (scene 2) over the dimmed field, with the player's points,
// levels and items, a cursor over them with a description of the selected one, and the two
// consumables used from here.
#pragma once

// Composes the status picture over the field drawn so far in this frame and switches to scene
// 2, which fades in from the field. The frame itself still ends on the undimmed field.
void OpenFieldMenu();
// The handler of scene 2: the picture, the HUD, the cursor and its description; decide uses the
// potion or the crystal, cancel goes back to the field.
void StatusFrame();
// Five level pips from (x, y), 16 pixels apart: pip i (1..5) is lit while level >= i.
void DrawLevelPips(int x, int y, int level);
