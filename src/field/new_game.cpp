/*
 * Resets the progress record, then the world state, then the field state, for a new game.
 */
#include "field/new_game.h"

#include "core/progress.h"
#include "field/field_state.h"
#include "world/world_state.h"

void ResetProgress() {
    ResetProgressRecord();
    ResetWorldState();
    ResetFieldState();
}
