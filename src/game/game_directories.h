// Where the game's files are. One rule, decided once at start-up:
// - portable: data (or data.hng) lies beside the executable, or the harness names a base
//   directory. The game reads and writes there, its saves in the base's "save" directory, as a
//   build tree's `make run` and an unpacked copy always have.
// - installed: nothing beside the executable, but ../share/hoshinagi holds the data. That tree
//   belongs to the system and is only read; config.ini and the save slots live in the player's
//   data directory, $XDG_DATA_HOME/hoshinagi (~/.local/share/hoshinagi when the variable is unset,
//   empty or not an absolute path), made on first use with config.ini copied from the
//   installed "save/config.ini".
#pragma once

// Sets baseDirectory and saveDirectory. `baseOverrideUtf8` is the harness's --base, or null.
// Returns false, after saying why on stderr, when a directory cannot be named or made.
bool FindGameDirectories(const char* baseOverrideUtf8);

constexpr const char* kInstalledDataUnderParent = "share/hoshinagi";  // ../share/hoshinagi from the executable's
constexpr const char* kUserDirectoryName = "hoshinagi";
