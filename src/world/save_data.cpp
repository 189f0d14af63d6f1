#include "world/save_data.h"

#include <cstdint>
#include <cstring>

#include "core/byte_reader.h"
#include "core/core_state.h"
#include "platform/safe_write.h"
#include "core/settings.h"
#include "platform/platform.h"

namespace {

// How a value adds to the checksum: flags count once when set, everything else by its value.
constexpr int kAddValue = 0;
constexpr int kCountIfSet = 1;
constexpr int kFlagSet = 1;

constexpr int kRealBoxIndexes = (kMapIndexCount - 1) * kBoxesPerMap;   // map indexes 1..1000

// A run of ints of the record, in the order the file holds them.
struct SaveSection {
    int* (*field)(ProgressRecord& record);
    int count;
    int contribution;
};

// Map index 0 belongs to no real map; its boxes add their values, as the file has always done.
constexpr SaveSection kSaveLayout[] = {
    {[](ProgressRecord& r) { return r.openedBoxes; }, kBoxesPerMap, kAddValue},
    {[](ProgressRecord& r) { return r.openedBoxes + kBoxesPerMap; }, kRealBoxIndexes, kCountIfSet},
    {[](ProgressRecord& r) { return r.switchFlags; }, kSwitchMapCount * kSwitchesPerMap, kCountIfSet},
    {[](ProgressRecord& r) { return r.shopBought; }, kShopStockCount, kCountIfSet},
    {[](ProgressRecord& r) { return r.bossDefeated; }, kBossCount, kCountIfSet},
    {[](ProgressRecord& r) { return &r.maxLifePoints; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.maxMagicPoints; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.magicRecoveryLevel; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.defenseLevel; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.speedLevel; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.jumpLevel; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.shieldLevel; }, 1, kAddValue},
    {[](ProgressRecord& r) { return r.shotLevels; }, kShotKinds, kAddValue},
    {[](ProgressRecord& r) { return &r.coins; }, 1, kAddValue},
    {[](ProgressRecord& r) { return &r.keys; }, 1, kAddValue},
    {[](ProgressRecord& r) { return r.eventItems; }, kEventItemCount, kCountIfSet},
};

constexpr int LayoutInts() {
    int total = 0;
    for (const SaveSection& section : kSaveLayout) total += section.count;
    return total;
}
constexpr int kInt32Bytes = 4;
static_assert(LayoutInts() + 1 == kSaveFileInts, "every saved int and the checksum");
static_assert(kSaveFileInts * kInt32Bytes == kSaveFileBytes, "a save is whole int32s");

// The file's bytes on their way out or in, with room for one byte more than a save so that a
// file that goes on past its checksum is seen.
unsigned char fileBytes[kSaveFileBytes + 1];
// The save being read: it reaches the progress record only once the whole file has passed.
ProgressRecord pendingSave;

// Sums in 32 bits that wrap, as the file's checksum is defined.
uint32_t Contribution(int value, int contribution) {
    if (contribution == kCountIfSet) return value == kFlagSet ? 1u : 0u;
    return static_cast<uint32_t>(value);
}

class PlatformFileSource : public ByteSource {
public:
    explicit PlatformFileSource(int handle) : handle_(handle) {}
    bool Pull(unsigned char* out, int64_t count) override { return FileRead(out, count, handle_) == 0; }

private:
    int handle_;
};

int BuildSave() {
    ByteWriter writer(fileBytes, kSaveFileBytes);
    uint32_t sum = 0;
    for (const SaveSection& section : kSaveLayout) {
        const int* values = section.field(progress);
        for (int i = 0; i < section.count; ++i) {
            writer.WriteInt32(values[i]);
            sum += Contribution(values[i], section.contribution);
        }
    }
    writer.WriteInt32(static_cast<int32_t>(sum));
    return writer.Failed() ? 0 : static_cast<int>(writer.Size());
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

GameString SaveFilePath(int slot) {
    GameString path = SaveDirectory() + "\\SaveData0";
    path.AppendNumber(slot);
    path.Append(".sav");
    return path;
}

int SaveGame(int slot) {
    const int size = BuildSave();
    if (size != kSaveFileBytes) return 0;
    return SafeWriteFile(SaveFilePath(slot).Text(), fileBytes, size);
}

int LoadGame(int slot) {
    const GameString path = SaveFilePath(slot);
    const int handle = FileOpen(path.Text(), 0);
    if (handle == 0) return 0;
    const bool valid = ReadPendingSave(handle);
    FileClose(handle);
    if (!valid) return 0;
    ApplyPendingSave();
    return 1;
}
