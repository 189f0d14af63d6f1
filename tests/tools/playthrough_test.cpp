// The playthrough planner on the first stretch of the game (the title, the tutorial, the return
// cube to the surface): the input file it writes, replayed by the game with the seed of its first
// line, plays the very same game, to the last byte of the state dump.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWalkthrough =
    "start\n"
    "go bottom 113\n"
    "map Practice_02\n"
    "go switch 0\n"
    "go point 6 4\n"
    "use\n"
    "yes\n"
    "map Home_01\n"
    "end\n";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A game directory of the built game's files with a save directory of its own, empty.
void MakeGameDir(const std::string& root) {
    for (const char* sub : {"data", "sound", "text", "map"}) {
        fs::create_directory_symlink(fs::path(HOSHINAGI_GAME_DIR) / sub, fs::path(root) / sub);
    }
    fs::create_directories(fs::path(root) / "save");
}

int Shell(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlaythroughTest, TheWrittenFileReplaysTheSameGame) {
    TempDir planned;
    TempDir replayed;
    TempDir work;
    MakeGameDir(planned.Path());
    MakeGameDir(replayed.Path());
    work.Write("walkthrough.txt", kWalkthrough);
    const std::string input = work.Path() + "/tutorial-playthrough.input";
    const std::string planDump = work.Path() + "/planned.json";
    ASSERT_EQ(Shell(std::string(PLAYTHROUGH_BINARY) + " --game " + planned.Path() + " --walkthrough " + work.Path() +
                    "/walkthrough.txt --out " + input + " --seed 7 --dump " + planDump),
              0);

    const std::string keys = ReadFile(input);
    EXPECT_EQ(keys.rfind("# seed 7\n", 0), 0u) << "the first line names the seed";
    const std::string replayDump = work.Path() + "/replayed.json";
    const GameRun run = RunGameProcess({"--headless", "--fast", "--base", replayed.Path(), "--seed", "7", "--input",
                                        input, "--dump", replayDump});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string planState = ReadFile(planDump);
    const std::string replayState = ReadFile(replayDump);
    const std::optional<JsonValue> state = JsonValue::Parse(replayState);
    ASSERT_TRUE(state.has_value());
    const JsonValue* map = state->At("mapName");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->String(), "Home_01");
    EXPECT_EQ(planState, replayState);
}

}  // namespace
