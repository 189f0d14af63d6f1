/*
 * Puts the progress record back to new-game values: memset zeroes every field first, so only the
 * fields that start above zero are set by name, and the decide and cancel latches and the quit
 * request are cleared along with it.
 */
#include "core/progress.h"

#include <cstring>

#include "core/core_state.h"

void ResetProgressRecord() {
    std::memset(&progress, 0, sizeof progress);
    progress.lifePoints = kNewGameLife;
    progress.maxLifePoints = kNewGameLife;
    progress.lifeTrail = kNewGameLife;
    progress.magicPoints = kNewGameMagic;
    progress.maxMagicPoints = kNewGameMagic;
    progress.speedLevel = kNewGameLevel;
    progress.jumpLevel = kNewGameLevel;
    progress.magicRecoveryLevel = kNewGameLevel;
    progress.defenseLevel = kNewGameLevel;
    progress.shieldLevel = kNewGameShieldLevel;
    progress.shotLevels[0] = kNewGameLevel;
    for (int kind = 1; kind < kShotKinds; ++kind) progress.shotLevels[kind] = kNewGameShotLevel;
    progress.keys = kNewGameKeys;
    decideHeld = 0;
    cancelHeld = 0;
    quitRequested = 0;
}
