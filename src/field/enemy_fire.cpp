#include "field/enemy_fire.h"

void EnemyFire(int /*slot*/) {}
void UpdateEnemyBullets() {}
int HitByEnemyBullet(int /*slot*/) { return 1; }
