// The save files: the bytes of the file the game writes, what makes a slot read as no data, and
// that a save which cannot be written keeps the slot's old file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "../support/write_faults.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/progress.h"
#include "world/save_data.h"

namespace {

constexpr int kFileBytes = 56672;
constexpr int kChecksumOffset = 56668;
constexpr int kNewGameChecksum = 266;   // 128 + 128 + 1 + 1 + 1 + 1 + 0 + 1 + 0 + 5

// Byte offsets of the file's runs.
constexpr int kBoxesOffset = 0;          // map index 0 first, ten boxes per map index
constexpr int kSwitchesOffset = 40040;   // map indexes 1..1000, four per map index
constexpr int kShopOffset = 56040;
constexpr int kBossOffset = 56440;
constexpr int kMaxLifeOffset = 56568;
constexpr int kMaxMagicOffset = 56572;
constexpr int kSpeedLevelOffset = 56584;
constexpr int kShieldLevelOffset = 56592;
constexpr int kNormalShotOffset = 56596;
constexpr int kCoinsOffset = 56616;
constexpr int kKeysOffset = 56620;
constexpr int kEventItemsOffset = 56624;

constexpr mode_t kOpenDirectory = 0755;
constexpr mode_t kReadOnlyDirectory = 0555;

int32_t IntAt(const std::string& bytes, int offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(offset + i)]);
    return static_cast<int32_t>(value);
}

void PutIntAt(std::string& bytes, int offset, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(offset + i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

class SaveData : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("save/.keep", "");
        baseDirectory.Assign(dir.Path().c_str());
        saveDirectory.Assign("");
        ResetProgressRecord();
    }
    void TearDown() override { saveDirectory.Assign(""); }
    std::string SaveBytes(int slot) const { return dir.Read("save/SaveData0" + std::to_string(slot) + ".sav"); }
    void WriteSave(int slot, const std::string& bytes) const {
        dir.Write("save/SaveData0" + std::to_string(slot) + ".sav", bytes);
    }

    TempDir dir;
};

// The checksum, read from the bytes of the file written: the new game's values plus one for each
// flag set, and a flag stored where the table puts it.
TEST_F(SaveData, ANewGameSavesItsValuesAndChecksum) {
    ASSERT_EQ(SaveGame(1), 1);
    std::string bytes = SaveBytes(1);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kFileBytes));
    EXPECT_EQ(IntAt(bytes, kChecksumOffset), kNewGameChecksum);
    EXPECT_EQ(IntAt(bytes, kMaxLifeOffset), 128);
    EXPECT_EQ(IntAt(bytes, kMaxMagicOffset), 128);
    EXPECT_EQ(IntAt(bytes, kNormalShotOffset), 1);
    EXPECT_EQ(IntAt(bytes, kKeysOffset), 5);

    struct Flag {
        const char* what;
        int* field;
        int offset;
    };
    const Flag flags[] = {
        {"box 3 of map index 5", &progress.openedBoxes[53], 212},
        {"box 9 of map index 1000", &progress.openedBoxes[10009], 40036},
        {"switch 3 of map index 2", &progress.switchFlags[7], 40068},
        {"shop stock 99", &progress.shopBought[99], 56436},
        {"boss 31", &progress.bossDefeated[31], 56564},
        {"デストロイパワー", &progress.eventItems[10], 56664},
    };
    int expected = kNewGameChecksum;
    for (const Flag& f : flags) {
        *f.field = 1;
        ++expected;
        ASSERT_EQ(SaveGame(1), 1) << f.what;
        bytes = SaveBytes(1);
        EXPECT_EQ(IntAt(bytes, f.offset), 1) << f.what;
        EXPECT_EQ(IntAt(bytes, kChecksumOffset), expected) << f.what;
    }
}

// Flags count once and only when 1; map index 0's boxes, levels and counts add their values; the
// sum wraps in 32 bits.
TEST_F(SaveData, ChecksumContributions) {
    struct Case {
        const char* what;
        int* field;
        int value;
        int32_t checksum;
    };
    const Case cases[] = {
        {"a flag holding 2", &progress.shopBought[0], 2, kNewGameChecksum},
        {"box 2 of map index 0 holding 7", &progress.openedBoxes[2], 7, kNewGameChecksum + 7},
        {"3000 coins", &progress.coins, 3000, kNewGameChecksum + 3000},
        {"the largest coin count wraps", &progress.coins, 2147483647, -2147483383},
    };
    for (const Case& c : cases) {
        ResetProgressRecord();
        *c.field = c.value;
        ASSERT_EQ(SaveGame(2), 1) << c.what;
        EXPECT_EQ(IntAt(SaveBytes(2), kChecksumOffset), c.checksum) << c.what;
        ResetProgressRecord();
        EXPECT_EQ(LoadGame(2), 1) << c.what;
        EXPECT_EQ(*c.field, c.value) << c.what;
    }
}

// Nothing of the current LP or MP is stored: a game saved with little left loads full.
TEST_F(SaveData, ASaveMadeWithLowLifeLoadsFull) {
    progress.maxLifePoints = 160;
    progress.maxMagicPoints = 144;
    progress.lifePoints = 3;
    progress.lifeTrail = 3;
    progress.magicPoints = 7.5;
    progress.shieldLevel = 2;
    progress.openedBoxes[53] = 1;
    progress.eventItems[2] = 1;
    ASSERT_EQ(SaveGame(3), 1);
    ResetProgressRecord();
    progress.saveSlot = 3;
    ASSERT_EQ(LoadGame(3), 1);
    EXPECT_EQ(progress.lifePoints, 160);
    EXPECT_EQ(progress.lifeTrail, 160);
    EXPECT_EQ(progress.maxLifePoints, 160);
    EXPECT_EQ(progress.magicPoints, 144.0);
    EXPECT_EQ(progress.shieldLevel, 2);
    EXPECT_EQ(progress.openedBoxes[53], 1);
    EXPECT_EQ(progress.eventItems[2], 1);
    EXPECT_EQ(progress.saveSlot, 3) << "the slot is not part of the save";
}

// A single value changed by hand, a file cut short or run long, or no file at all: the slot is
// no data and the record is not touched.
TEST_F(SaveData, ADamagedFileIsNoData) {
    progress.coins = 500;
    ASSERT_EQ(SaveGame(1), 1);
    const std::string good = SaveBytes(1);
    struct Case {
        const char* what;
        int offset;       // -1: the bytes are cut or extended instead
        int32_t value;
        int size;
    };
    const Case cases[] = {
        {"a level", kSpeedLevelOffset, 2, kFileBytes},
        {"a count", kCoinsOffset, 501, kFileBytes},
        {"a box flag", kBoxesOffset + 212, 1, kFileBytes},
        {"a switch flag", kSwitchesOffset, 1, kFileBytes},
        {"a shop flag", kShopOffset, 1, kFileBytes},
        {"a boss flag", kBossOffset, 1, kFileBytes},
        {"an event item", kEventItemsOffset, 1, kFileBytes},
        {"a shield level", kShieldLevelOffset, 1, kFileBytes},
        {"the checksum", kChecksumOffset, kNewGameChecksum + 500 + 1, kFileBytes},
        {"one int short", -1, 0, kFileBytes - 4},
        {"one byte short", -1, 0, kFileBytes - 1},
        {"empty", -1, 0, 0},
        {"one byte long", -1, 0, kFileBytes + 1},
        {"one int long", -1, 0, kFileBytes + 4},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.offset >= 0) PutIntAt(bytes, c.offset, c.value);
        bytes.resize(static_cast<size_t>(c.size), '\0');
        WriteSave(2, bytes);
        ResetProgressRecord();
        progress.coins = 77;
        progress.lifePoints = 9;
        EXPECT_EQ(LoadGame(2), 0) << c.what;
        EXPECT_EQ(progress.coins, 77) << c.what;
        EXPECT_EQ(progress.lifePoints, 9) << c.what;
        EXPECT_EQ(progress.speedLevel, 1) << c.what;
        EXPECT_EQ(progress.openedBoxes[53], 0) << c.what;
    }
    EXPECT_EQ(LoadGame(3), 0) << "no file";
    EXPECT_EQ(progress.coins, 77);
    WriteSave(2, good);
    EXPECT_EQ(LoadGame(2), 1) << "the file itself is fine";
    EXPECT_EQ(progress.coins, 500);
}

// The checksum counts flags, not where they are: two flags swapped between map indexes load.
TEST_F(SaveData, SwappedFlagsStillLoad) {
    progress.openedBoxes[53] = 1;   // map index 5, box 3
    ASSERT_EQ(SaveGame(1), 1);
    std::string bytes = SaveBytes(1);
    constexpr int kMapFiveBoxThree = 212;
    constexpr int kMapNineBoxThree = 372;
    PutIntAt(bytes, kMapFiveBoxThree, 0);
    PutIntAt(bytes, kMapNineBoxThree, 1);
    WriteSave(1, bytes);
    ResetProgressRecord();
    ASSERT_EQ(LoadGame(1), 1);
    EXPECT_EQ(progress.openedBoxes[53], 0);
    EXPECT_EQ(progress.openedBoxes[93], 1);
}

// A save that cannot be written says so, and the slot keeps its old save: on a full disk, in a
// directory the game may not write, without a save directory.
TEST_F(SaveData, ASaveThatCannotBeWrittenKeepsTheOldOne) {
    progress.coins = 100;
    ASSERT_EQ(SaveGame(1), 1);
    const std::string old = SaveBytes(1);
    progress.coins = 200;
    constexpr rlim_t kHalfASave = kFileBytes / 2;
    {
        FileSizeLimit full(kHalfASave);
        ASSERT_TRUE(full.Active());
        EXPECT_EQ(SaveGame(1), 0) << "full disk";
    }
    EXPECT_EQ(SaveBytes(1), old) << "full disk";
    EXPECT_FALSE(dir.Exists("save/SaveData01.sav.tmp")) << "full disk";

    ASSERT_EQ(chmod(dir.Path().c_str(), kOpenDirectory), 0);
    ASSERT_EQ(chmod((dir.Path() + "/save").c_str(), kReadOnlyDirectory), 0);
    {
        WithoutPrivileges user;
        ASSERT_TRUE(user.Active());
        EXPECT_EQ(SaveGame(1), 0) << "read-only directory";
    }
    ASSERT_EQ(chmod((dir.Path() + "/save").c_str(), kOpenDirectory), 0);
    EXPECT_EQ(SaveBytes(1), old) << "read-only directory";

    ResetProgressRecord();
    ASSERT_EQ(LoadGame(1), 1);
    EXPECT_EQ(progress.coins, 100);

    baseDirectory.Assign((dir.Path() + "/nowhere").c_str());
    EXPECT_EQ(SaveGame(1), 0) << "no save directory";
}

// An installed game keeps its slots in the player's directory: the slot is written and read there,
// and the base's save directory (the read-only installed tree) is never touched.
TEST_F(SaveData, SlotsFollowTheSaveDirectory) {
    dir.Write("player/.keep", "");
    saveDirectory.Assign((dir.Path() + "/player").c_str());
    EXPECT_STREQ(SaveFilePath(2).Text(), (dir.Path() + "/player\\SaveData02.sav").c_str());
    progress.coins = 321;
    ASSERT_EQ(SaveGame(2), 1);
    EXPECT_EQ(dir.Read("player/SaveData02.sav").size(), static_cast<size_t>(kFileBytes));
    EXPECT_FALSE(dir.Exists("save/SaveData02.sav"));
    ResetProgressRecord();
    ASSERT_EQ(LoadGame(2), 1);
    EXPECT_EQ(progress.coins, 321);

    saveDirectory.Assign("");
    EXPECT_STREQ(SaveFilePath(2).Text(), (dir.Path() + "\\save\\SaveData02.sav").c_str()) << "unset: the base's save";
}

}  // namespace
