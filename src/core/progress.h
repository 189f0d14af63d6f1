// The progress record's new-game values (the record itself is in core_state.h).
#pragma once

// What a new game starts with. Levels and maxima only ever rise from here, so these are also the
// least a saved game can hold (world/save_data.cpp holds a save to them).
constexpr int kNewGameLife = 128;
constexpr int kNewGameMagic = 128;
constexpr int kNewGameKeys = 5;
constexpr int kNewGameLevel = 1;         // speed, jump, magic recovery, defence, the normal shot
constexpr int kNewGameShieldLevel = 0;   // no shield yet
constexpr int kNewGameShotLevel = 0;     // the shots after the normal one: not learnt yet

// New-game values for the record, the decide and cancel latches and the quit request. The whole
// new-game reset, with the map and the field, is ResetProgress (field/new_game.h).
void ResetProgressRecord();
