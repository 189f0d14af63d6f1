// The field scene: one call of RunFieldFrame advances the play by one tick and draws it.
#pragma once

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kViewColumns = 20;

// Field events, in eventType.
constexpr int kEventNone = 0;
constexpr int kEventMessage = 1;
constexpr int kEventRecovery = 2;
constexpr int kEventReturn = 3;
constexpr int kEventReturnByItem = 4;
constexpr int kEventShop = 5;
constexpr int kEventPassage = 6;
constexpr int kEventHome = 7;

extern int cameraX;            // the camera's left edge in map pixels, set from the player each frame
extern int eventType;          // the field event requested this frame, 0 none
extern int fieldIcon;          // class 1..6 of the event point stood on, 0 none
extern int fieldIconRise;      // frames of the icon's growth, 0..8

// The animated overlay of the cube tiles (classes 3 and 4); the map load restarts it.
extern int overlayFrame;       // 0..5
extern int overlayTick;        // frames since the last advance, 0..5
extern int overlayBob;         // vertical offset in pixels, 0..9
extern int overlayBobStep;     // +1 or -1
extern int overlayBobCount;    // advances since the bob turned, 0..8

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
