/*
 * Builds a temporary game directory that links to the built assets, and runs the game in it as a
 * child process. StartOn writes the start file into the directory, and a later Run's process finds
 * it through the --base argument. Run then parses the JSON state dump that the process wrote.
 */
#include "game_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "run_game.h"

GameDir::GameDir() {
    namespace fs = std::filesystem;
    for (const char* sub : {"data", "sound", "text", "map"}) {
        fs::create_directory_symlink(fs::path(HOSHINAGI_GAME_DIR) / sub, fs::path(dir_.Path()) / sub);
    }
    // The save directory is real and empty, so a run's saves land in the temporary tree and not in
    // the linked build directories.
    fs::create_directory(fs::path(dir_.Path()) / "save");
}

// The start file's keys are the game's own code-page texts: this file is compiled like the game.
void GameDir::StartOn(const std::string& map, int column, int row, int lifePoints,
                      const std::string& extraPlayerKeys) const {
    // Lines end in CRLF, and extraPlayerKeys goes last so its lines fall under [PlayerData]; magic
    // points and shot level are fixed.
    dir_.Write("debug.ini", "[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=" + map +
                                "\r\nX座標=" + std::to_string(column) + "\r\nY座標=" + std::to_string(row) +
                                "\r\n[PlayerData]\r\nライフポイント=" + std::to_string(lifePoints) +
                                "\r\nマジックポイント=128\r\nノーマルショットLV=1\r\n" + extraPlayerKeys);
}

JsonValue GameDir::Run(int frames, const std::string& input, const char* seed) const {
    dir_.Write("input.txt", input);
    GameRun run = RunGameProcess({"--headless", "--fast", "--base", dir_.Path(), "--seed", seed, "--input",
                                  dir_.Path() + "/input.txt", "--frames", std::to_string(frames), "--dump",
                                  dir_.Path() + "/dump.json"});
    // EXPECT rather than ASSERT lets Run still return a value after a failure: a default JsonValue
    // when the dump could not be parsed.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    std::optional<JsonValue> dump = JsonValue::Parse(dir_.Read("dump.json"), &error);
    EXPECT_TRUE(dump.has_value()) << error;
    return dump.value_or(JsonValue());
}
