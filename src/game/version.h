// The game's name and version as --version prints them; raise it here and nowhere else.
#pragma once

constexpr const char* kGameVersion = "hoshinagi 0.1.0";
