#include "field/enemies.h"

void InitEnemy(int /*slot*/, int /*catalogueSlot*/) {}
int EnemyProbe(int /*kind*/, int /*slot*/) { return 0; }
void SpawnEnemies(int /*cameraLeft*/) {}
void UpdateEnemies() {}
void RemoveEnemy(int /*slot*/) {}
void StartBossDefeat(int /*bossIndex*/) {}
void BossDefeatStep() {}
