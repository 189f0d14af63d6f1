// The save files: one per slot, "SaveData0N.sav" in the save directory (SaveDirectory), holding the achievements of the progress
// record (not the map, the position or the current LP and MP) and a checksum.
#pragma once

#include <cstdint>

#include "core/game_string.h"

struct ProgressRecord;

constexpr int kSaveSlotCount = 3;             // slots 1..3
constexpr int kSaveFileInts = 14168;          // little-endian int32s, checksum last
constexpr int kSaveFileBytes = 56672;

// Where a slot's file that is there but no save goes before a save replaces it.
constexpr const char* kDamagedSaveSuffix = ".damaged";

// The file of a slot: the save directory + "\SaveData0" + slot + ".sav".
GameString SaveFilePath(int slot);

// Writes the slot's file from the progress record, whole or not at all. Returns 1 when the file
// is written, 0 when it could not be (the slot's old file, if any, is then kept as it was, and
// the reason goes to stderr). A file in the slot that is not a valid save (damaged, cut short,
// edited) is first kept beside it as SaveData0N.sav.damaged, in place of an older one, and that
// is said on stderr: the player may still want what is left of it.
int SaveGame(int slot);

// Parses `size` bytes held in memory as a save into the saved fields of `record` (which it may
// leave half written): true when they are exactly one save long and the checksum holds. The
// values are as the file holds them. The loader reads the file and then this; a fuzzer feeds
// it bytes.
bool ParseSaveFile(const unsigned char* bytes, int64_t size, ProgressRecord& record);

// Holds every saved field of `record` to what play can make of it: each maximum and level
// between its new-game value and the most the world's upgrades give (world/items.h), coins and
// keys between 0 and their caps, every flag 0 or 1 (any other value, which the checksum counted
// as not set, becomes 0). Says each field held on stderr, naming `slot`; returns how many were.
int HoldSaveToPlay(ProgressRecord& record, int slot);

// The bytes of a save of the saved fields of `record` into `out`: kSaveFileBytes, or 0 when
// `size` is too small.
int EncodeSaveFile(const ProgressRecord& record, unsigned char* out, int64_t size);

// Reads the slot's file. When it is exactly one save long and its checksum holds, the saved
// fields, held to what play can make of them (HoldSaveToPlay), replace those of the progress
// record, LP and MP are filled from their maxima, and 1 is returned; the file itself is not
// changed. A missing, short, long or damaged file is no data: 0, and the record is left as it
// was (the title resets it before a game starts).
int LoadGame(int slot);
