// The return-to-ground prompt: a return cube in a dungeon offers the trip back to the surface, and
// the return crystal asks for it without a question.
#pragma once

// The field's event 3 (direct 0: ask first) or 4 (direct 1: the crystal), in the middle of a
// field frame. The trip is the move script's return to the surface.
void ReturnPrompt(int direct);
