// The input word and the nine action flags.
#pragma once

// Reads the keyboard and the first pad into inputWord and rebuilds the action flags by the key
// assignment. Once per frame, after FramePacing.
void ReadInput();
// The action flags for an input word, given the held states of the previous reading (which it
// updates). ReadInput is this applied to the platform's reading.
void MapInput(int word);
