// What a script is, read from its file name: the game finds every script by a name built from
// the map and the event point (or the boss), so the name alone says how the file is read.
//
//   [MSG] MAP-CCC-RR.txt    a sign's message        [MOVE] MAP-CCC-RR.txt   a passage
//   [SHOP] MAP-CCC-RR.txt   a shop's goods          [BOSS] NN.txt           a boss's epilogue
#pragma once

#include <string>

enum class ScriptKind { kMessage, kMove, kShop, kBoss };

// True with the kind when `fileName` (no directory) is a script name the game can ask for;
// otherwise false with the reason in `error`.
bool ClassifyScriptName(const std::string& fileName, ScriptKind& kind, std::string& error);
// A map name as the game builds one: letters, digits and '_', ending in a two-digit number.
bool IsMapName(const std::string& name);
