// The real game, run headless from the command line the way CI and the tests of later screens do.
#include <gtest/gtest.h>

#include <string>

#include "../support/run_game.h"
#include "../support/temp_dir.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Harness : public ::testing::Test {
protected:
    GameRun Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--fast", "--base", dir.Path(), "--dump", dir.Path() + "/dump.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGameProcess(args);
    }
    std::string Dump() { return dir.Read("dump.json"); }
    TempDir dir;
};

TEST_F(Harness, RunsAFixedNumberOfFrames) {
    GameRun run = Run({"--frames", "120"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "\"frame\": 120")) << dump;
    EXPECT_TRUE(Has(dump, "\"scene\": 0")) << dump;
    EXPECT_TRUE(Has(dump, "\"keys\": 5")) << dump;   // the new-game record is in place
}

TEST_F(Harness, EscapeOnTheTitleEndsTheProgram) {
    dir.Write("keys.txt", "# hold Escape from the start\n1 Esc\n");
    GameRun run = Run({"--input", dir.Path() + "/keys.txt", "--frames", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "\"scene\": 0"));
    EXPECT_FALSE(Has(dump, "\"frame\": 1000")) << "Escape should end the run before the frame limit";
}

TEST_F(Harness, ClosingTheWindowEndsTheProgram) {
    dir.Write("keys.txt", "1 -\n150 close\n");
    GameRun run = Run({"--input", dir.Path() + "/keys.txt", "--frames", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Closed from frame 150 on: the loop ends before drawing it.
    EXPECT_TRUE(Has(Dump(), "\"frame\": 149")) << Dump();
}

TEST_F(Harness, ReadsTheSettingsFile) {
    dir.Write("save/config.ini", "[Config]\r\nBGMボリューム=35\r\n決定=3\r\nスクリーンモード=1\r\n");
    GameRun run = Run({"--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "\"bgmVolume\": 35")) << dump;
    EXPECT_TRUE(Has(dump, "\"decide\": 3")) << dump;
    EXPECT_TRUE(Has(dump, "\"windowed\": 0")) << dump;
    EXPECT_TRUE(Has(dump, "\"cancel\": 2")) << dump;
}

TEST_F(Harness, RefusesBadCommandLines) {
    dir.Write("bad.txt", "1 Z\n2 Jump\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames"}, "missing value"},
        {{"--wobble"}, "unknown option"},
        {{"--screenshot", "abc"}, "--screenshot"},
        {{"--seed", "-1"}, "--seed"},
        {{"--input", dir.Path() + "/bad.txt"}, "bad.txt:2: unknown key 'Jump'"},
        {{"--input", dir.Path() + "/none.txt"}, "cannot read input file"},
    };
    for (const Case& c : cases) {
        GameRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(Has(run.output, c.message)) << run.output;
    }
    GameRun help = RunGameProcess({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Has(help.output, "--screenshot N:FILE"));
}

TEST_F(Harness, ScreenshotsArePictures) {
    GameRun run = Run({"--frames", "40", "--screenshot", "20:" + dir.Path() + "/f20.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string png = dir.Read("f20.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
