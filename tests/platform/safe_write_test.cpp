// A whole-file write never leaves a torn file: whatever step fails, the old file stays as it was
// and no temporary file is left behind; and the settings writer goes through it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "core/profile.h"
#include "platform/platform.h"
#include "platform/safe_write.h"
#include "../support/write_faults.h"

namespace {

constexpr mode_t kOpenDirectory = 0755;
constexpr mode_t kReadOnlyDirectory = 0555;

const std::string kOldBytes = "the old file, whole";
const std::string kNewBytes(4096, 'n');

// The test's temp paths are ASCII, which code page 932 keeps as it is.
std::string GamePath(const TempDir& dir, const char* relative) { return dir.Path() + relative; }

FILE* FailOpen(const char*) {
    errno = EACCES;
    return nullptr;
}
size_t ShortWrite(const void* data, size_t size, FILE* file) { return std::fwrite(data, 1, size / 2, file); }
int FailFlush(FILE* file) {
    std::fflush(file);
    return EOF;
}
int FailSync(FILE*) { return -1; }
int FailClose(FILE* file) {
    std::fclose(file);
    return EOF;
}
int FailRename(const char*, const char*) { return -1; }
int FailSyncDirectory(const char*) { return -1; }
// The temporary file is the device that is always full: the write or the flush runs out of space.
FILE* OpenFullDevice(const char*) { return std::fopen("/dev/full", "wb"); }

enum FailingStep { kFailOpen, kFailWrite, kNoSpace, kFailFlush, kFailSync, kFailClose, kFailRename, kFailDirectorySync };

WriteCalls CallsFailingAt(FailingStep step) {
    WriteCalls calls = SystemWriteCalls();
    switch (step) {
        case kFailOpen: calls.openTemp = FailOpen; break;
        case kFailWrite: calls.write = ShortWrite; break;
        case kNoSpace: calls.openTemp = OpenFullDevice; break;
        case kFailFlush: calls.flush = FailFlush; break;
        case kFailSync: calls.sync = FailSync; break;
        case kFailClose: calls.close = FailClose; break;
        case kFailRename: calls.rename = FailRename; break;
        case kFailDirectorySync: calls.syncDirectory = FailSyncDirectory; break;
    }
    return calls;
}

class SafeWrite : public ::testing::Test {
protected:
    void SetUp() override { dir.Write("save/file.bin", kOldBytes); }
    std::string Target() const { return GamePath(dir, "\\save\\file.bin"); }

    TempDir dir;
};

TEST_F(SafeWrite, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    ASSERT_EQ(SafeWriteFile(Target().c_str(), kNewBytes.data(), static_cast<int64_t>(kNewBytes.size())), 1);
    EXPECT_EQ(dir.Read("save/file.bin"), kNewBytes);
    EXPECT_FALSE(dir.Exists("save/file.bin.tmp"));

    const std::string fresh = GamePath(dir, "\\save\\fresh.bin");
    ASSERT_EQ(SafeWriteFile(fresh.c_str(), kOldBytes.data(), static_cast<int64_t>(kOldBytes.size())), 1);
    EXPECT_EQ(dir.Read("save/fresh.bin"), kOldBytes);

    const std::string noDirectory = GamePath(dir, "\\missing\\file.bin");
    EXPECT_EQ(SafeWriteFile(noDirectory.c_str(), kNewBytes.data(), static_cast<int64_t>(kNewBytes.size())), 0);
    EXPECT_FALSE(dir.Exists("missing"));
}

// A fault at each step in turn, the same as a crash, a full disk or a refused write there. Up to
// the rename the old file is what stays; only the directory's sync comes after it, when the new
// file is already whole in place, and it is still reported, since it may not last a power cut.
TEST_F(SafeWrite, AFailureAtAnyStepKeepsAWholeFile) {
    struct Case {
        const char* step;
        FailingStep failing;
        const std::string* left;
    };
    const Case cases[] = {
        {"open", kFailOpen, &kOldBytes},
        {"write", kFailWrite, &kOldBytes},
        {"no space", kNoSpace, &kOldBytes},
        {"flush", kFailFlush, &kOldBytes},
        {"sync", kFailSync, &kOldBytes},
        {"close", kFailClose, &kOldBytes},
        {"rename", kFailRename, &kOldBytes},
        {"directory sync", kFailDirectorySync, &kNewBytes},
    };
    for (const Case& c : cases) {
        dir.Write("save/file.bin", kOldBytes);
        const WriteCalls calls = CallsFailingAt(c.failing);
        EXPECT_EQ(SafeWriteFileWith(calls, Target().c_str(), kNewBytes.data(), static_cast<int64_t>(kNewBytes.size())), 0)
            << c.step;
        EXPECT_EQ(dir.Read("save/file.bin"), *c.left) << c.step;
        EXPECT_FALSE(dir.Exists("save/file.bin.tmp")) << c.step;
    }
}

// The settings writer goes through the safe write: on a full disk or in a directory it may not
// write, it reports the failure and the settings file keeps every key it had.
TEST_F(SafeWrite, TheSettingsWriterKeepsTheOldFileOnFailure) {
    const std::string original = "[Config]\r\nBGMボリューム=35\r\n決定=3\r\n";
    const std::string path = GamePath(dir, "\\save\\config.ini");
    constexpr rlim_t kRoomForAFewBytes = 16;
    dir.Write("save/config.ini", original);
    {
        FileSizeLimit full(kRoomForAFewBytes);
        ASSERT_TRUE(full.Active());
        EXPECT_EQ(WriteProfileString("Config", "キャンセル", "2", path.c_str()), 0);
    }
    EXPECT_EQ(dir.Read("save/config.ini"), original);
    EXPECT_FALSE(dir.Exists("save/config.ini.tmp"));

    ASSERT_EQ(chmod(dir.Path().c_str(), kOpenDirectory), 0);
    ASSERT_EQ(chmod((dir.Path() + "/save").c_str(), kReadOnlyDirectory), 0);
    {
        WithoutPrivileges user;
        ASSERT_TRUE(user.Active());
        EXPECT_EQ(WriteProfileString("Config", "キャンセル", "2", path.c_str()), 0);
    }
    ASSERT_EQ(chmod((dir.Path() + "/save").c_str(), kOpenDirectory), 0);
    EXPECT_EQ(dir.Read("save/config.ini"), original);
    EXPECT_FALSE(dir.Exists("save/config.ini.tmp"));

    ASSERT_EQ(WriteProfileString("Config", "キャンセル", "2", path.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("Config", "キャンセル", "0", path.c_str()), 2);
    EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "0", path.c_str()), 35);
}

// Whatever lies at a writer's temporary name or at the target itself, a link to a file outside
// the game's directory included, the writer replaces the target with a regular file of its own
// and never writes through the link: the file outside keeps its bytes.
TEST_F(SafeWrite, NoWriterWritesThroughAPlantedLink) {
    struct Writer {
        const char* name;
        const char* target;   // relative to the directory
        bool (*write)(const std::string& systemPath);
    };
    const Writer writers[] = {
        {"save", "save/SaveData01.sav",
         [](const std::string& path) {
             return SafeWriteSystemFile(path.c_str(), kNewBytes.data(), static_cast<int64_t>(kNewBytes.size())) == 1;
         }},
        {"settings", "save/config.ini",
         [](const std::string& path) { return WriteProfileString("Config", "決定", "1", path.c_str()) == 1; }},
        {"picture", "screenshots/shot.png",
         [](const std::string& path) {
             const int image = MakeOffscreen(4, 4, 0);
             const bool saved = SaveImagePng(image, path.c_str()) == 0;
             DeleteImage(image);
             return saved;
         }},
    };
    const std::string kPrecious = "a file outside the game directory";
    enum Planted { kLinkAtTemporary, kLinkAtTarget };
    for (const Writer& w : writers) {
        for (Planted planted : {kLinkAtTemporary, kLinkAtTarget}) {
            SCOPED_TRACE(std::string(w.name) + (planted == kLinkAtTemporary ? ", link at the temporary name" : ", link at the target"));
            const std::string target = dir.Path() + "/" + w.target;
            dir.Write("outside/precious", kPrecious);
            dir.Write(w.target, kOldBytes);
            std::remove(target.c_str());
            const std::string linkPath = planted == kLinkAtTemporary ? target + kTempSuffix : target;
            ASSERT_EQ(symlink((dir.Path() + "/outside/precious").c_str(), linkPath.c_str()), 0);

            EXPECT_TRUE(w.write(target));
            EXPECT_EQ(dir.Read("outside/precious"), kPrecious);
            struct stat info;
            ASSERT_EQ(lstat(target.c_str(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_FALSE(dir.Exists(std::string(w.target) + kTempSuffix));
            std::remove(target.c_str());
        }
    }
}

}  // namespace

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
