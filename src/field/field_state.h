// Hooks of the field into the game's shared routines.
#pragma once

class JsonWriter;

// New-game values for the player, the latches and the object pools (part of ResetProgress).
void ResetFieldState();
// The "player" object and the field's other fields of the harness's state dump.
void DumpFieldState(JsonWriter& json);
