// The whole life of the program: start-up, the scene loop and shut-down.
#pragma once

// Returns the exit code: 0 after a normal end, -1 when the platform cannot start, 2 for a bad
// command line.
int RunGame(int argc, char** argv);
