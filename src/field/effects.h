// The effects in the pool: muzzle flashes, the shot change, the shield, sparks and explosions.
// Starting one is StartEffect (field_objects.h).
#pragma once

// Effect kinds.
constexpr int kEffectShotChange = 5;
constexpr int kEffectShield = 6;
constexpr int kEffectSmallSpark = 7;
constexpr int kEffectHurt = 8;
constexpr int kEffectHitSpark = 9;
constexpr int kEffectExplosion = 10;

// Step 14 of the field frame: draws every effect, additively, and advances it a cell.
void UpdateEffects();
