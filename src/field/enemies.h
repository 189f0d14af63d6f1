// Enemies in the field: coming to life from the catalogue, random spawning, the sixteen
// behaviours, walls and gravity, contact with the player, drawing, and a boss's defeat.
#pragma once

#include "field/field_state.h"

// Fills the enemy in `slot` (x, y, fx, fy already set by the caller) from catalogue slot
// `catalogueSlot`. A boss already defeated stays dead.
void InitEnemy(int slot, int catalogueSlot);
// The tile tests of an enemy's body box (kProbe... of player.h: 0 left, 1 right, 2 top, 3 bottom).
int EnemyProbe(int kind, int slot);
// Step 7 of the field frame: random spawning at the screen's edges.
void SpawnEnemies(int cameraLeft);
// Step 9: behaviour, animation, contact with the player and drawing of every live enemy.
void UpdateEnemies();
// Whether the enemy's body touches the player's box as the player stands now (the route search
// of the playthrough planner asks it of enemies frozen where they were).
int TouchesPlayer(const Enemy& e);
// Whether the enemy is too far out of the view to act this frame: it stays where it is (and one
// made by spawning is removed). The playthrough planner's bot goes after a boss that drifted so.
int OutOfPlay(const Enemy& e);
// Removes an enemy that left the view or the map (not a defeat: nothing drops).
void RemoveEnemy(int slot);
// Starts the 256 frames of a boss's defeat, for the boss flag `bossIndex`.
void StartBossDefeat(int bossIndex);
// The end of step 11: the explosions of a boss's defeat, then the white flash, the boss's map
// edit and its script.
void BossDefeatStep();
