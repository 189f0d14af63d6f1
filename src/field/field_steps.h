// The steps of the field frame that the other parts of the game fill in: enemies, pickups,
// projectiles, the HUD, effects, item boxes, switches, game over, demo play, the map change and
// the event handlers. Each is already called in its place; until its part is built it does
// nothing, and then moves to that part's own file.
#pragma once

// ---- State of those parts that the field frame reads ----------------------------------------

extern int gameOver;            // 1 from the start of game over until the next new game
extern int bossDefeatTimer;     // frames left of a boss's defeat; no events while it runs
extern int enemyBarTimer;       // frames the HUD still shows the enemy bar; 0 hidden

// ---- Player ---------------------------------------------------------------------------------

// Demo play's input for this frame; 1 when it makes the player move.
int DemoInput();
void ChangeShot();
// The per-frame firing: cooldown, the shot latch and a pending shot.
void UpdateFiring();
void UseShield();
void RecoverMagic();
void BeginGameOver();
void DrawGameOver();
// mode 0: the map above or below, by the player's position; mode 1: the map named by mapName.
void ChangeMap(int mode);

// ---- Steps of the field frame ---------------------------------------------------------------

void SpawnEnemies(int cameraLeft);
void UpdateEnemies();
void UpdatePickups();
void UpdatePlayerShots();
void UpdateEnemyBullets();
void BossDefeatStep();
void DrawHud();
void UpdateEffects();
void CheckItemBoxes();
void TouchSwitch();

// ---- Field events (each sets eventType back to 0 when it has run) ---------------------------

void OpenFieldMenu();
void RunMessageScript(int kind, int index);
void EnterShop();
void ReturnPrompt(int fromItem);
void RunMoveScript(int index);
void EnterHome();
