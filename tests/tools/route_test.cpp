// The route finder on small maps made for each case: a ledge in reach and one out of reach of a
// new game's jump, a crossing only a lift makes, a `never` target that is reachable, a wall a
// switch's edit opens; and a route it prints, played in the real game, opens the box it leads to.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "../support/json_value.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

ToolRun Shell(const std::string& command) {
    ToolRun run;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A map source of 15 rows: `extra` holds the route, box, switch and lift lines, `rows` the grid.
std::string Source(int width, const std::string& extra, const std::vector<std::string>& rows) {
    std::string s = "chips\nbackdrop\nmusic\nitembox\nwidth " + std::to_string(width) +
                    "\ntile . empty\ntile # ground\ntile | stopper\n" + extra + "grid\n";
    for (const std::string& r : rows) s += r + "\n";
    return s;
}

// Rows 0..14 of a map `width` wide: empty above `floorRow`, ground from it down, and `solid`
// cells (column range, row range) added.
struct Block {
    int firstColumn, lastColumn, firstRow, lastRow;
};
std::vector<std::string> Grid(int width, int floorRow, std::initializer_list<Block> solid,
                              std::initializer_list<Block> holes = {}) {
    std::vector<std::string> rows(15, std::string(static_cast<size_t>(width), '.'));
    for (int r = floorRow; r < 15; ++r) rows[static_cast<size_t>(r)].assign(static_cast<size_t>(width), '#');
    auto fill = [&](const Block& b, char c) {
        for (int r = b.firstRow; r <= b.lastRow; ++r) {
            for (int col = b.firstColumn; col <= b.lastColumn; ++col) rows[static_cast<size_t>(r)][static_cast<size_t>(col)] = c;
        }
    };
    for (const Block& b : solid) fill(b, '#');
    for (const Block& b : holes) fill(b, '.');
    return rows;
}

// A game directory with the built pictures, sounds and texts and a map directory of its own.
class RouteGame {
public:
    RouteGame() {
        for (const char* sub : {"data", "sound", "text"}) {
            fs::create_directory_symlink(fs::path(HOSHINAGI_GAME_DIR) / sub, fs::path(dir_.Path()) / sub);
        }
        fs::create_directories(fs::path(dir_.Path()) / "map");
        fs::create_directories(fs::path(dir_.Path()) / "save");
        fs::create_directories(fs::path(dir_.Path()) / "routes");
    }

    // Compiles the source as map `name`; returns the source's path.
    std::string AddMap(const std::string& name, const std::string& source) const {
        dir_.Write("src/" + name + ".txt", source);
        const std::string src = dir_.Path() + "/src/" + name + ".txt";
        const ToolRun mapc = Shell(std::string(MAPC_BINARY) + " --tiles " + HOSHINAGI_SOURCE_DIR + "/content/tiles.txt " +
                               src + " " + dir_.Path() + "/map/" + name + ".map");
        EXPECT_EQ(mapc.exitCode, 0) << mapc.output;
        return src;
    }

    ToolRun Route(const std::string& args) const {
        return Shell(std::string(ROUTE_BINARY) + " --game " + dir_.Path() + " " + args);
    }

    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
};

constexpr int kWidth = 20;
constexpr int kFloorRow = 13;
const std::string kEntry = "route entry start cell 2 11\n";

struct RouteCase {
    const char* name;
    std::string extra;                   // route, box, switch and lift lines
    std::vector<std::string> rows;
    const char* args;
    int exitCode;
    std::vector<const char*> expected;   // in the output
};

TEST(RouteFinder, FixtureMaps) {
    const RouteCase cases[] = {
        {"a ledge two rows up is in reach of a new game's jump",
         kEntry + "route goal start point 15 9\n", Grid(kWidth, kFloorRow, {{10, 19, 11, 12}}), "", 0,
         {"goal point 15 9 from start:", "frames, damage ~0 (spikes 0, enemies 0 from 0"}},
        {"three rows up is out of reach: the failure names map, line, target and the nearest cell",
         kEntry + "route goal start point 15 8\n", Grid(kWidth, kFloorRow, {{10, 19, 10, 12}}), "", 1,
         {"FAIL ", "Ledge.txt:10: goal point 15 8 from start: unreachable, nearest cell ("}},
        {"three rows up is in reach with Jump LV 3", kEntry + "route goal start point 15 8\n",
         Grid(kWidth, kFloorRow, {{10, 19, 10, 12}}), "--jump 3", 0, {"goal point 15 8 from start:"}},
        {"only the lift crosses the gap", kEntry + "route goal start point 17 11\nlift 6 13 1\n",
         Grid(kWidth, kFloorRow, {}, {{6, 13, 13, 14}}), "", 0, {"goal point 17 11 from start:"}},
        {"without the lift the gap is too wide", kEntry + "route goal start point 17 11\n",
         Grid(kWidth, kFloorRow, {}, {{6, 13, 13, 14}}), "", 1, {"goal point 17 11 from start: unreachable"}},
        {"a never target in reach fails with the way in", kEntry + "route never start point 15 11\n",
         Grid(kWidth, kFloorRow, {}), "", 1, {"never point 15 11 from start: reachable in", " Right"}},
        {"a map without goals fails", kEntry, Grid(kWidth, kFloorRow, {}), "", 1, {"declares no route goals"}},
        {"a goal from an entry never declared fails", kEntry + "route goal elsewhere top 3\n",
         Grid(kWidth, kFloorRow, {}), "", 1, {"Ledge.txt:10: no entry named 'elsewhere'"}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouteGame game;
        const std::string source = game.AddMap("Ledge", Source(kWidth, c.extra, c.rows));
        const ToolRun run = game.Route(std::string(c.args) + " --check " + source);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const char* text : c.expected) EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    }
}

// Stone_01's switch 0 clears columns 24 to 26, rows 7 to 10: here the wall between the start
// and the far end. The game's own edit opens it for the search.
TEST(RouteFinder, SwitchEditOpensTheWall) {
    constexpr int kStoneWidth = 30;
    RouteGame game;
    const std::string extra =
        "route entry start cell 2 9\n"
        "route goal start switch 0\n"
        "route goal start point 28 9 after switch 0\n"
        "route never start point 28 9\n"
        "switch 0 10 10\n";
    const std::string source = game.AddMap("Stone_01", Source(kStoneWidth, extra, Grid(kStoneWidth, 11, {{24, 26, 0, 10}})));
    const ToolRun run = game.Route("--check " + source);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("goal point 28 9 after switch 0 from start:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("never point 28 9 from start: out of reach"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Stone_01: 3 checks, 0 failed; longest route"), std::string::npos) << run.output;
}

// The route to a box on a ledge, printed for a debug start and played by the real game with a key
// in hand: the box opens. The debug start's first field frame is presented as frame 67 and the
// start's cross-fade follows, so the field's next frame, where the route begins, is frame 85.
constexpr int kRouteLead = 85;
constexpr int kAfterRoute = 30;
constexpr int kBoxCoins = 10;   // item 2

TEST(RouteFinder, APrintedRouteReachesItsBoxInTheGame) {
    RouteGame game;
    const std::string extra = kEntry + "route goal start box 15 10\nbox 15 10 2\n";
    const std::string source = game.AddMap("Practice_01", Source(kWidth, extra, Grid(kWidth, kFloorRow, {{10, 19, 11, 12}})));
    const ToolRun run = game.Route("--debug-start --lead " + std::to_string(kRouteLead) + " --write " + game.Dir().Path() +
                               "/routes " + source);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string script = game.Dir().Read("routes/Practice_01-10.txt");
    ASSERT_FALSE(script.empty()) << run.output;
    // The last line's frame is where the route ends.
    const size_t lastLine = script.rfind('\n', script.size() - 2);
    const int end = std::stoi(script.substr(lastLine == std::string::npos ? 0 : lastLine + 1));

    game.Dir().Write("debug.ini",
                     "[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=Practice_01\r\nX座標=2\r\nY座標=11\r\n"
                     "[PlayerData]\r\nライフポイント=128\r\nマジックポイント=128\r\nスピードLV=1\r\nジャンプLV=1\r\n所持鍵数=1\r\n");
    const GameRun played = RunGameProcess({"--headless", "--fast", "--base", game.Dir().Path(), "--input",
                                           game.Dir().Path() + "/routes/Practice_01-10.txt", "--frames",
                                           std::to_string(end + kAfterRoute), "--dump", game.Dir().Path() + "/dump.json"});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    std::string error;
    const std::optional<JsonValue> dump = JsonValue::Parse(game.Dir().Read("dump.json"), &error);
    ASSERT_TRUE(dump.has_value()) << error;
    // The box's window stands open with its ten coins granted (the key goes when it closes).
    const JsonValue* coins = dump->At("progress.coins");
    ASSERT_TRUE(coins && coins->IsNumber());
    EXPECT_EQ(coins->Number(), kBoxCoins) << "the box at the route's end opened\n" << script;
}

}  // namespace
