// Demo play: the player runs right by itself, jumping and shooting at random, through a chain of
// four demo maps.
#pragma once

#include "field/field_state.h"

// Past this map x the demo moves on to the next demo map.
constexpr int kDemoChainX = 6080;

// The first step of the player's update while demoPlay is set: the demo's input, speed and LP,
// and the move to the next demo map. Returns 1: the player walks this frame. The user's own input
// still acts after it.
int DemoInput();
