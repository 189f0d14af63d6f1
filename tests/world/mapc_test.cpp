/*
 * Drives the external map compiler through a shell pipe and checks its output bytes. Sources are
 * compiled, dumped back to text and compiled again, and the two results must match byte for byte.
 * Files are also parsed directly through ByteReader and ParseMapFile to check the fields, the
 * truncation handling and that trailing bytes are ignored. Bad sources must produce a file:line
 * message, a nonzero exit code and no output file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/byte_reader.h"
#include "map_bytes.h"
#include "world/map_format.h"

namespace {

// exitCode stays -1 when the pipe cannot be opened or the process did not exit normally.
struct MapcRun {
    int exitCode = -1;
    std::string output;
};

MapcRun Mapc(const std::string& args) {
    MapcRun run;
    // Stderr is merged into output, so error messages are captured. This also means any stderr
    // text would end up in a dump.
    std::string command = std::string(MAPC_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    // A process killed by a signal reports -1 rather than a status.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A missing file reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The parse result comes back through the out-parameter. The parsed MapFile is returned so callers
// can check its fields.
std::unique_ptr<MapFile> Parse(const std::string& bytes, int& result) {
    auto map = std::make_unique<MapFile>();
    ByteReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    result = ParseMapFile(reader, *map);
    return map;
}

// Covers the fixture and every .txt under content/maps. At least 3 sources are expected, which
// means at least two real maps besides the fixture.
TEST(Mapc, EveryMapSourceCompilesAndRoundTripsThroughItsDump) {
    TempDir dir;
    int sources = 0;
    std::vector<std::filesystem::path> paths = {HOSHINAGI_TEST_DIR "/fixtures/tiny.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(HOSHINAGI_SOURCE_DIR "/content/maps")) {
        if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    for (const std::filesystem::path& path : paths) {
        ++sources;
        std::string name = path.stem().string();
        std::string first = dir.Path() + "/" + name + ".map";
        // This is the path dir.Write uses below for the dump output, so the dump is compiled again
        // from there.
        std::string dumped = dir.Path() + "/" + name + ".dump.txt";
        std::string second = dir.Path() + "/" + name + ".again.map";
        MapcRun compile = Mapc(path.string() + " " + first);
        ASSERT_EQ(compile.exitCode, 0) << compile.output;
        MapcRun dump = Mapc("--dump " + first);
        ASSERT_EQ(dump.exitCode, 0) << dump.output;
        dir.Write(name + ".dump.txt", dump.output);
        MapcRun again = Mapc(dumped + " " + second);
        ASSERT_EQ(again.exitCode, 0) << again.output;
        // Identical bytes show that the dump carries every field the compiler writes.
        EXPECT_EQ(ReadFile(first), ReadFile(second)) << name;
        int result = -1;
        Parse(ReadFile(first), result);
        EXPECT_EQ(result, kMapFileOk) << name;
    }
    EXPECT_GE(sources, 3);
}

TEST(Mapc, CompilesEveryDirectiveIntoItsField) {
    TempDir dir;
    std::string out = dir.Path() + "/tiny.map";
    MapcRun run = Mapc(std::string(HOSHINAGI_TEST_DIR "/fixtures/tiny.txt ") + out);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string bytes = ReadFile(out);

    // The front of the file, written out by hand.
    std::string header;
    // tiny.txt compiles to a version 0 file. The expected front is the version, four
    // length-prefixed names and the width.
    PutInt(header, 0);
    for (const char* name : {"chip_test.png", "", "BGM#Test.mp3", "box_test.png"}) PutName(header, name);
    PutInt(header, 20);
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(bytes.substr(0, header.size()), header);

    int result = -1;
    auto map = Parse(bytes, result);
    ASSERT_EQ(result, kMapFileOk);
    // Parsed tiles keep file order, row * 20 + column. For example, row 12, column 2 is index 242.
    EXPECT_EQ(map->tiles[12 * 20 + 2], 4);     // sign
    EXPECT_EQ(map->tiles[13 * 20 + 19], 99);
    EXPECT_EQ(map->tiles[14 * 20 + 0], 19);    // ground
    EXPECT_EQ(map->tiles[0], 0);
    EXPECT_EQ(map->classes[4], 5);             // overridden
    EXPECT_EQ(map->classes[99], 12);
    EXPECT_EQ(map->classes[19], 13);           // the layout's default
    EXPECT_EQ(map->classes[11], 10);
    ASSERT_EQ(map->placementCount, 2);
    EXPECT_EQ(map->placements[0].slot, 13);
    EXPECT_EQ(map->placements[1].column, 19);
    ASSERT_EQ(map->spawnFlagCount, 4);
    EXPECT_EQ(map->spawnFlags[0], 1);
    EXPECT_EQ(map->spawnFlags[3], 1);
    ASSERT_EQ(map->boxCount, 1);
    EXPECT_EQ(map->boxes[0].value, 22);
    EXPECT_EQ(map->switches[2].present, 1);
    EXPECT_EQ(map->switches[2].row, 6);
    EXPECT_EQ(map->switches[3].present, 2);
    EXPECT_EQ(map->switches[0].present, 0);
    ASSERT_EQ(map->liftCount, 1);
    EXPECT_EQ(map->lifts[0].value, 4);
    // Nothing follows the lifts.
    EXPECT_EQ(bytes.size(), header.size() + 4 * (20 * 15 + 256 + 1 + 2 * 3 + 4 + 1 + 3 + 4 * 3 + 1 + 3));
}

TEST(Mapc, ReportsTheFileAndLineOfEveryMistake) {
    const std::string head = "width 20\ntile . empty\ntile # ground\n";
    const std::string row = std::string(20, '.') + "\n";
    std::string grid = "grid\n";
    for (int r = 0; r < 15; ++r) grid += row;
    struct Case {
        const char* what;
        std::string source;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {"unknown directive", "widht 20\n", ":1:", "unknown directive"},
        {"narrow", "width 19\n", ":1:", "outside 20..1000"},
        {"wide", "width 1001\n", ":1:", "outside 20..1000"},
        {"unknown role", "width 20\ntile . emptty\n", ":2:", "unknown tile role"},
        {"symbol lengths", "width 20\ntile . empty\ntile ## ground\n", ":3:", "same length"},
        {"symbol twice", "width 20\ntile . empty\ntile . ground\n", ":3:", "given twice"},
        {"short row", head + "grid\n" + std::string(19, '.') + "\n", ":5:", "19 characters"},
        {"unknown symbol", head + "grid\n" + std::string(19, '.') + "x\n", ":5:", "unknown symbol 'x'"},
        {"missing rows", head + "grid\n" + row + row, ":7:", "15 expected"},
        {"no grid", head, ":3:", "no grid"},
        {"enemy slot", head + "enemy 1 1 14\n" + grid, ":4:", "catalogue slot 14"},
        {"enemy column", head + "enemy 20 1 0\n" + grid, ":4:", "column 20"},
        {"row", head + "box 1 15 0\n" + grid, ":4:", "row 15"},
        {"item id", head + "box 1 1 32\n" + grid, ":4:", "item id 32"},
        {"lift kind", head + "lift 1 1 8\n" + grid, ":4:", "lift kind 8"},
        {"switch slot", head + "switch 4 1 1\n" + grid, ":4:", "switch slot 4"},
        {"spawn flags", head + "spawn 0 0 0 0\n" + grid, ":4:", "takes 6 values"},
        {"not a number", head + "lift 1 x 0\n" + grid, ":4:", "'x' is not a number"},
        {"long name", "chips " + std::string(256, 'a') + "\n", ":1:", "at most 255 bytes"},
        {"bad escape", "music a\\x4\n", ":1:", "escape"},
        {"eleven boxes", head + [] { std::string s; for (int i = 0; i < 11; ++i) s += "box 1 1 0\n"; return s; }() + grid,
         ":14:", "at most 10"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.Write("bad.txt", c.source);
        MapcRun run = Mapc(dir.Path() + "/bad.txt " + dir.Path() + "/bad.map");
        EXPECT_NE(run.exitCode, 0) << c.what;
        EXPECT_NE(run.output.find(std::string("bad.txt") + c.where), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
        // A failed compile must leave no output file behind.
        EXPECT_FALSE(dir.Exists("bad.map")) << c.what;
    }
}

// Every file cut short anywhere is refused, whatever field the cut falls in.
TEST(MapFormat, EveryTruncationIsRefused) {
    MapSpec layout;
    layout.names[1] = "bg.png";
    layout.enemies = {{1, 2, 3}};
    layout.boxes = {{4, 5, 6}};
    layout.switches[3] = {1, 7, 8};
    layout.lifts = {{9, 10, 1}};
    const std::string whole = MapFileBytes(layout);
    int result = -1;
    Parse(whole, result);
    ASSERT_EQ(result, kMapFileOk);
    // Every shorter prefix, including the empty one, must give kMapFileTruncated, wherever the cut
    // falls.
    for (size_t n = 0; n < whole.size(); ++n) {
        Parse(whole.substr(0, n), result);
        EXPECT_EQ(result, kMapFileTruncated) << n << " of " << whole.size() << " bytes";
    }
    // Bytes after the last lift are not read.
    Parse(whole + "trailing", result);
    EXPECT_EQ(result, kMapFileOk);
}

TEST(Mapc, DumpRefusesABrokenFile) {
    TempDir dir;
    MapSpec layout;
    // 65 lifts is one more than the reader accepts, so the dump must refuse the file and name the
    // lift count.
    layout.lifts.assign(65, {1, 1, 0});
    dir.Write("broken.map", MapFileBytes(layout));
    MapcRun run = Mapc("--dump " + dir.Path() + "/broken.map");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("lift count"), std::string::npos) << run.output;
}

}  // namespace
