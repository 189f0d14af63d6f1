#include "field/shots.h"

void ChangeShot() {}
void UpdateFiring() {}
void FirePlayerShot(int /*kind*/) {}
void UseShield() {}
void RecoverMagic() {}
void UpdatePlayerShots() {}
int HitByPlayerShot(int /*slot*/) { return 1; }
int ShieldBlocks(const EnemyBullet& /*bullet*/) { return 0; }
