// The field scene: one call of RunFieldFrame advances the play by one tick and draws it.
#pragma once

#include "field/field_state.h"

// The field scene's handler (scene 1).
void RunFieldFrame();
// A map x on the screen.
int ScreenX(int worldX);
// Sets cameraX from the player's whole-pixel x and the map's width.
void UpdateCamera();
// The backdrop's scroll offset for the current camera (0 on a one-screen map).
int BackdropOffset();
// After the player is drawn: shows the event point's icon and turns up into eventType.
void EventPointStep();
// Event 2: LP and MP refilled behind a fade to white and back.
void RecoveryPoint();
// Restarts the cube overlay's animation (for the map load).
void ResetTileOverlay();
