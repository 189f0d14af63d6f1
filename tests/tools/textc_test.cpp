// The script converter: what the game's text directory gets (code page 932, CR LF), and every
// script the game would cut, misread or never find refused with its file and line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "../support/temp_dir.h"
#include "script_compiler.h"

namespace {

// The tests are built for code page 932 like the game; a script's source is UTF-8.
std::string U8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

struct Compiled {
    bool ok;
    std::string output;
    std::string error;
};

Compiled Compile(const TempDir& dir, const std::string& name, const std::string& text) {
    dir.Write(name, text);
    Compiled c{};
    c.ok = CompileScript(dir.Path() + "/" + name, c.output, c.error);
    return c;
}

std::string Repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// A sound shop: three header lines and four goods of four lines each.
std::string Shop(const std::string& goods3Code, const std::string& goods3Stock) {
    return U8(u8"いらっしゃい！\n") + "bg_shop01.png\n-\n"
           "a\n8\n200\n0\n"
           "b\n22\n30\n-1\n"
           "c\n20\n50\n-1\n"
           "d\n" + goods3Code + "\n300\n" + goods3Stock + "\n";
}

constexpr const char* kMessageName = "[MSG] Home_01-012-11.txt";

TEST(TextcTest, WritesCodePage932WithCrLfEnds) {
    TempDir dir;
    // あいう, an empty line kept in its place, 終わり, and a last line without its LF.
    Compiled c = Compile(dir, kMessageName, U8(u8"あいう\nABC\n\n終わり"));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.output, "\x82\xA0\x82\xA2\x82\xA4\r\nABC\r\n\r\n\x8F\x49\x82\xED\x82\xE8\r\n");

    Compiled move = Compile(dir, "[MOVE] Slime_01-002-11.txt", "-\n20\n11\n");
    ASSERT_TRUE(move.ok) << move.error;
    EXPECT_EQ(move.output, "-\r\n20\r\n11\r\n");
    EXPECT_TRUE(Compile(dir, "[SHOP] Home_01-034-11.txt", Shop("13", "1")).ok);
    EXPECT_TRUE(Compile(dir, "[BOSS] 00.txt", Repeat("x\n", 6)).ok);
    // Twenty-eight full-width characters are the widest line the window shows with a margin.
    EXPECT_TRUE(Compile(dir, kMessageName, Repeat(U8(u8"あ"), 28) + "\n").ok);
}

TEST(TextcTest, RefusesWhatTheGameCannotReadNamingFileAndLine) {
    struct Case {
        const char* what;
        std::string name;
        std::string text;
        std::string where;      // after the directory: the file name, and the line when there is one
        std::string reason;
    };
    const Case kCases[] = {
        {"a character outside code page 932", kMessageName, U8(u8"よし\nCafé\n"), "[MSG] Home_01-012-11.txt:2: ",
         U8(u8"code page 932 cannot hold 'é' (U+00E9)")},
        {"bytes that are no UTF-8", kMessageName, "ok\n\xFF\n", "[MSG] Home_01-012-11.txt:2: ", "byte 0xFF"},
        {"a CR line end", kMessageName, "ok\nok\r\n", "[MSG] Home_01-012-11.txt:2: ", "a CR"},
        {"a byte-order mark", kMessageName, "\xEF\xBB\xBFok\n", "[MSG] Home_01-012-11.txt:1: ", "byte-order mark"},
        {"a line of 256 bytes", kMessageName, "ok\n" + Repeat(U8(u8"あ"), 128) + "\n", "[MSG] Home_01-012-11.txt:2: ",
         "256 bytes in code page 932, at most 255"},
        {"a line wider than the window", kMessageName, Repeat(U8(u8"あ"), 28) + "a\n", "[MSG] Home_01-012-11.txt:1: ",
         "57 half-width columns, at most 56"},
        {"a message of 7 lines", kMessageName, Repeat("x\n", 7), "[MSG] Home_01-012-11.txt:7: ", "at most 6 lines"},
        {"a boss script of 7 lines", "[BOSS] 00.txt", Repeat("x\n", 7), "[BOSS] 00.txt:7: ", "at most 6 lines"},
        {"an empty message", kMessageName, "", "[MSG] Home_01-012-11.txt:1: ", "at least one line"},
        {"a move of 2 lines", "[MOVE] Home_01-052-11.txt", "Slime_01\n3\n", "[MOVE] Home_01-052-11.txt:3: ",
         "exactly 3 lines, this one 2"},
        {"a move of 4 lines", "[MOVE] Home_01-052-11.txt", "Slime_01\n3\n11\n\n", "[MOVE] Home_01-052-11.txt:4: ",
         "exactly 3 lines, this one 4"},
        {"a move to no map name", "[MOVE] Home_01-052-11.txt", "Slime 01\n3\n11\n", "[MOVE] Home_01-052-11.txt:1: ",
         "neither a map name nor -"},
        {"a move's column not a number", "[MOVE] Home_01-052-11.txt", "Slime_01\n3a\n11\n",
         "[MOVE] Home_01-052-11.txt:2: ", "the column '3a' is not a number"},
        {"a move below the map", "[MOVE] Home_01-052-11.txt", "Slime_01\n3\n15\n", "[MOVE] Home_01-052-11.txt:3: ",
         "the row 15 is outside 0..14"},
        {"a shop of 18 lines", "[SHOP] Home_01-034-11.txt", Shop("13", "1").substr(0, Shop("13", "1").size() - 2),
         "[SHOP] Home_01-034-11.txt:19: ", "exactly 19 lines, this one 18"},
        {"a shop selling a stone", "[SHOP] Home_01-034-11.txt", Shop("23", "1"), "[SHOP] Home_01-034-11.txt:17: ",
         "item 23 is not sold"},
        {"a shop's stock past its flags", "[SHOP] Home_01-034-11.txt", Shop("13", "100"),
         "[SHOP] Home_01-034-11.txt:19: ", "the stock number 100 is outside -1..99"},
        {"a shop's stock number twice", "[SHOP] Home_01-034-11.txt", Shop("13", "0"), "[SHOP] Home_01-034-11.txt:19: ",
         "stock number 0 is used twice"},
        {"a column of two digits", "[MSG] Home_01-12-11.txt", "x\n", "[MSG] Home_01-12-11.txt: ",
         "the column '12' must be three digits"},
        {"a row below the map", "[MSG] Home_01-012-15.txt", "x\n", "[MSG] Home_01-012-15.txt: ",
         "the row '15' must be two digits from 00 to 14"},
        {"an unknown kind", "[TALK] Home_01-012-11.txt", "x\n", "[TALK] Home_01-012-11.txt: ", "starts with [MSG]"},
        {"a boss of one digit", "[BOSS] 0.txt", "x\n", "[BOSS] 0.txt: ", "[BOSS] NN.txt"},
        {"a name outside ASCII", U8(u8"[MSG] 家_01-012-11.txt"), "x\n", U8(u8"[MSG] 家_01-012-11.txt: "), "plain ASCII"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Compiled result = Compile(dir, c.name, c.text);
        EXPECT_FALSE(result.ok);
        const std::string where = dir.Path() + "/" + c.where;
        EXPECT_EQ(result.error.substr(0, where.size()), where) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

int RunTextc(const std::string& source, const std::string& output, std::string& printed) {
    const std::string command = std::string("'") + TEXTC_BINARY + "' '" + source + "' '" + output + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) printed.append(buffer, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The build runs the tool per file: a good script is written, a refused one fails the build and
// takes away the copy an earlier build left, so the game never reads a stale script.
TEST(TextcTest, TheToolWritesOnlySoundScripts) {
    TempDir dir;
    const std::string source = dir.Path() + "/[MOVE] Home_01-052-11.txt";
    const std::string output = dir.Path() + "/out/[MOVE] Home_01-052-11.txt";
    dir.Write("[MOVE] Home_01-052-11.txt", "Slime_01\n3\n11\n");
    dir.Write("out/.keep", "");
    std::string printed;
    ASSERT_EQ(RunTextc(source, output, printed), 0) << printed;
    EXPECT_EQ(dir.Read("out/[MOVE] Home_01-052-11.txt"), "Slime_01\r\n3\r\n11\r\n");

    dir.Write("[MOVE] Home_01-052-11.txt", "Slime_01\n3\n");
    printed.clear();
    EXPECT_EQ(RunTextc(source, output, printed), 1);
    EXPECT_NE(printed.find(source + ":3: "), std::string::npos) << printed;
    EXPECT_FALSE(dir.Exists("out/[MOVE] Home_01-052-11.txt"));
}

}  // namespace
