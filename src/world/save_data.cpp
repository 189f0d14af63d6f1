#include "world/save_data.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/byte_reader.h"
#include "core/file_source.h"
#include "core/core_state.h"
#include "core/progress.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "platform/safe_write.h"
#include "world/items.h"

namespace {

// How a value adds to the checksum: flags count once when set, everything else by its value.
constexpr int kAddValue = 0;
constexpr int kCountIfSet = 1;
constexpr int kFlagClear = 0;
constexpr int kFlagSet = 1;

constexpr int kRealBoxIndexes = (kMapIndexCount - 1) * kBoxesPerMap;   // map indexes 1..1000

// What play can make of a saved value. A flag is set or not: any value but 0 or 1, which the
// checksum counted as not set, is held to 0; another value outside its range to the nearer end.
struct PlayRange {
    int lowest;
    int highest;
    bool flag;
};
constexpr PlayRange kFlag = {kFlagClear, kFlagSet, true};
constexpr PlayRange Between(int lowest, int highest) { return {lowest, highest, false}; }
constexpr PlayRange kLevel = Between(kNewGameLevel, MostLevelFrom(kNewGameLevel));
constexpr PlayRange kLaterShotLevel = Between(kNewGameShotLevel, MostLevelFrom(kNewGameShotLevel));

// A run of ints of the record, in the order the file holds them, named as a held value is said.
struct SaveSection {
    const char* name;
    int* (*field)(ProgressRecord& record);
    int count;
    int contribution;
    PlayRange range;
};

// Map index 0 belongs to no real map; its boxes add their values to the checksum, where the
// others count 1 each when set.
constexpr SaveSection kSaveLayout[] = {
    {"openedBoxes", [](ProgressRecord& r) { return r.openedBoxes; }, kBoxesPerMap, kAddValue, kFlag},
    {"openedBoxes", [](ProgressRecord& r) { return r.openedBoxes + kBoxesPerMap; }, kRealBoxIndexes, kCountIfSet, kFlag},
    {"switchFlags", [](ProgressRecord& r) { return r.switchFlags; }, kSwitchMapCount * kSwitchesPerMap, kCountIfSet, kFlag},
    {"shopBought", [](ProgressRecord& r) { return r.shopBought; }, kShopStockCount, kCountIfSet, kFlag},
    {"bossDefeated", [](ProgressRecord& r) { return r.bossDefeated; }, kBossCount, kCountIfSet, kFlag},
    {"maxLifePoints", [](ProgressRecord& r) { return &r.maxLifePoints; }, 1, kAddValue, Between(kNewGameLife, kMostLifePoints)},
    {"maxMagicPoints", [](ProgressRecord& r) { return &r.maxMagicPoints; }, 1, kAddValue, Between(kNewGameMagic, kMostMagicPoints)},
    {"magicRecoveryLevel", [](ProgressRecord& r) { return &r.magicRecoveryLevel; }, 1, kAddValue, kLevel},
    {"defenseLevel", [](ProgressRecord& r) { return &r.defenseLevel; }, 1, kAddValue, kLevel},
    {"speedLevel", [](ProgressRecord& r) { return &r.speedLevel; }, 1, kAddValue, kLevel},
    {"jumpLevel", [](ProgressRecord& r) { return &r.jumpLevel; }, 1, kAddValue, kLevel},
    {"shieldLevel", [](ProgressRecord& r) { return &r.shieldLevel; }, 1, kAddValue,
     Between(kNewGameShieldLevel, MostLevelFrom(kNewGameShieldLevel))},
    // The normal shot is known from the start; the others are learnt.
    {"shotLevels[0]", [](ProgressRecord& r) { return &r.shotLevels[0]; }, 1, kAddValue, kLevel},
    {"shotLevels[1]", [](ProgressRecord& r) { return &r.shotLevels[1]; }, 1, kAddValue, kLaterShotLevel},
    {"shotLevels[2]", [](ProgressRecord& r) { return &r.shotLevels[2]; }, 1, kAddValue, kLaterShotLevel},
    {"shotLevels[3]", [](ProgressRecord& r) { return &r.shotLevels[3]; }, 1, kAddValue, kLaterShotLevel},
    {"shotLevels[4]", [](ProgressRecord& r) { return &r.shotLevels[4]; }, 1, kAddValue, kLaterShotLevel},
    {"coins", [](ProgressRecord& r) { return &r.coins; }, 1, kAddValue, Between(0, kMaxCoins)},
    {"keys", [](ProgressRecord& r) { return &r.keys; }, 1, kAddValue, Between(0, kMaxKeys)},
    {"eventItems", [](ProgressRecord& r) { return r.eventItems; }, kEventItemCount, kCountIfSet, kFlag},
};

constexpr int LayoutInts() {
    int total = 0;
    for (const SaveSection& section : kSaveLayout) total += section.count;
    return total;
}
constexpr int kInt32Bytes = 4;
static_assert(LayoutInts() + 1 == kSaveFileInts, "every saved int and the checksum");
static_assert(kSaveFileInts * kInt32Bytes == kSaveFileBytes, "a save is whole int32s");
static_assert(kShotKinds == 5, "a section for each shot kind");

// The file's bytes on their way out or in, with room for one byte more than a save so that a
// file that goes on past its checksum is seen.
unsigned char fileBytes[kSaveFileBytes + 1];
// The save being read: it reaches the progress record only once the whole file has passed.
ProgressRecord pendingSave;

// The accessors only point into the record; the writer reads through them.
const int* ValuesOf(const SaveSection& section, const ProgressRecord& record) {
    return section.field(const_cast<ProgressRecord&>(record));
}

// Sums in 32 bits that wrap, as the file's checksum is defined.
uint32_t Contribution(int value, int contribution) {
    if (contribution == kCountIfSet) return value == kFlagSet ? 1u : 0u;
    return static_cast<uint32_t>(value);
}

// Reads a whole save from the open file into pendingSave; true when it is one save long and its
// checksum holds.
bool ReadPendingSave(int handle) {
    PlatformFileSource source(handle);
    ByteReader reader(fileBytes, kSaveFileBytes, source);
    if (!reader.Require(kSaveFileBytes) || FileAtEnd(handle) != 1) return false;
    return ParseSaveFile(fileBytes, kSaveFileBytes, pendingSave);
}

void ApplyPendingSave() {
    for (const SaveSection& section : kSaveLayout) {
        std::memcpy(section.field(progress), section.field(pendingSave), sizeof(int) * static_cast<size_t>(section.count));
    }
    progress.lifePoints = progress.maxLifePoints;
    progress.lifeTrail = progress.maxLifePoints;
    progress.magicPoints = progress.maxMagicPoints;
}

// Flags that are neither set nor clear become clear, said in one line for the whole run.
int HoldFlags(const SaveSection& section, int* values, int slot) {
    int held = 0;
    for (int i = 0; i < section.count; ++i) {
        if (values[i] == kFlagClear || values[i] == kFlagSet) continue;
        values[i] = kFlagClear;
        ++held;
    }
    if (held == 0) return 0;
    std::fprintf(stderr, "hoshinagi: save slot %d: %s: %d of its values neither 0 nor 1 held to 0\n", slot, section.name, held);
    return 1;
}

int HoldValues(const SaveSection& section, int* values, int slot) {
    int held = 0;
    for (int i = 0; i < section.count; ++i) {
        const int value = values[i];
        if (value >= section.range.lowest && value <= section.range.highest) continue;
        values[i] = value < section.range.lowest ? section.range.lowest : section.range.highest;
        std::fprintf(stderr, "hoshinagi: save slot %d: %s %d held to %d\n", slot, section.name, value, values[i]);
        ++held;
    }
    return held;
}

// A slot's path as the system names it, for what is said on stderr.
void ReportPath(const GameString& path, char* out, int size) {
    if (GamePathToSystem(path.Text(), out, size) < 0) std::snprintf(out, static_cast<size_t>(size), "%s", "(unnamed)");
}

// A file in the slot that is there but no save is kept beside it before a save replaces it.
// False when it is there and could not be kept: the save must not go over it then.
bool KeepDamagedSave(int slot, const GameString& path) {
    const int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return true;
    const bool valid = ReadPendingSave(handle);
    FileClose(handle);
    if (valid) return true;
    const GameString kept = path + kDamagedSaveSuffix;
    char shown[kMaxPathBytes];
    ReportPath(kept, shown, sizeof shown);
    // A file that is gone meanwhile (or served from an archive) leaves nothing on disk to keep.
    if (RenameGameFile(path.Text(), kept.Text()) != 0 && errno != ENOENT) {
        std::fprintf(stderr, "hoshinagi: save slot %d holds no valid save and it cannot be kept as %s (%s): not saved\n", slot,
                     shown, std::strerror(errno));
        return false;
    }
    std::fprintf(stderr, "hoshinagi: save slot %d held no valid save; what was left of it is kept as %s\n", slot, shown);
    return true;
}

}  // namespace

bool ParseSaveFile(const unsigned char* bytes, int64_t size, ProgressRecord& record) {
    if (size != kSaveFileBytes) return false;
    ByteReader reader(bytes, size);
    uint32_t sum = 0;
    for (const SaveSection& section : kSaveLayout) {
        int* values = section.field(record);
        for (int i = 0; i < section.count; ++i) {
            int32_t value = 0;
            reader.ReadInt32(value);
            values[i] = value;
            sum += Contribution(value, section.contribution);
        }
    }
    int32_t stored = 0;
    reader.ReadInt32(stored);
    return !reader.Failed() && static_cast<uint32_t>(stored) == sum;
}

int HoldSaveToPlay(ProgressRecord& record, int slot) {
    int held = 0;
    for (const SaveSection& section : kSaveLayout) {
        int* values = section.field(record);
        held += section.range.flag ? HoldFlags(section, values, slot) : HoldValues(section, values, slot);
    }
    return held;
}

int EncodeSaveFile(const ProgressRecord& record, unsigned char* out, int64_t size) {
    ByteWriter writer(out, size);
    uint32_t sum = 0;
    for (const SaveSection& section : kSaveLayout) {
        const int* values = ValuesOf(section, record);
        for (int i = 0; i < section.count; ++i) {
            writer.WriteInt32(values[i]);
            sum += Contribution(values[i], section.contribution);
        }
    }
    writer.WriteInt32(static_cast<int32_t>(sum));
    return writer.Failed() ? 0 : static_cast<int>(writer.Size());
}

GameString SaveFilePath(int slot) {
    GameString path = SaveDirectory() + "\\SaveData0";
    path.AppendNumber(slot);
    path.Append(".sav");
    return path;
}

int SaveGame(int slot) {
    const GameString path = SaveFilePath(slot);
    if (!KeepDamagedSave(slot, path)) return 0;
    const int size = EncodeSaveFile(progress, fileBytes, kSaveFileBytes);
    if (size != kSaveFileBytes) return 0;
    if (SafeWriteFile(path.Text(), fileBytes, size) == 1) return 1;
    const int error = errno;
    char shown[kMaxPathBytes];
    ReportPath(path, shown, sizeof shown);
    std::fprintf(stderr, "hoshinagi: save slot %d could not be written to %s: %s\n", slot, shown, std::strerror(error));
    return 0;
}

int LoadGame(int slot) {
    const GameString path = SaveFilePath(slot);
    const int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return 0;
    const bool valid = ReadPendingSave(handle);
    FileClose(handle);
    if (!valid) return 0;
    HoldSaveToPlay(pendingSave, slot);
    ApplyPendingSave();
    return 1;
}
