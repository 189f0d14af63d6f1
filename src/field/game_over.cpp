// Game over: begun by the player's update when LP is gone, drawn in the player's place until the
// user goes back to the title. The rest of the field keeps running behind it.
#include "field/game_over.h"

#include <cmath>

#include "core/core_state.h"
#include "field/field_frame.h"
#include "platform/platform.h"

namespace {

// A short, silent pause before the stars fly: the player sees the blow that ended the game.
constexpr int kGameOverPauseMillis = 800;

// The stars start a little right of the player's sprite's left edge, at its top.
constexpr int kStarStartX = 16 + 16;
constexpr int kStarCells = kStStarCells;
constexpr int kStarFrameRoll = kStarCells - 1;
constexpr int kStarTicks = 1;              // the cell advances when the tick goes past this
// The direction is aimed at a random point of a screen-sized box centred on the start.
constexpr int kAimRollY = kScreenHeight;
constexpr int kAimRollX = kScreenWidth;
constexpr int kAimHalfY = kScreenHeight / 2;
constexpr int kAimHalfX = kScreenWidth / 2;
constexpr int kSpeedRoll = 32;
constexpr double kSpeedStep = 0.1;
// No star may hang at the start: the slowest ones still drift out.
constexpr double kSlowestStar = 0.2;
// A star is gone once it has left the screen by a cell.
constexpr int kStarCell = 32;

// The counter stays well past the decide frame but never overflows, however long the screen
// is left standing.
constexpr int kFramesWrapAbove = 9999;
constexpr int kFramesWrapTo = 200;

void StopMusicForGood() {
    StopSound(musicHandle);
    DeleteSound(musicHandle);
    musicHandle = kNoHandle;
    // The next map must start its music afresh, even when it names the same track.
    areaMusic.Assign("");
}

void LoadGameOverImage() {
    ReleaseGameOverImage();
    gameOverImage = LoadImage((baseDirectory + "\\data\\st_gameover.png").Text(), 0);
}

// Every roll in its own statement, in the order the stars have always taken them, so that a
// replay with the same seed draws the same burst.
void LaunchStar(GameOverStar& star, int startX, int startY) {
    star.x = startX;
    star.y = startY;
    star.frame = Random(kStarFrameRoll);
    star.tick = 0;
    const int aimY = Random(kAimRollY) - kAimHalfY;
    const int aimX = Random(kAimRollX) - kAimHalfX;
    const double angle = std::atan2(static_cast<double>(aimY), static_cast<double>(aimX));
    double speed = kSpeedStep * Random(kSpeedRoll);
    if (speed <= kSlowestStar) speed = kSlowestStar;
    star.vx = speed * std::cos(angle);
    star.vy = speed * std::sin(angle);
    star.live = 1;
}

void LaunchStars() {
    const int startX = ScreenX(player.x) + kStarStartX;
    for (GameOverStar& star : gameOverStars) LaunchStar(star, startX, player.y);
}

int StarOffScreen(const GameOverStar& star) {
    return star.x < -kStarCell || star.x > kScreenWidth || star.y < -kStarCell || star.y > kScreenHeight;
}

void MoveStar(GameOverStar& star) {
    DrawImage(static_cast<int>(star.x), static_cast<int>(star.y), stStar[star.frame], 1);
    if (++star.tick > kStarTicks) {
        star.tick = 0;
        if (++star.frame >= kStarCells) star.frame = 0;
    }
    star.x += star.vx;
    star.y += star.vy;
    if (StarOffScreen(star)) star.live = 0;
}

void LeaveForTitle() {
    ReleaseGameOverImage();
    if (returnToTitle) returnToTitle();
}

}  // namespace

void BeginGameOver() {
    if (gameOver) return;
    StopMusicForGood();
    WaitMillis(kGameOverPauseMillis);
    progress.lifePoints = 0;
    gameOver = 1;
    gameOverFrames = 0;
    LoadGameOverImage();
    LaunchStars();
}

void DrawGameOver() {
    for (GameOverStar& star : gameOverStars) {
        if (star.live) MoveStar(star);
    }
    if (++gameOverFrames > kFramesWrapAbove) gameOverFrames = kFramesWrapTo;
    if (gameOverFrames > kGameOverPictureFrame) DrawImage(kGameOverPictureX, kGameOverPictureY, gameOverImage, 1);
    if (gameOverFrames > kGameOverDecideFrame && action.decide) LeaveForTitle();
}

void ReleaseGameOverImage() {
    if (gameOverImage != kNoHandle) DeleteImage(gameOverImage);
    gameOverImage = kNoHandle;
}
