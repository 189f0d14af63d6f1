/*
 * Tests FileExists, which gives 1 only for an existing regular file, and SafeDataName, which
 * refuses a data name that could step out of its directory. Paths are built with backslashes under
 * a temp directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/temp_dir.h"
#include "core/helpers.h"

namespace {

TEST(FileExists, OnlyFilesExist) {
    TempDir dir;
    dir.Write("map/Main_01.map", "x");
    const std::string base = dir.Path();
    EXPECT_EQ(FileExists(GameString((base + "\\map\\Main_01.map").c_str())), 1);
    EXPECT_EQ(FileExists(GameString((base + "\\map\\Main_02.map").c_str())), 0);
    EXPECT_EQ(FileExists(GameString((base + "\\map").c_str())), 0);   // a directory is no file
}

// Refused names are "." and "..", names containing a slash or a backslash that is a character of
// its own, and null. Empty names and names that merely start with dots pass.
TEST(SafeDataName, NamesStayInTheirDirectory) {
    struct Case {
        const char* name;
        int safe;
    };
    const Case cases[] = {
        {"pat_player.png", 1}, {"", 1},          {"..x.png", 1},    {"a.b.c", 1},
        {"ソ表.png", 1},       // trail bytes 0x5C belong to their characters
        {"..", 0},             {".", 0},         {"../x.png", 0},   {"a/b.png", 0},
        {"a\\b.png", 0},       {"\\etc", 0},     {"/etc/passwd", 0}, {"表\\x", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeDataName(c.name, "a test"), c.safe) << c.name;
    EXPECT_EQ(SafeDataName(nullptr, "a test"), 0);
}

}  // namespace
