// A game directory for one headless run of the real game: the built pictures, sounds, texts and
// maps linked in, an empty save directory, and a start file that puts the player on a map.
#pragma once

#include <string>

#include "json_value.h"
#include "temp_dir.h"

class GameDir {
public:
    GameDir();

    const std::string& Path() const { return dir_.Path(); }
    const TempDir& Dir() const { return dir_; }

    // Starts the game on `map` at cell (column, row) with this much LP; `extraPlayerKeys` are
    // more "key=value\r\n" lines of the player's section (keys, coins, levels).
    void StartOn(const std::string& map, int column, int row, int lifePoints,
                 const std::string& extraPlayerKeys = "") const;

    // Runs the game headless for `frames` presented frames with `input` as the input script
    // and gives the state dump written at the end (a failed run fails the test).
    JsonValue Run(int frames, const std::string& input, const char* seed = "1") const;

private:
    TempDir dir_;
};
