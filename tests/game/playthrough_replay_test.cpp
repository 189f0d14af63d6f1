// The recorded playthrough (tests/playthrough/playthrough.input, made by the planner), replayed
// from the title of a game directory without saves, with the seed its first line names: a new
// game through every dungeon, the five bosses, the four stones and the ending, back to the title
// with the game saved in its slot. A map, script or rule that changes the way makes it fail until
// the file is made again (scripts/make_playthrough.sh).
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/progress.h"
#include "world/save_data.h"

namespace {

namespace fs = std::filesystem;

const std::string kInput = std::string(HOSHINAGI_SOURCE_DIR) + "/tests/playthrough/playthrough.input";
constexpr const char* kSeedLine = "# seed ";
// The Slime boss, the wisp boss, the witch, the cat-bat and the dragon head.
constexpr int kBosses = 5;
// The slot the title's new game chose.
constexpr int kSlot = 1;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The seed of the first line, or nothing when the line is not "# seed N".
std::optional<unsigned> SeedOf(const std::string& text) {
    const std::string first = text.substr(0, text.find('\n'));
    if (first.rfind(kSeedLine, 0) != 0) return std::nullopt;
    const char* begin = first.data() + std::string(kSeedLine).size();
    const char* end = first.data() + first.size();
    unsigned seed = 0;
    auto [p, ec] = std::from_chars(begin, end, seed);
    if (ec != std::errc() || p != end) return std::nullopt;
    return seed;
}

double NumberAt(const JsonValue& state, const char* path) {
    const JsonValue* v = state.At(path);
    return v ? v->Number() : -1.0;
}

TEST(PlaythroughReplayTest, TheRecordedGamePlaysFromTheTitleToTheEndingAndSavesIt) {
    const std::string text = ReadFile(kInput);
    const std::optional<unsigned> seed = SeedOf(text);
    ASSERT_TRUE(seed.has_value()) << kInput << " must begin with '# seed N'";

    TempDir game;
    for (const char* sub : {"data", "sound", "text", "map"}) {
        fs::create_directory_symlink(fs::path(HOSHINAGI_GAME_DIR) / sub, fs::path(game.Path()) / sub);
    }
    fs::create_directories(fs::path(game.Path()) / "save");
    const std::string dump = game.Path() + "/dump.json";
    const GameRun run = RunGameProcess({"--headless", "--fast", "--base", game.Path(), "--seed", std::to_string(*seed),
                                        "--input", kInput, "--dump", dump});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::optional<JsonValue> state = JsonValue::Parse(ReadFile(dump));
    ASSERT_TRUE(state.has_value());

    EXPECT_EQ(NumberAt(*state, "scene"), kSceneTitle) << "the ending gives way to the title";
    EXPECT_EQ(NumberAt(*state, "gameOver"), 0);
    for (int boss = 0; boss < kBosses; ++boss) {
        EXPECT_EQ(NumberAt(*state, ("progress.bossDefeated." + std::to_string(boss)).c_str()), 1) << "boss " << boss;
    }
    for (int stone = kItemFireRuby; stone <= kItemEarthDiamond; ++stone) {
        EXPECT_EQ(NumberAt(*state, ("progress.eventItems." + std::to_string(stone)).c_str()), 1) << "stone " << stone;
    }

    // The slot holds the finished game, whole: it loads with every stone and boss.
    baseDirectory.Assign(game.Path().c_str());
    ResetProgressRecord();
    ASSERT_EQ(LoadGame(kSlot), 1) << "the ending saved a valid game";
    for (int boss = 0; boss < kBosses; ++boss) EXPECT_EQ(progress.bossDefeated[boss], 1) << "saved boss " << boss;
    for (int stone = kItemFireRuby; stone <= kItemEarthDiamond; ++stone) {
        EXPECT_EQ(progress.eventItems[stone], 1) << "saved stone " << stone;
    }
}

}  // namespace
