// The save files: the bytes of the file the game writes, what makes a slot read as no data, what
// a loaded save is held to, that a save which cannot be written keeps the slot's old file and
// says why, and that a damaged slot is kept before a save replaces it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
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
// sum wraps in 32 bits. What loads is then held to what play can make of it.
TEST_F(SaveData, ChecksumContributions) {
    struct Case {
        const char* what;
        int* field;
        int value;
        int32_t checksum;
        int loaded;
    };
    const Case cases[] = {
        {"a flag holding 2", &progress.shopBought[0], 2, kNewGameChecksum, 0},
        {"box 2 of map index 0 holding 7", &progress.openedBoxes[2], 7, kNewGameChecksum + 7, 0},
        {"3000 coins", &progress.coins, 3000, kNewGameChecksum + 3000, 3000},
        {"the largest coin count wraps", &progress.coins, 2147483647, -2147483383, 9999},
    };
    for (const Case& c : cases) {
        ResetProgressRecord();
        *c.field = c.value;
        ASSERT_EQ(SaveGame(2), 1) << c.what;
        EXPECT_EQ(IntAt(SaveBytes(2), kChecksumOffset), c.checksum) << c.what;
        ResetProgressRecord();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LoadGame(2), 1) << c.what;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(*c.field, c.loaded) << c.what;
    }
}

// A save whose checksum holds may still carry values no game can reach (a save editor, or the
// sum made to fit): each is held to what play can make of it, with one line naming the slot and
// the field, and the file itself stays as it was. The ends of each range load as they are.
TEST_F(SaveData, ValuesPlayCannotMakeAreHeldAtLoad) {
    constexpr int kTop = 2147483647;
    constexpr int kBottom = -2147483647 - 1;
    struct Case {
        int* field;
        int value;
        int loaded;
        const char* said;   // the line after "hoshinagi: save slot 2: ", or "" for none
    };
    const Case cases[] = {
        {&progress.coins, kTop, 9999, "coins 2147483647 held to 9999"},
        {&progress.coins, -1, 0, "coins -1 held to 0"},
        {&progress.coins, 9999, 9999, ""},
        {&progress.keys, kBottom, 0, "keys -2147483648 held to 0"},
        {&progress.keys, 100, 99, "keys 100 held to 99"},
        {&progress.keys, 99, 99, ""},
        {&progress.maxLifePoints, kTop, 592, "maxLifePoints 2147483647 held to 592"},
        {&progress.maxLifePoints, 0, 128, "maxLifePoints 0 held to 128"},
        {&progress.maxLifePoints, 592, 592, ""},
        {&progress.maxMagicPoints, kBottom, 128, "maxMagicPoints -2147483648 held to 128"},
        {&progress.maxMagicPoints, 593, 592, "maxMagicPoints 593 held to 592"},
        {&progress.speedLevel, kTop, 30, "speedLevel 2147483647 held to 30"},
        {&progress.jumpLevel, kBottom, 1, "jumpLevel -2147483648 held to 1"},
        {&progress.jumpLevel, 30, 30, ""},
        {&progress.magicRecoveryLevel, 31, 30, "magicRecoveryLevel 31 held to 30"},
        {&progress.defenseLevel, -5, 1, "defenseLevel -5 held to 1"},
        {&progress.shieldLevel, kTop, 29, "shieldLevel 2147483647 held to 29"},
        {&progress.shieldLevel, -1, 0, "shieldLevel -1 held to 0"},
        {&progress.shotLevels[0], 0, 1, "shotLevels[0] 0 held to 1"},
        {&progress.shotLevels[2], 30, 29, "shotLevels[2] 30 held to 29"},
        {&progress.shotLevels[4], 29, 29, ""},
        {&progress.eventItems[10], -1, 0, "eventItems: 1 of its values neither 0 nor 1 held to 0"},
        {&progress.switchFlags[3999], kTop, 0, "switchFlags: 1 of its values neither 0 nor 1 held to 0"},
        {&progress.bossDefeated[0], 2, 0, "bossDefeated: 1 of its values neither 0 nor 1 held to 0"},
        {&progress.openedBoxes[10009], 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said[0] ? c.said : "within its range");
        ResetProgressRecord();
        *c.field = c.value;
        ASSERT_EQ(SaveGame(2), 1);
        const std::string written = SaveBytes(2);
        ResetProgressRecord();
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(LoadGame(2), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(*c.field, c.loaded);
        EXPECT_EQ(said, c.said[0] ? std::string("hoshinagi: save slot 2: ") + c.said + "\n" : "");
        EXPECT_EQ(progress.lifePoints, progress.maxLifePoints);
        EXPECT_EQ(SaveBytes(2), written) << "loading leaves the file as it was";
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
    std::string said;
    constexpr rlim_t kHalfASave = kFileBytes / 2;
    {
        FileSizeLimit full(kHalfASave);
        ASSERT_TRUE(full.Active());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SaveGame(1), 0) << "full disk";
        said = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(SaveBytes(1), old) << "full disk";
    EXPECT_FALSE(dir.Exists("save/SaveData01.sav.tmp")) << "full disk";
    EXPECT_NE(said.find("save slot 1 could not be written to " + dir.Path() + "/save/SaveData01.sav: File too large"),
              std::string::npos)
        << said;

    ASSERT_EQ(chmod(dir.Path().c_str(), kOpenDirectory), 0);
    ASSERT_EQ(chmod((dir.Path() + "/save").c_str(), kReadOnlyDirectory), 0);
    {
        WithoutPrivileges user;
        ASSERT_TRUE(user.Active());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SaveGame(1), 0) << "read-only directory";
        said = ::testing::internal::GetCapturedStderr();
    }
    ASSERT_EQ(chmod((dir.Path() + "/save").c_str(), kOpenDirectory), 0);
    EXPECT_EQ(SaveBytes(1), old) << "read-only directory";
    EXPECT_NE(said.find("save slot 1 could not be written to " + dir.Path() + "/save/SaveData01.sav: Permission denied"),
              std::string::npos)
        << said;

    ResetProgressRecord();
    ASSERT_EQ(LoadGame(1), 1);
    EXPECT_EQ(progress.coins, 100);

    baseDirectory.Assign((dir.Path() + "/nowhere").c_str());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SaveGame(1), 0) << "no save directory";
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("save slot 1 could not be written to " + dir.Path() + "/nowhere/save/SaveData01.sav: No such file"),
              std::string::npos)
        << said;
}

// A slot whose file is there but no save reads as no data; the first save into it keeps what was
// left beside it (the newest such file only) and says so, then writes the slot as usual. A
// missing file or a valid save leaves nothing beside the slot.
TEST_F(SaveData, ADamagedSlotIsKeptBeforeASaveReplacesIt) {
    progress.coins = 500;
    ASSERT_EQ(SaveGame(1), 1);
    const std::string good = SaveBytes(1);
    std::string wrongSum = good;
    PutIntAt(wrongSum, kCoinsOffset, 501);
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        bool kept;
    };
    const Case cases[] = {
        {"a value changed by hand", true, wrongSum, true},
        {"cut short", true, good.substr(0, kFileBytes - 4), true},
        {"run long", true, good + "x", true},
        {"empty", true, "", true},
        {"a valid save", true, good, false},
        {"no file", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("save/SaveData02.sav.damaged", "an older damaged file");
        std::remove((dir.Path() + "/save/SaveData02.sav").c_str());
        if (c.present) WriteSave(2, c.bytes);
        ResetProgressRecord();
        EXPECT_EQ(LoadGame(2), c.kept ? 0 : (c.present ? 1 : 0));
        progress.coins = 42;
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(SaveGame(2), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(dir.Read("save/SaveData02.sav.damaged"), c.kept ? c.bytes : "an older damaged file");
        EXPECT_EQ(said.find("save slot 2 held no valid save; what was left of it is kept as " + dir.Path() +
                            "/save/SaveData02.sav.damaged") != std::string::npos,
                  c.kept)
            << said;
        ResetProgressRecord();
        ASSERT_EQ(LoadGame(2), 1);
        EXPECT_EQ(progress.coins, 42);
    }
}

// A damaged file that cannot be kept is not saved over: the save fails and says why.
TEST_F(SaveData, ADamagedSlotThatCannotBeKeptIsNotSavedOver) {
    WriteSave(3, "not a save");
    dir.Write("save/SaveData03.sav.damaged/inside", "a directory in the way");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SaveGame(3), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(SaveBytes(3), "not a save");
    EXPECT_NE(said.find("save slot 3 holds no valid save and it cannot be kept as " + dir.Path() +
                        "/save/SaveData03.sav.damaged"),
              std::string::npos)
        << said;
    EXPECT_FALSE(dir.Exists("save/SaveData03.sav.tmp"));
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
