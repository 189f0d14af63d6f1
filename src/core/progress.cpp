#include "core/progress.h"

#include <cstring>

#include "core/globals.h"

ProgressRecord progress;

namespace {

constexpr int kNewGameLife = 128;
constexpr int kNewGameMagic = 128;
constexpr int kNewGameKeys = 5;

}  // namespace

void ResetProgress() {
    std::memset(&progress, 0, sizeof progress);
    progress.lifePoints = kNewGameLife;
    progress.maxLifePoints = kNewGameLife;
    progress.lifeTrail = kNewGameLife;
    progress.magicPoints = kNewGameMagic;
    progress.maxMagicPoints = kNewGameMagic;
    progress.speedLevel = 1;
    progress.jumpLevel = 1;
    progress.magicRecoveryLevel = 1;
    progress.defenseLevel = 1;
    progress.shotLevels[0] = 1;
    progress.keys = kNewGameKeys;

    decideHeld = 0;
    cancelHeld = 0;
    shotCount = 0;
    bulletCount = 0;
    effectCount = 0;
    pickupCount = 0;
    quitRequested = 0;
    demoPlay = 0;
}
