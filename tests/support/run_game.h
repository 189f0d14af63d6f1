// Runs the built game as a separate process, the way a player or CI would.
#pragma once

#include <string>
#include <vector>

struct GameRun {
    int exitCode = -1;
    std::string output;   // stdout and stderr together
};

GameRun RunGameProcess(const std::vector<std::string>& args);
