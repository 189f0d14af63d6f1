// The ending (scene 6): seven pictures after the fourth stone, the first and the last waiting for
// decide, then the game saved into its slot and the title.
#pragma once

// Installed as the field's beginEnding: the field has faded to black under the ending's music and
// set the scene; this loads the first picture and starts the counters.
void BeginEnding();
// The handler of scene 6.
void EndingFrame();
