// A write killed at any of its file operations (the process dies there, as in a crash or a
// kill -9) leaves the save slot, or the settings file, holding the old file or the new one, whole
// and valid; a leftover temporary file neither shows as a save nor stops the next write.
//
// The failures that return (a refused step, a full disk, a read-only directory) are in
// safe_write_test and save_data_test; here the writer never gets to clean up.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/profile.h"
#include "core/progress.h"
#include "platform/safe_write.h"
#include "world/save_data.h"

namespace {

constexpr int kKilled = 77;        // the child's exit status when it died where it was told to
constexpr int kWrote = 0;          // ... when it got through the whole write
constexpr int kOldCoins = 12;
constexpr int kNewCoins = 4321;

// The operation a child dies at, and whether before or after the system did it.
enum Operation { kCreate, kWrite, kFlush, kSync, kClose, kRename, kDirectorySync, kNone };
enum When { kBefore, kAfter, kHalfway };

Operation killAt = kNone;
When killWhen = kBefore;

void MaybeDie(Operation operation, When when) {
    if (operation == killAt && when == killWhen) _exit(kKilled);
}

FILE* KillingOpen(const char* path) {
    MaybeDie(kCreate, kBefore);
    FILE* file = SystemWriteCalls().openTemp(path);
    MaybeDie(kCreate, kAfter);
    return file;
}
size_t KillingWrite(const void* data, size_t size, FILE* file) {
    MaybeDie(kWrite, kBefore);
    if (killAt == kWrite && killWhen == kHalfway) {
        // Half of the bytes reach the file itself, then the process dies.
        SystemWriteCalls().write(data, size / 2, file);
        SystemWriteCalls().flush(file);
        _exit(kKilled);
    }
    const size_t written = SystemWriteCalls().write(data, size, file);
    MaybeDie(kWrite, kAfter);
    return written;
}
int KillingFlush(FILE* file) {
    MaybeDie(kFlush, kBefore);
    const int result = SystemWriteCalls().flush(file);
    MaybeDie(kFlush, kAfter);
    return result;
}
int KillingSync(FILE* file) {
    MaybeDie(kSync, kBefore);
    const int result = SystemWriteCalls().sync(file);
    MaybeDie(kSync, kAfter);
    return result;
}
int KillingClose(FILE* file) {
    MaybeDie(kClose, kBefore);
    const int result = SystemWriteCalls().close(file);
    MaybeDie(kClose, kAfter);
    return result;
}
int KillingRename(const char* from, const char* to) {
    MaybeDie(kRename, kBefore);
    const int result = SystemWriteCalls().rename(from, to);
    MaybeDie(kRename, kAfter);
    return result;
}
int KillingSyncDirectory(const char* directory) {
    MaybeDie(kDirectorySync, kBefore);
    const int result = SystemWriteCalls().syncDirectory(directory);
    MaybeDie(kDirectorySync, kAfter);
    return result;
}

constexpr WriteCalls kKillingCalls = {KillingOpen, KillingWrite, KillingFlush, KillingSync,
                                      KillingClose, KillingRename, KillingSyncDirectory};

struct KillPoint {
    const char* name;
    Operation operation;
    When when;
    bool newFileLeft;   // the rename had happened when the process died
};

const KillPoint kKillPoints[] = {
    {"before create", kCreate, kBefore, false},
    {"after create", kCreate, kAfter, false},
    {"before write", kWrite, kBefore, false},
    {"halfway through the write", kWrite, kHalfway, false},
    {"after write", kWrite, kAfter, false},
    {"before flush", kFlush, kBefore, false},
    {"after flush", kFlush, kAfter, false},
    {"before fsync", kSync, kBefore, false},
    {"after fsync", kSync, kAfter, false},
    {"before close", kClose, kBefore, false},
    {"after close", kClose, kAfter, false},
    {"before rename", kRename, kBefore, false},
    {"after rename", kRename, kAfter, true},
    {"before directory fsync", kDirectorySync, kBefore, true},
    {"after directory fsync", kDirectorySync, kAfter, true},
};

// Runs the write in a child that dies at the kill point; the child's exit status.
int WriteInChildKilledAt(const KillPoint& point, const std::string& path, const std::string& bytes) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        killAt = point.operation;
        killWhen = point.when;
        SafeWriteFileWith(kKillingCalls, path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
        _exit(kWrote);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class CrashConsistency : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("save/.keep", "");
        baseDirectory.Assign(dir.Path().c_str());
        saveDirectory.Assign("");
    }
    void TearDown() override { saveDirectory.Assign(""); }

    // The bytes SaveGame writes for a record with these coins (made in slot 3).
    std::string SaveWithCoins(int coins) {
        ResetProgressRecord();
        progress.coins = coins;
        EXPECT_EQ(SaveGame(3), 1);
        return dir.Read("save/SaveData03.sav");
    }

    TempDir dir;
};

TEST_F(CrashConsistency, ASaveKilledAtAnyOperationLeavesTheOldSaveOrTheNewOne) {
    const std::string oldSave = SaveWithCoins(kOldCoins);
    const std::string newSave = SaveWithCoins(kNewCoins);
    for (const KillPoint& point : kKillPoints) {
        dir.Write("save/SaveData01.sav", oldSave);
        ASSERT_EQ(WriteInChildKilledAt(point, SaveFilePath(1).Text(), newSave), kKilled) << point.name;

        EXPECT_EQ(dir.Read("save/SaveData01.sav"), point.newFileLeft ? newSave : oldSave) << point.name;
        ResetProgressRecord();
        ASSERT_EQ(LoadGame(1), 1) << point.name;
        EXPECT_EQ(progress.coins, point.newFileLeft ? kNewCoins : kOldCoins) << point.name;

        // The next save goes through whatever the dead writer left behind.
        progress.coins = kNewCoins;
        ASSERT_EQ(SaveGame(1), 1) << point.name;
        EXPECT_FALSE(dir.Exists("save/SaveData01.sav.tmp")) << point.name;
        ResetProgressRecord();
        ASSERT_EQ(LoadGame(1), 1) << point.name;
        EXPECT_EQ(progress.coins, kNewCoins) << point.name;
    }
}

TEST_F(CrashConsistency, ASettingsWriteKilledAtAnyOperationLeavesTheOldFileOrTheNewOne) {
    const std::string oldSettings = "[Config]\r\nBGMボリューム=35\r\n決定=3\r\n";
    const std::string newSettings = "[Config]\r\nBGMボリューム=70\r\n決定=3\r\n";
    const std::string path = dir.Path() + "\\save\\config.ini";
    for (const KillPoint& point : kKillPoints) {
        dir.Write("save/config.ini", oldSettings);
        ASSERT_EQ(WriteInChildKilledAt(point, path, newSettings), kKilled) << point.name;

        EXPECT_EQ(dir.Read("save/config.ini"), point.newFileLeft ? newSettings : oldSettings) << point.name;
        EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "0", path.c_str()), point.newFileLeft ? 70 : 35) << point.name;
        EXPECT_EQ(ReadProfileInt("Config", "決定", "0", path.c_str()), 3) << point.name;

        ASSERT_EQ(WriteProfileString("Config", "BGMボリューム", "80", path.c_str()), 1) << point.name;
        EXPECT_FALSE(dir.Exists("save/config.ini.tmp")) << point.name;
        EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "0", path.c_str()), 80) << point.name;
        EXPECT_EQ(ReadProfileInt("Config", "決定", "0", path.c_str()), 3) << point.name;
    }
}

}  // namespace
