#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "core/profile.h"
#include "core/settings.h"

namespace {

// The test's temp paths are ASCII, which code page 932 keeps as it is.
std::string GamePath(const TempDir& dir, const char* relative) { return dir.Path() + relative; }

TEST(Profile, ReadsValuesAndDefaults) {
    TempDir dir;
    dir.Write("a.ini",
              "; comment\r\n[Config]\r\nvolume = 42\r\nname=\"quoted\"\r\njunk=abc\r\nneg= -7x\r\n"
              "[Other]\r\nvolume=1\r\n");
    std::string path = GamePath(dir, "\\a.ini");
    struct Case {
        const char* section;
        const char* key;
        const char* fallback;
        int expected;
    };
    const Case cases[] = {
        {"Config", "volume", "0", 42},   {"config", "VOLUME", "0", 42},  // ASCII names ignore case
        {"Other", "volume", "0", 1},     {"Config", "missing", "80", 80},
        {"Missing", "volume", "5", 5},   {"Config", "junk", "9", 0},      // not a number reads 0
        {"Config", "neg", "0", -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProfileInt(c.section, c.key, c.fallback, path.c_str()), c.expected) << c.section << "/" << c.key;
    }
    char buf[256];
    ReadProfileString("Config", "name", "", buf, sizeof buf, path.c_str());
    EXPECT_STREQ(buf, "quoted");
    std::string none = GamePath(dir, "\\none.ini");
    EXPECT_EQ(ReadProfileInt("Config", "volume", "80", none.c_str()), 80);
}

// Each read sees the file as it stands, however it was changed since the one before (a file of
// the same size included), and another file of the same bytes is still its own.
TEST(Profile, EveryReadSeesTheFileAsItIsNow) {
    TempDir dir;
    const std::string path = GamePath(dir, "\\r.ini");
    const std::string other = GamePath(dir, "\\s.ini");
    dir.Write("r.ini", "[S]\nk=1\n");
    dir.Write("s.ini", "[S]\nk=1\n");
    EXPECT_EQ(ReadProfileInt("S", "k", "0", path.c_str()), 1);
    dir.Write("r.ini", "[S]\nk=2\n");
    EXPECT_EQ(ReadProfileInt("S", "k", "0", path.c_str()), 2);
    EXPECT_EQ(ReadProfileInt("S", "k", "0", other.c_str()), 1);
    dir.Write("s.ini", "[S]\nj=3\n");
    EXPECT_EQ(ReadProfileInt("S", "k", "0", other.c_str()), 0);
    std::remove((dir.Path() + "/r.ini").c_str());
    EXPECT_EQ(ReadProfileInt("S", "k", "5", path.c_str()), 5);
    dir.Write("r.ini", "[S]\nk=2\n");
    EXPECT_EQ(ReadProfileInt("S", "k", "0", path.c_str()), 2);
    EXPECT_EQ(WriteProfileString("S", "k", "4", path.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("S", "k", "0", path.c_str()), 4);
}

// Several keys go in together, the rest of the file stays; a write that fails changes none.
TEST(Profile, SeveralKeysAreWrittenTogetherOrNotAtAll) {
    TempDir dir;
    const std::string original = "[Config]\r\nA=1\r\nB=2\r\n[Other]\r\nC=3\r\n";
    dir.Write("save/m.ini", original);
    const std::string path = GamePath(dir, "\\save\\m.ini");
    const ProfileEntry entries[] = {{"A", "7"}, {"D", "8"}, {"b", "9"}};
    std::filesystem::create_directory(dir.Path() + "/save/m.ini.tmp");
    EXPECT_EQ(WriteProfileStrings("Config", entries, 3, path.c_str()), 0);
    EXPECT_EQ(dir.Read("save/m.ini"), original);
    std::filesystem::remove(dir.Path() + "/save/m.ini.tmp");
    ASSERT_EQ(WriteProfileStrings("Config", entries, 3, path.c_str()), 1);
    const struct {
        const char* section;
        const char* key;
        int value;
    } expected[] = {{"Config", "A", 7}, {"Config", "B", 9}, {"Config", "D", 8}, {"Other", "C", 3}};
    for (const auto& e : expected) EXPECT_EQ(ReadProfileInt(e.section, e.key, "0", path.c_str()), e.value) << e.key;
    EXPECT_EQ(dir.Read("save/m.ini").find("b="), std::string::npos) << "a key named again in other case is the same key";
}

TEST(Profile, LeadingIntConvertsLikeTheSystemReader) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"12", 12}, {"  +3", 3}, {"-0", 0}, {"7abc", 7}, {"", 0}, {"x1", 0},
                          {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST(Profile, WritingKeepsEverythingElse) {
    TempDir dir;
    const std::string original =
        "; settings of the game\n[Config]\nA=1\n; keep me\nB=2\n\n[Other]\nC=3\n";
    dir.Write("save/c.ini", original);
    std::string path = GamePath(dir, "\\save\\c.ini");
    ASSERT_EQ(WriteProfileString("Config", "B", "20", path.c_str()), 1);
    ASSERT_EQ(WriteProfileString("Config", "D", "4", path.c_str()), 1);
    ASSERT_EQ(WriteProfileString("New", "E", "5", path.c_str()), 1);
    std::string after = dir.Read("save/c.ini");
    EXPECT_NE(after.find("; settings of the game"), std::string::npos);
    EXPECT_NE(after.find("; keep me"), std::string::npos);
    EXPECT_LT(after.find("A=1"), after.find("B=20"));   // order kept, value replaced in place
    EXPECT_EQ(after.find("B=2\n"), std::string::npos);
    EXPECT_EQ(ReadProfileInt("Other", "C", "0", path.c_str()), 3);
    EXPECT_EQ(ReadProfileInt("Config", "D", "0", path.c_str()), 4);
    EXPECT_EQ(ReadProfileInt("New", "E", "0", path.c_str()), 5);
    EXPECT_FALSE(dir.Exists("save/c.ini.tmp"));

    std::string fresh = GamePath(dir, "\\save\\fresh.ini");
    ASSERT_EQ(WriteProfileString("Config", "X", "9", fresh.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("Config", "X", "0", fresh.c_str()), 9);
    std::string noDir = GamePath(dir, "\\nowhere\\x.ini");
    EXPECT_EQ(WriteProfileString("Config", "X", "9", noDir.c_str()), 0);
}

// A file written by another editor: CRLF lines, blank lines, the section's name in other
// letters. The write replaces the value in that section instead of adding a second one.
TEST(Profile, WritingIntoACrlfFileWithBlankLines) {
    TempDir dir;
    dir.Write("save/w.ini", "\r\n[config]\r\n\r\nA=1\r\n\r\nB=2\r\n\r\n[Other]\r\nC=3\r\n");
    std::string path = GamePath(dir, "\\save\\w.ini");
    ASSERT_EQ(WriteProfileString("Config", "B", "7", path.c_str()), 1);
    const std::string after = dir.Read("save/w.ini");
    EXPECT_EQ(after.find("[Config]"), std::string::npos) << after;   // no second section
    EXPECT_EQ(ReadProfileInt("CONFIG", "B", "0", path.c_str()), 7);
    EXPECT_EQ(ReadProfileInt("config", "A", "0", path.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("Other", "C", "0", path.c_str()), 3);
    // The file keeps one kind of line ending.
    size_t bareNewlines = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == '\n' && (i == 0 || after[i - 1] != '\r')) ++bareNewlines;
    }
    EXPECT_EQ(bareNewlines, 0u) << after;
}

TEST(Profile, TwoByteNamesAreComparedWhole) {
    TempDir dir;
    std::string path = GamePath(dir, "\\k.ini");
    // "ア" is 83 41 and "ヂ" is 83 61: their second bytes look like 'A' and 'a'.
    ASSERT_EQ(WriteProfileString("Config", "ア", "1", path.c_str()), 1);
    ASSERT_EQ(WriteProfileString("Config", "ヂ", "2", path.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("Config", "ア", "0", path.c_str()), 1);
    EXPECT_EQ(ReadProfileInt("Config", "ヂ", "0", path.c_str()), 2);
}

TEST(Profile, LongValuesAreCutBetweenCharacters) {
    TempDir dir;
    std::string value(254, 'a');
    value += "表";   // a two-byte character across the 255-byte limit
    dir.Write("l.ini", "[S]\nk=" + value + "\n");
    std::string path = GamePath(dir, "\\l.ini");
    char buf[256];
    EXPECT_EQ(ReadProfileString("S", "k", "", buf, sizeof buf, path.c_str()), 254);
    EXPECT_EQ(std::string(buf), std::string(254, 'a'));
}

struct SettingsCase {
    const char* file;        // null: no settings file at all
    GameSettings expected;
    const char8_t* said;     // what stderr holds (UTF-8), "" for nothing
};

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The settings as read, and what was said on stderr.
std::string ReadSettingsFrom(const TempDir& dir) {
    baseDirectory.Assign(dir.Path().c_str());
    DefaultSettings();
    ::testing::internal::CaptureStderr();
    ReadSettings();
    return ::testing::internal::GetCapturedStderr();
}

void ExpectSettings(const GameSettings& e) {
    const GameSettings& g = gameSettings;
    EXPECT_EQ(g.windowed, e.windowed);
    EXPECT_EQ(g.bgmVolume, e.bgmVolume);
    EXPECT_EQ(g.keyAssign.decide, e.keyAssign.decide);
    EXPECT_EQ(g.keyAssign.cancel, e.keyAssign.cancel);
    EXPECT_EQ(g.keyAssign.jump, e.keyAssign.jump);
    EXPECT_EQ(g.keyAssign.shot, e.keyAssign.shot);
    EXPECT_EQ(g.keyAssign.shotChange, e.keyAssign.shotChange);
    EXPECT_EQ(g.keyAssign.shield, e.keyAssign.shield);
    EXPECT_EQ(g.keyAssign.upHold, e.keyAssign.upHold);
    EXPECT_EQ(g.keyAssign.downHold, e.keyAssign.downHold);
    EXPECT_EQ(g.keyAssign.menu, e.keyAssign.menu);
    EXPECT_EQ(g.noAccelerator, e.noAccelerator);
    EXPECT_EQ(g.vsync, e.vsync);
    EXPECT_EQ(g.pauseUnfocused, e.pauseUnfocused);
}

constexpr KeyAssign kKeyDefaults = {1, 2, 2, 3, 0, 1, 4, 6, 8};   // of a key missing from a file

TEST(Settings, FileAndKeyDefaultsDiffer) {
    const SettingsCase cases[] = {
        // No file: the first run is silent and uses Z for decide and jump, X for cancel and shot.
        {nullptr, {1, 0, {0, 1, 0, 1, 2, 3, 4, 5, 6}, 0, 0, 1}, u8""},
        // Only the volume: every other key takes its own default.
        {"[Config]\nBGMボリューム=55\n", {1, 55, kKeyDefaults, 0, 0, 1}, u8""},
        {"[Config]\nスクリーンモード=1\n3Dアクセラレータを使用しない=1\n垂直同期=1\nフォーカス外で一時停止=0\n",
         {0, 80, kKeyDefaults, 1, 1, 0}, u8""},
        {"[Config]\nスクリーンモード=0\nBGMボリューム=100\n決定=9\nキャンセル=8\nジャンプ=7\nショット=6\n"
         "ショットチェンジ=5\nシールド=4\n上方向ホールド=3\n下方向ホールド=2\nメニュー表示=1\n",
         {1, 100, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 0, 0, 1}, u8""},
        {"[Config]\nBGMボリューム=0\n決定=0\n", {1, 0, {0, 2, 2, 3, 0, 1, 4, 6, 8}, 0, 0, 1}, u8""},
        // Text that is not a number reads as 0.
        {"[Config]\nBGMボリューム=loud\n", {1, 0, kKeyDefaults, 0, 0, 1}, u8""},
    };
    for (const SettingsCase& c : cases) {
        TempDir dir;
        if (c.file) dir.Write("save/config.ini", c.file);
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        EXPECT_EQ(ReadSettingsFrom(dir), Utf8(c.said));
        ExpectSettings(c.expected);
    }
}

// A value the game has no use for (a button that does not exist, a volume outside 0..100, a
// screen mode or a switch other than 0 and 1) gives way to the key's default for a missing key,
// with one line naming the key and the value; the other keys read as they are.
TEST(Settings, ValuesTheGameHasNoUseForTakeTheKeysDefault) {
    const SettingsCase cases[] = {
        {"[Config]\n決定=99\nキャンセル=0\n", {1, 80, {1, 0, 2, 3, 0, 1, 4, 6, 8}, 0, 0, 1},
         u8"hoshinagi: config.ini: 決定=99 is not one of 0..9, 1 used instead\n"},
        {"[Config]\nジャンプ=2147483647\n", {1, 80, kKeyDefaults, 0, 0, 1},
         u8"hoshinagi: config.ini: ジャンプ=2147483647 is not one of 0..9, 2 used instead\n"},
        {"[Config]\nメニュー表示=-1\nシールド=10\n", {1, 80, kKeyDefaults, 0, 0, 1},
         u8"hoshinagi: config.ini: シールド=10 is not one of 0..9, 1 used instead\n"
         u8"hoshinagi: config.ini: メニュー表示=-1 is not one of 0..9, 8 used instead\n"},
        {"[Config]\nBGMボリューム=99999999\n", {1, 80, kKeyDefaults, 0, 0, 1},
         u8"hoshinagi: config.ini: BGMボリューム=99999999 is not one of 0..100, 80 used instead\n"},
        {"[Config]\nBGMボリューム=-5\n", {1, 80, kKeyDefaults, 0, 0, 1},
         u8"hoshinagi: config.ini: BGMボリューム=-5 is not one of 0..100, 80 used instead\n"},
        // Only 1 means full screen: any other value runs in a window.
        {"[Config]\nスクリーンモード=2\n", {1, 80, kKeyDefaults, 0, 0, 1},
         u8"hoshinagi: config.ini: スクリーンモード=2 is not one of 0..1, 0 used instead\n"},
        {"[Config]\n3Dアクセラレータを使用しない=2\n垂直同期=-1\nフォーカス外で一時停止=7\n", {1, 80, kKeyDefaults, 0, 0, 1},
         u8"hoshinagi: config.ini: 3Dアクセラレータを使用しない=2 is not one of 0..1, 0 used instead\n"
         u8"hoshinagi: config.ini: 垂直同期=-1 is not one of 0..1, 0 used instead\n"
         u8"hoshinagi: config.ini: フォーカス外で一時停止=7 is not one of 0..1, 1 used instead\n"},
    };
    for (const SettingsCase& c : cases) {
        TempDir dir;
        dir.Write("save/config.ini", c.file);
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ReadSettingsFrom(dir), Utf8(c.said));
        ExpectSettings(c.expected);
    }
}

// A settings file that is there but refused (larger than any settings file, not a regular file,
// unreadable) is said once, and the game starts as a fresh game directory does: with the settings
// it ships with, not with the defaults of the missing keys.
TEST(Settings, ARefusedFileGivesTheShippedSettings) {
    constexpr size_t kOverTheLimit = (size_t{1} << 20) + 1;
    const GameSettings shipped = {1, 80, {0, 1, 0, 1, 2, 3, 4, 5, 6}, 0, 0, 1};
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir);
    };
    const Case cases[] = {
        {"over the size limit",
         [](const TempDir& dir) {
             dir.Write("save/config.ini", "[Config]\r\n決定=5\r\n;" + std::string(kOverTheLimit, 'x') + "\r\n");
         }},
        {"a directory", [](const TempDir& dir) { dir.Write("save/config.ini/inside", ""); }},
        {"a FIFO",
         [](const TempDir& dir) {
             dir.Write("save/.keep", "");
             ASSERT_EQ(mkfifo((dir.Path() + "/save/config.ini").c_str(), 0644), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir);
        const std::string said = ReadSettingsFrom(dir);
        EXPECT_EQ(said, "hoshinagi: " + dir.Path() +
                            "/save/config.ini cannot be read as settings; starting with the settings the game ships with\n");
        ExpectSettings(shipped);
    }
    ShippedSettings();
    ExpectSettings(shipped);
}

}  // namespace
