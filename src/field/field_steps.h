// The steps of the field frame that the other parts of the game fill in: game over and demo
// play. Each is already called in its place; until its part is built it does nothing, and then
// moves to that part's own file.
#pragma once

// ---- Player ---------------------------------------------------------------------------------

// Demo play's input for this frame; 1 when it makes the player move.
int DemoInput();
void BeginGameOver();
void DrawGameOver();

