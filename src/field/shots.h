// The player's magic: the shot change, firing, the shots in flight and what they hit, the
// shield, and magic recovery.
#pragma once

#include "field/field_state.h"

// Steps of UpdatePlayer, in this order, after the animation state.
void ChangeShot();
// The per-frame firing: the cooldown, the shot latch and a press waiting out the cooldown.
void UpdateFiring();
// Fires the kind's shot (or three, for the Wide) when the cooldown and MP allow.
void FirePlayerShot(int kind);
void UseShield();
// What a shot of the kind costs and how far it flies, at the levels and items the player has.
double ShotMagicCost(int kind);
int ShotReach(int kind);
void RecoverMagic();

// The player-shot half of the projectile step: flight, drawing and hits.
void UpdatePlayerShots();
// 1 when the shot in `slot` is used up this frame (it left the map, hit a wall or an enemy).
int HitByPlayerShot(int slot);
// 1 when the shield is up, the bullet's centre is near the player's and its size class is one
// the shield's level stops.
int ShieldBlocks(const EnemyBullet& bullet);
