// Definitions of the field's shared state (field_state.h says what each value means), its
// new-game values and its part of the harness's dump.
#include "field/field_state.h"

#include <cstring>

#include "field/field_objects.h"
#include "field/game_over.h"
#include "field/player.h"
#include "platform/platform.h"

PlayerState player;

PlayerShot playerShots[kShotSlots];
EnemyBullet enemyBullets[kBulletSlots];
Effect effects[kEffectSlots];
Enemy enemies[kEnemySlots];
Pickup pickups[kPickupSlots];
int shotCount = 0;
int bulletCount = 0;
int effectCount = 0;
int enemyCount = 0;
int pickupCount = 0;

int cameraX = 0;
int eventType = kEventNone;
int fieldIcon = 0;
int fieldIconRise = 0;
int overlayFrame = 0;
int overlayTick = 0;
int overlayBob = 0;
int overlayBobStep = 1;
int overlayBobCount = 0;

int spawnTimer = 0;
int spawnedCount = 0;
int bossDefeatTimer = 0;
int bossDefeatIndex = 0;
int enemyBarTimer = 0;
int enemyBarValue = 0;
int enemyBarMax = 0;

int gameOver = 0;
int demoPlay = 0;

GameOverStar gameOverStars[kGameOverStars];
int gameOverFrames = 0;
int gameOverImage = kNoHandle;

FieldScreens fieldScreens = {};

void ResetFieldState() {
    ResetPlayer();
    EmptyObjectPools();
    eventType = kEventNone;
    fieldIcon = 0;
    fieldIconRise = 0;
    gameOver = 0;
    gameOverFrames = 0;
    std::memset(gameOverStars, 0, sizeof gameOverStars);
    ReleaseGameOverImage();
    enemyBarTimer = 0;
    spawnTimer = 0;
    // A boss's fall left running when the game went back to the title must not go on in the
    // next game.
    bossDefeatTimer = 0;
    bossDefeatIndex = 0;
    demoPlay = 0;
}

