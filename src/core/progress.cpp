#include "core/progress.h"

#include <cstring>

#include "core/globals.h"
#include "field/field_state.h"
#include "world/world_state.h"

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

    ResetWorldState();
    ResetFieldState();
    decideHeld = 0;
    cancelHeld = 0;
    quitRequested = 0;
}
