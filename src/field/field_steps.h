// The steps of the field frame that the other parts of the game fill in: item boxes, game over,
// demo play, the map change and the scripts of the event points. Each is already called in its
// place; until its part is built it does nothing, and then moves to that part's own file.
#pragma once

// ---- Player ---------------------------------------------------------------------------------

// Demo play's input for this frame; 1 when it makes the player move.
int DemoInput();
void BeginGameOver();
void DrawGameOver();
// mode 0: the map above or below, by the player's position; mode 1: the map named by mapName.
void ChangeMap(int mode);

// ---- Steps of the field frame ---------------------------------------------------------------

void CheckItemBoxes();

// ---- Event points run by the field itself (each sets eventType back to 0) --------------------

void RunMessageScript(int kind, int index);
void RunMoveScript(int index);
