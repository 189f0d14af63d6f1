// The shop file: a sound file read whole, any broken line refusing the whole file with one line
// on stderr, and the game's own shop files keeping each stock number to one goods.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/byte_reader.h"
#include "core/core_state.h"
#include "world/shop_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCodeLine = 5;       // 1-based lines of goods 0
constexpr int kPriceLine = 6;
constexpr int kStockLine = 7;

// A sound file: a greeting, two pictures and four goods (note, code, price, stock number).
std::vector<std::string> SoundLines() {
    // Nineteen lines, three header lines plus four goods of four lines each, that every test
    // copies and then spoils one line of.
    return {"いらっしゃいませ！", "bg_shop01.png", "ev_shopkeeper01.png",
            "鍵", "22", "30", "-1",
            "薬", "20", "50", "-1",
            "命", "8", "150", "0",
            "弾", "15", "300", "1"};
}

// The end is appended after every line, the last included, so removing the final two bytes of a CR
// LF join gives a file with no line end after its last line.
std::string Joined(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + end;
    return bytes;
}

// The reader only points into `bytes`, which outlives it here because both live for this call
// only; on a refusal ParseShopFile reports the 1-based line through `badLine`.
int Parse(const std::string& bytes, ShopFile& shop, int& badLine) {
    ByteReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    return ParseShopFile(reader, shop, badLine);
}

TEST(ShopFile, ASoundFileGivesItsGreetingPicturesAndGoods) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<std::string> lines = SoundLines();
    std::vector<std::string> longer = lines;
    longer.push_back("anything after the nineteenth line is not read");
    longer.push_back(std::string(1000, 'x'));
    std::vector<std::string> spaced = lines;
    // Index kPriceLine - 1 is goods 0's price, so "  +30 " must still read as 30, the price the
    // expected table gives goods 0.
    spaced[kPriceLine - 1] = "  +30 ";
    const Case cases[] = {
        {"CR LF", Joined(lines)},
        {"LF alone", Joined(lines, "\n")},
        {"no line end after the last line", Joined(lines).substr(0, Joined(lines).size() - 2)},
        {"lines after the nineteenth", Joined(longer)},
        {"blanks and a sign around a number", Joined(spaced)},
    };
    for (const Case& c : cases) {
        ShopFile shop{};
        // Starts at -1 so that a failing case's message shows whether the parser set it.
        int badLine = -1;
        ASSERT_EQ(Parse(c.bytes, shop, badLine), kShopFileOk) << c.what << ": line " << badLine;
        EXPECT_STREQ(shop.greeting, "いらっしゃいませ！") << c.what;
        EXPECT_STREQ(shop.background, "bg_shop01.png") << c.what;
        EXPECT_STREQ(shop.foreground, "ev_shopkeeper01.png") << c.what;
        const int expected[kShopGoodsCount][3] = {{22, 30, -1}, {20, 50, -1}, {8, 150, 0}, {15, 300, 1}};
        for (int i = 0; i < kShopGoodsCount; ++i) {
            EXPECT_EQ(shop.goods[i].code, expected[i][0]) << c.what << ", goods " << i;
            EXPECT_EQ(shop.goods[i].price, expected[i][1]) << c.what << ", goods " << i;
            EXPECT_EQ(shop.goods[i].stockId, expected[i][2]) << c.what << ", goods " << i;
        }
    }
}

// Every limit holds at its ends and fails one past them; a line that only starts with a number
// is no number.
TEST(ShopFile, EveryValueIsCheckedAtItsLimits) {
    struct Case {
        int line;
        std::string text;
        int result;
    };
    const Case cases[] = {
        {kCodeLine, "0", kShopFileOk},
        {kCodeLine, "35", kShopFileOk},
        {kCodeLine, "36", kShopFileBadCode},
        {kCodeLine, "-1", kShopFileBadCode},
        {kPriceLine, "0", kShopFileOk},
        {kPriceLine, "9999", kShopFileOk},
        {kPriceLine, "10000", kShopFileBadPrice},
        {kPriceLine, "-1", kShopFileBadPrice},
        {kPriceLine, "99999999999999999999", kShopFileBadNumber},
        {kStockLine, "-1", kShopFileOk},
        {kStockLine, "99", kShopFileOk},
        {kStockLine, "100", kShopFileBadStock},
        {kStockLine, "-2", kShopFileBadStock},
        {kStockLine + 12, "100", kShopFileBadStock},
        {kCodeLine, "", kShopFileBadNumber},
        {kCodeLine, "8 coins", kShopFileBadNumber},
        {kCodeLine, "+-8", kShopFileBadNumber},
        {kCodeLine, "eight", kShopFileBadNumber},
        {2, "", kShopFileBadPicture},
        {3, "", kShopFileBadPicture},
        {3, "-", kShopFileOk},
        {1, "", kShopFileOk},
        {1, std::string("cut \x82"), kShopFileBadText},
        {1, std::string("tab\there"), kShopFileBadText},
        {1, std::string("zero\0here", 9), kShopFileBadText},
        {4, std::string(255, 'n'), kShopFileOk},
        {4, std::string(256, 'n'), kShopFileLongLine},
        {1, std::string(255, 'g'), kShopFileOk},
        {1, std::string(100000, 'g'), kShopFileLongLine},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = SoundLines();
        // Cases name lines from 1, the vector counts from 0.
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        ShopFile shop{};
        int badLine = 0;
        const int result = Parse(Joined(lines), shop, badLine);
        EXPECT_EQ(result, c.result) << "line " << c.line << " '" << c.text.substr(0, 20) << "': " << ShopFileErrorText(result);
        // Only a refusal has to name a line; on success `badLine` is not looked at.
        if (c.result != kShopFileOk) {
            EXPECT_EQ(badLine, c.line) << "line " << c.line << " '" << c.text.substr(0, 20) << "'";
        }
    }
}

TEST(ShopFile, AFileCutShortIsRefused) {
    const std::string whole = Joined(SoundLines());
    for (int lines = 0; lines < kShopFileLines; ++lines) {
        std::vector<std::string> some = SoundLines();
        some.resize(static_cast<size_t>(lines));
        ShopFile shop{};
        int badLine = 0;
        EXPECT_EQ(Parse(Joined(some), shop, badLine), kShopFileShort) << lines << " lines";
        EXPECT_EQ(badLine, lines + 1) << lines << " lines";
    }
}

// Through the game's file layer: a hostile file is refused whole, said once on stderr with the
// file's name, and the caller's record keeps what it held.
class ShopFileOnDisk : public ::testing::Test {
protected:
    // The data directory the file layer refuses to leave, as the ".." cases below show, is the
    // temporary directory.
    void SetUp() override { baseDirectory.Assign(dir.Path().c_str()); }

    int Read(const std::string& bytes, ShopFile& shop, std::string& report) {
        // dir.Write takes a slash path, while the path handed to ReadShopFile is built with
        // backslashes in the game's own form.
        dir.Write("text/[SHOP] Test_01-010-11.txt", bytes);
        const std::string path = dir.Path() + "\\text\\[SHOP] Test_01-010-11.txt";
        ::testing::internal::CaptureStderr();
        const int result = ReadShopFile(path.c_str(), shop);
        report = ::testing::internal::GetCapturedStderr();
        return result;
    }

    TempDir dir;
};

TEST_F(ShopFileOnDisk, AHostileFileIsRefusedWholeWithOneLine) {
    struct Case {
        const char* what;
        int line;
        std::string text;
        int result;
    };
    const Case cases[] = {
        {"code 36", kCodeLine + 8, "36", kShopFileBadCode},
        {"stock number 100", kStockLine, "100", kShopFileBadStock},
        {"a long line", 2, std::string(70000, 'p'), kShopFileLongLine},
        {"a background out of the data directory", 2, "..\\save\\SaveData01.sav", kShopFileOutside},
        {"a keeper out of the data directory", 3, "..", kShopFileOutside},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = SoundLines();
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        ShopFile shop{};
        // A value the file would never write, so that a refused file is seen to leave the caller's
        // record as it was.
        shop.goods[0].code = 77;
        std::string report;
        EXPECT_EQ(Read(Joined(lines), shop, report), c.result) << c.what;
        EXPECT_EQ(shop.goods[0].code, 77) << c.what;
        // Exactly one newline, even for the 70000-byte line, so a refusal is one line of stderr.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << c.what << ": " << report;
        EXPECT_NE(report.find("[SHOP] Test_01-010-11.txt"), std::string::npos) << c.what << ": " << report;
    }

    ShopFile shop{};
    std::string report;
    // A two-line file goes through the same layer; only the file's name is checked in its report.
    EXPECT_EQ(Read(Joined({"short", "bg_shop01.png"}), shop, report), kShopFileShort);
    EXPECT_NE(report.find("[SHOP] Test_01-010-11.txt"), std::string::npos) << report;
}

TEST_F(ShopFileOnDisk, ASoundFileIsReadAndAMissingOneSaysNothing) {
    ShopFile shop{};
    std::string report;
    ASSERT_EQ(Read(Joined(SoundLines()), shop, report), kShopFileOk);
    EXPECT_EQ(report, "");
    EXPECT_EQ(shop.goods[3].code, 15);
    EXPECT_EQ(shop.goods[3].stockId, 1);

    ::testing::internal::CaptureStderr();
    const std::string missing = dir.Path() + "\\text\\[SHOP] Test_01-011-11.txt";
    // A missing file has a result of its own and, unlike a refusal, writes nothing to stderr.
    EXPECT_EQ(ReadShopFile(missing.c_str(), shop), kShopFileMissing);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The game's shop files, as built: each is sound, no stock number is used by two goods, and the
// table of content/stock_numbers.md lists exactly the numbers they use, by shop and code.
TEST(GameShops, EveryStockNumberBelongsToOneGoodsAndIsListed) {
    const fs::path text = fs::path(HOSHINAGI_GAME_DIR) / "text";
    std::map<int, std::string> used;   // stock number -> "file code"
    baseDirectory.Assign(HOSHINAGI_GAME_DIR);
    for (const fs::directory_entry& e : fs::directory_iterator(text)) {
        const std::string file = e.path().filename().string();
        // Only files named with the "[SHOP] " prefix are shop files; the other text files are
        // skipped.
        if (file.rfind("[SHOP] ", 0) != 0) continue;
        SCOPED_TRACE(file);
        ShopFile shop{};
        const std::string path = std::string(HOSHINAGI_GAME_DIR) + "\\text\\" + file;
        ASSERT_EQ(ReadShopFile(path.c_str(), shop), kShopFileOk);
        // Drops the 7-byte "[SHOP] " prefix and the last 4 bytes: "[SHOP] Test_01-010-11.txt"
        // gives "Test_01-010-11".
        const std::string map = file.substr(7, file.size() - 7 - 4);
        for (const ShopGoods& goods : shop.goods) {
            if (goods.stockId == kUnlimitedStock) continue;
            // emplace leaves the first entry in place on a duplicate, so `at` names the goods that
            // took the number first.
            const auto [at, fresh] = used.emplace(goods.stockId, map + " " + std::to_string(goods.code));
            EXPECT_TRUE(fresh) << "stock number " << goods.stockId << " is used by " << at->second << " and " << map;
        }
    }

    // Without this check, an empty text directory and an empty table would compare equal and pass.
    EXPECT_FALSE(used.empty()) << "no shop file with goods that sell out in " << text;

    std::ifstream table(fs::path(HOSHINAGI_SOURCE_DIR) / "content" / "stock_numbers.md");
    ASSERT_TRUE(table.good());
    std::map<int, std::string> listed;
    // Matches table rows of stock number, optionally backquoted shop name and code; header and
    // separator rows do not match and are skipped.
    const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`?([A-Za-z0-9_-]+)`?\s*\|\s*(\d+)\s*\|)");
    std::string line;
    while (std::getline(table, line)) {
        std::smatch m;
        if (std::regex_search(line, m, row)) listed[std::stoi(m[1])] = m[2].str() + " " + m[3].str();
    }
    // Comparing whole maps fails on a number used but not listed, one listed but not used, and one
    // listed under another shop or code.
    EXPECT_EQ(listed, used);
}

}  // namespace
