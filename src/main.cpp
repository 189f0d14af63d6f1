/*
 * Hands the command line to RunGame; its result is the exit code.
 */
#include "core/entry.h"

int main(int argc, char** argv) { return RunGame(argc, argv); }
