// The progress record's new-game values (the record itself is in core_state.h).
#pragma once

// New-game values for the record, the decide and cancel latches and the quit request. The whole
// new-game reset, with the map and the field, is ResetProgress (field/new_game.h).
void ResetProgressRecord();
