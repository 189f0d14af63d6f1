// Enemy fire and the enemies' bullets.
#pragma once

// The last step of an acting enemy's behaviour: volleys, fans and bursts, or a dropped enemy.
void EnemyFire(int slot);
// The bullet half of the projectile step, after the player's shots.
void UpdateEnemyBullets();
// 1 when the bullet in `slot` is used up this frame (it left the map, hit a wall or the player,
// or the shield stopped it).
int HitByEnemyBullet(int slot);
