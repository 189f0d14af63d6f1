// The map's switches: touching one.
#pragma once

// Step 16 of the field frame: a switch the player touches is used, with a white flash, its map
// edit and its mark in the progress record.
void TouchSwitch();
