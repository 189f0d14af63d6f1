// Game over: the player's fall, the burst of stars, the game-over picture and the way back to the
// title. Its state (gameOver, gameOverFrames, gameOverImage, the stars) is in field_state.h.
#pragma once

#include "field/field_state.h"

// Frames of game over: the stars fly alone until the picture shows after kGameOverPictureFrame,
// and decide returns to the title after kGameOverDecideFrame.
constexpr int kGameOverPictureFrame = 100;
constexpr int kGameOverDecideFrame = 120;
constexpr int kGameOverPictureX = 150;
constexpr int kGameOverPictureY = 200;

// The last step of the player's update once LP is gone: stops the music, pauses, and starts the
// stars from the player's position. Nothing when game over has already begun.
void BeginGameOver();
// Drawn instead of the player while gameOver is set: the stars, the picture, and decide back to
// the title.
void DrawGameOver();
// Lets the game-over picture go (a new game, or leaving for the title).
void ReleaseGameOverImage();
