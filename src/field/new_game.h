// The new-game reset of the whole play state.
#pragma once

// New-game values for the progress record and everything of a game in play: the map and the
// area (so that the next map load sets everything up afresh), the player, the latches, the
// object pools and the play flags. Scenes, settings and loaded pictures stay as they are.
void ResetProgress();
