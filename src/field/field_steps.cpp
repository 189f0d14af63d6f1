#include "field/field_steps.h"

#include "field/field_state.h"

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
void UpdateEffects() {}
void CheckItemBoxes() {}
void TouchSwitch() {}

void RunMessageScript(int, int) { eventType = kEventNone; }
void RunMoveScript(int) { eventType = kEventNone; }
