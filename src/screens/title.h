// The title screen (scene 0) and the opening picture before the practice dungeon (scene 5).
#pragma once

// Sets up the title and makes it the current scene; may be called from inside another scene.
// Releases whatever pictures the screen it comes from had loaded.
void EnterTitle();
// Fades the back buffer's picture to black (kind of CrossFade) and leaves the end picture in
// backdropCopy, ready to start the next scene's fade-in. drawHud: fade to the HUD on black.
void FadeOutScreen(int kind, int drawHud);
// The handler of scene 0: the scrolling background, the menu and the sub-screen over it, and the
// start of a game once the slot box has chosen.
void TitleFrame();
// The handler of scene 5: the opening picture until decide, then the practice dungeon.
void OpeningFrame();
