// A settings file that is not one of ours (far too large, or not a file at all) is not read into
// memory and not written over: its keys read as their defaults and a write reports failure.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "../support/temp_dir.h"
#include "core/profile.h"

namespace {

constexpr size_t kOverTheLimit = (size_t{1} << 20) + 1;

TEST(ProfileLimits, AFileThatIsNotOursIsNeitherReadNorWrittenOver) {
    TempDir dir;
    const std::string huge = "[Config]\r\nBGMボリューム=35\r\n;" + std::string(kOverTheLimit, 'x') + "\r\n";
    dir.Write("save/config.ini", huge);
    ASSERT_EQ(mkdir((dir.Path() + "/save/debug.ini").c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"over a mebibyte", dir.Path() + "\\save\\config.ini"},
        {"a directory", dir.Path() + "\\save\\debug.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "80", c.path.c_str()), 80) << c.what;
        EXPECT_EQ(WriteProfileString("Config", "BGMボリューム", "50", c.path.c_str()), 0) << c.what;
    }
    EXPECT_EQ(dir.Read("save/config.ini"), huge);
    EXPECT_FALSE(dir.Exists("save/config.ini.tmp"));

    // Just under the limit is an ordinary file.
    const std::string large = "[Config]\r\nBGMボリューム=35\r\n;" + std::string(kOverTheLimit - 1024, 'x') + "\r\n";
    dir.Write("save/config.ini", large);
    const std::string path = dir.Path() + "\\save\\config.ini";
    EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "80", path.c_str()), 35);
    EXPECT_EQ(WriteProfileString("Config", "BGMボリューム", "50", path.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("Config", "BGMボリューム", "80", path.c_str()), 50);
}

}  // namespace
