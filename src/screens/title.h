// The title screen.
#pragma once

// Sets up the title and makes it the current scene; may be called from inside another scene.
void EnterTitle();
// Fades the back buffer's picture to black (kind of CrossFade) and leaves the end picture in
// backdropCopy, ready to start the next scene's fade-in. drawHud: fade to the HUD on black.
void FadeOutScreen(int kind, int drawHud);
