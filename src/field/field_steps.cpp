#include "field/field_steps.h"

#include "field/field_frame.h"

int gameOver = 0;
int bossDefeatTimer = 0;
int enemyBarTimer = 0;

int DemoInput() { return 0; }
void ChangeShot() {}
void UpdateFiring() {}
void UseShield() {}
void RecoverMagic() {}
void BeginGameOver() {}
void DrawGameOver() {}
void ChangeMap(int) {}

void SpawnEnemies(int) {}
void UpdateEnemies() {}
void UpdatePickups() {}
void UpdatePlayerShots() {}
void UpdateEnemyBullets() {}
void BossDefeatStep() {}
void DrawHud() {}
void UpdateEffects() {}
void CheckItemBoxes() {}
void TouchSwitch() {}

void OpenFieldMenu() {}
void RunMessageScript(int, int) { eventType = 0; }
void EnterShop() { eventType = 0; }
void ReturnPrompt(int) { eventType = 0; }
void RunMoveScript(int) { eventType = 0; }
void EnterHome() { eventType = 0; }
