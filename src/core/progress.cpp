#include "core/progress.h"

#include <cstring>

#include "core/core_state.h"

namespace {

constexpr int kNewGameLife = 128;
constexpr int kNewGameMagic = 128;
constexpr int kNewGameKeys = 5;

}  // namespace

void ResetProgressRecord() {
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
    quitRequested = 0;
}
