#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "../support/temp_dir.h"
#include "core/profile.h"
#include "platform/platform.h"

namespace {

TEST(Files, LinesLoseTheirEndingsAndAreCutBetweenCharacters) {
    TempDir dir;
    std::string longLine(254, 'a');
    longLine += "\x95\x5C";   // a two-byte character across the 255-byte limit
    dir.Write("t.txt", "first\r\nsecond\n\r\n" + longLine + "tail\r\nlast");
    std::string path = dir.Path() + "/t.txt";
    int h = FileOpen(path.c_str(), 0);
    ASSERT_GT(h, 0);
    char buf[256];
    const char* expected[] = {"first", "second", "", nullptr, "last"};
    for (const char* e : expected) {
        ASSERT_FALSE(FileAtEnd(h));
        ASSERT_GE(FileReadLine(buf, sizeof buf, h), 0);
        if (e) EXPECT_STREQ(buf, e); else EXPECT_EQ(std::string(buf), std::string(254, 'a'));
    }
    EXPECT_TRUE(FileAtEnd(h));
    EXPECT_EQ(FileReadLine(buf, sizeof buf, h), -1);
    EXPECT_EQ(FileClose(h), 0);
    EXPECT_EQ(FileClose(h), -1);
}

TEST(Files, GamePathsWithTwoByteNames) {
    TempDir dir;
    // "ソ" and "表" end in the byte 0x5C, which must not become a separator.
    dir.Write(reinterpret_cast<const char*>(u8"data/ソ表.txt"), "x");
    std::string path = dir.Path() + "\\data\\\x83\x5C\x95\x5C.txt";
    int h = FileOpen(path.c_str(), 0);
    ASSERT_GT(h, 0);
    char byte = 0;
    EXPECT_EQ(FileRead(&byte, 1, h), 0);
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(FileRead(&byte, 1, h), -1);   // short read
    FileClose(h);
    EXPECT_EQ(FileOpen((dir.Path() + "\\data\\missing.txt").c_str(), 0), 0);
}

// What is not a regular file is no file at all: a FIFO in a map's, a slot's or the settings'
// place (or an archive's) is refused at once instead of holding the game in the open until
// somebody writes to it. The alarm turns a hang into a failure.
TEST(Files, AFifoOrADirectoryIsRefusedWithoutWaiting) {
    constexpr unsigned kSecondsBeforeAHangFails = 10;
    alarm(kSecondsBeforeAHangFails);
    TempDir dir;
    dir.Write("map/Plain_01.map", "plain");
    ASSERT_EQ(mkfifo((dir.Path() + "/map/Slime_01.map").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir.Path() + "/config.ini").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir.Path() + "/map/Home_01.map").c_str(), 0700), 0);

    EXPECT_EQ(FileOpen((dir.Path() + "\\map\\Slime_01.map").c_str(), 0), 0);
    EXPECT_EQ(FileOpen((dir.Path() + "\\map\\Home_01.map").c_str(), 0), 0);
    EXPECT_EQ(OpenRegularFile((dir.Path() + "/map/Slime_01.map").c_str()), nullptr);
    EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "80", (dir.Path() + "\\config.ini").c_str()), 80);

    // A FIFO named like an archive of the directory is no archive: the plain file is read.
    ASSERT_EQ(mkfifo((dir.Path() + "/map.hng").c_str(), 0600), 0);
    SetArchiveExtension("hng");
    SetArchiveRoot(dir.Path().c_str());
    const int plain = FileOpen((dir.Path() + "\\map\\Plain_01.map").c_str(), 0);
    SetArchiveExtension(nullptr);
    SetArchiveRoot(nullptr);
    EXPECT_GT(plain, 0);
    FileClose(plain);
    alarm(0);
}

TEST(Random, StaysInRangeAndRepeatsWithTheSeed) {
    SeedRandom(7);
    int first[20];
    for (int& v : first) v = Random(5);
    SeedRandom(7);
    for (int v : first) EXPECT_EQ(Random(5), v);
    bool seen[6] = {};
    for (int i = 0; i < 600; ++i) {
        int v = Random(5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(Random(0), 0);
}

}  // namespace
