// The packer: its packing against the game's unpacker, what it refuses, every file of the built
// game directory packed and read back through the game's file layer, and the real game played
// from archives against the same game from plain directories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "../support/game_dir.h"
#include "../support/run_game.h"
#include "../support/temp_dir.h"
#include "archive_writer.h"
#include "data_packer.h"
#include "platform/archive_unpack.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kPackedDirectories[] = {"data", "sound", "map", "text"};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

int RunPacker(const std::string& args) { return std::system((Quote(HNGPACK_BINARY) + " " + args + " >/dev/null").c_str()); }

void PackGameDirectory(const std::string& into) {
    for (const char* dir : kPackedDirectories) {
        const std::string source = (fs::path(HOSHINAGI_GAME_DIR) / dir).string();
        ASSERT_EQ(RunPacker(Quote(source) + " " + Quote(into + "/" + dir + ".hng")), 0) << dir;
    }
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes Unpacked(const Bytes& packed, size_t size) {
    Bytes out(size);
    EXPECT_TRUE(UnpackArchiveData(packed.data(), packed.size(), out.data(), out.size()));
    return out;
}

struct PackCase {
    const char* name;
    Bytes bytes;
    double mostRatio;   // packed size over size, at most (> 1: only the round trip counts)
};

TEST(Hngpack, PackedDataUnpacksToItsBytes) {
    std::mt19937 random(7);
    Bytes noise(100000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    Bytes farRepeat = noise;   // the same 80000 bytes again: three-byte distances
    farRepeat.insert(farRepeat.end(), noise.begin(), noise.begin() + 80000);
    Bytes everyValue;          // every byte value used, so the marker appears as a literal too
    for (int round = 0; round < 64; ++round) {
        for (int v = 0; v < 256; ++v) everyValue.push_back(static_cast<uint8_t>(v * (round % 3 + 1)));
    }
    std::string text;
    for (int i = 0; i < 200; ++i) text += "message line " + std::to_string(i % 17) + "\r\n";
    const PackCase cases[] = {
        {"one byte", Bytes{42}, 20.0},
        {"a run longer than the longest reference", Bytes(50000, 0), 0.01},
        {"text", Bytes(text.begin(), text.end()), 0.25},
        {"noise", noise, 1.01},
        {"noise repeated far back", farRepeat, 0.6},
        {"every byte value", everyValue, 1.1},
    };
    for (const PackCase& c : cases) {
        const Bytes packed = PackData(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(Unpacked(packed, c.bytes.size()), c.bytes) << c.name;
        EXPECT_LE(static_cast<double>(packed.size()), c.mostRatio * static_cast<double>(c.bytes.size())) << c.name;
        EXPECT_EQ(PackData(c.bytes.data(), c.bytes.size()), packed) << c.name << ": packed differently twice";
    }
}

TEST(Hngpack, NamesThatWouldHideEachOtherAreRefused) {
    ArchiveNode root;
    root.directory = true;
    ArchiveNode a;
    a.name = "Pat.png";
    ArchiveNode b;
    b.name = "PAT.PNG";
    root.children = {a, b};
    Bytes out;
    std::string error;
    EXPECT_FALSE(WriteArchive(root, ArchiveOptions(), out, error));
    EXPECT_NE(error.find("PAT.PNG"), std::string::npos) << error;
    root.children = {a};
    root.children[0].name = std::string(kMaxArchiveNameBytes + 1, 'x');
    EXPECT_FALSE(WriteArchive(root, ArchiveOptions(), out, error));
    ArchiveOptions newer;
    newer.version = kArchiveNewestVersion + 1;
    EXPECT_FALSE(WriteArchive(ArchiveNode(), newer, out, error));
}

// Every file of every packed directory, read through FileOpen and FileRead from the archives,
// byte for byte; packing again gives the same archive; extracting gives the files back.
TEST(Hngpack, EveryFileOfTheGameDirectoryComesBackFromItsArchive) {
    TempDir packed;
    PackGameDirectory(packed.Path());
    SetArchiveExtension("hng");
    SetArchiveRoot(packed.Path().c_str());
    int files = 0;
    for (const char* dir : kPackedDirectories) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(HOSHINAGI_GAME_DIR) / dir)) {
            if (!entry.is_regular_file()) continue;
            char name[kMaxPathBytes];
            const std::string relative = fs::relative(entry.path(), fs::path(HOSHINAGI_GAME_DIR) / dir).string();
            ASSERT_GE(TextFromUtf8(relative.c_str(), name, sizeof name), 0) << relative;
            const std::string path = packed.Path() + "\\" + dir + "\\" + name;
            const int h = FileOpen(path.c_str(), 0);
            ASSERT_GT(h, 0) << relative;
            std::string bytes(entry.file_size(), '\0');
            EXPECT_EQ(FileRead(bytes.data(), static_cast<int64_t>(bytes.size()), h), 0) << relative;
            EXPECT_TRUE(FileAtEnd(h)) << relative;
            FileClose(h);
            EXPECT_TRUE(bytes == ReadWhole(entry.path())) << relative << " differs";
            ++files;
        }
    }
    EXPECT_GT(files, 100);
    SetArchiveExtension(nullptr);
    SetArchiveRoot(nullptr);
    EXPECT_EQ(CloseUnusedArchives(), 0);

    TempDir again;
    PackGameDirectory(again.Path());
    for (const char* dir : kPackedDirectories) {
        const std::string name = std::string(dir) + ".hng";
        EXPECT_TRUE(packed.Read(name) == again.Read(name)) << name << " packed differently twice";
    }
    TempDir extracted;
    for (const char* dir : {"map", "text"}) {
        ASSERT_EQ(RunPacker("--extract " + Quote(packed.Path() + "/" + dir + ".hng") + " " + Quote(extracted.Path() + "/" + dir)), 0);
        for (const auto& entry : fs::directory_iterator(fs::path(HOSHINAGI_GAME_DIR) / dir)) {
            const std::string relative = std::string(dir) + "/" + entry.path().filename().string();
            EXPECT_TRUE(extracted.Read(relative) == ReadWhole(entry.path())) << relative;
        }
    }
}

// The game directory with the built pictures, sounds, maps and texts packed into archives and no
// plain directory of them at all.
class PackedGame : public ::testing::Test {
protected:
    void SetUp() override {
        PackGameDirectory(packed.Path());
        fs::create_directory(fs::path(packed.Path()) / "save");
    }

    // Runs the game in `base` and gives the bytes of the screenshots taken at `frames`.
    std::vector<std::string> Screenshots(const std::string& base, int lastFrame, const std::vector<int>& frames,
                                         const std::string& input) {
        std::vector<std::string> args = {"--headless", "--fast", "--base", base, "--seed", "1", "--frames",
                                         std::to_string(lastFrame)};
        if (!input.empty()) {
            std::ofstream(base + "/input.txt") << input;
            args.insert(args.end(), {"--input", base + "/input.txt"});
        }
        for (int frame : frames) {
            args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + base + "/shot" + std::to_string(frame) + ".png"});
        }
        const GameRun run = RunGameProcess(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> shots;
        for (int frame : frames) {
            shots.push_back(ReadWhole(base + "/shot" + std::to_string(frame) + ".png"));
            EXPECT_FALSE(shots.back().empty()) << base << " frame " << frame;
        }
        return shots;
    }

    TempDir packed;
};

TEST_F(PackedGame, TheTitleLooksTheSame) {
    GameDir plain;
    constexpr int kTitleShown = 150;
    EXPECT_EQ(Screenshots(packed.Path(), kTitleShown, {kTitleShown}, ""),
              Screenshots(plain.Path(), kTitleShown, {kTitleShown}, ""));
}

// From the surface through the cave's passage into the Slime dungeon: maps, a move script,
// pictures and sounds all come from the archives.
TEST_F(PackedGame, AWalkIntoTheDungeonLooksTheSame) {
    constexpr int kSurfaceColumn = 50;
    constexpr int kSurfaceRow = 11;
    constexpr int kLife = 400;
    constexpr int kOnTheSurface = 100;
    constexpr int kInTheDungeon = 300;
    const std::string walk = "1 Right\n124 -\n130 Up\n134 -\n";
    GameDir plain;
    plain.StartOn("Home_01", kSurfaceColumn, kSurfaceRow, kLife);
    packed.Write("debug.ini", plain.Dir().Read("debug.ini"));
    const std::vector<std::string> fromArchives = Screenshots(packed.Path(), kInTheDungeon, {kOnTheSurface, kInTheDungeon}, walk);
    const std::vector<std::string> fromPlain = Screenshots(plain.Path(), kInTheDungeon, {kOnTheSurface, kInTheDungeon}, walk);
    ASSERT_EQ(fromArchives.size(), 2u);
    EXPECT_TRUE(fromArchives[0] == fromPlain[0]) << "the surface differs";
    EXPECT_TRUE(fromArchives[1] == fromPlain[1]) << "the dungeon differs";
    EXPECT_FALSE(fromPlain[0] == fromPlain[1]) << "the walk did not leave the surface";
}

// With an audio device (SDL's file-writing one) the sounds go through SDL_mixer's own loaders:
// the title music streams from sound.hng while it plays.
TEST_F(PackedGame, TheTitleMusicStreamsFromTheArchive) {
    // The settings the build ships give the music its volume (without them it is 0).
    fs::copy_file(fs::path(HOSHINAGI_GAME_DIR) / "save" / "config.ini", fs::path(packed.Path()) / "save" / "config.ini");
    const std::string pcm = packed.Path() + "/heard.raw";
    const GameRun run = RunGameProcess({"--headless", "--base", packed.Path(), "--frames", "200", "--audio-out", pcm});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string heard = ReadWhole(pcm);
    size_t loud = 0;
    for (size_t i = 0; i + 1 < heard.size(); i += 2) loud += (heard[i] | heard[i + 1]) != 0;
    EXPECT_GT(loud, 0u) << "nothing was heard";
}

}  // namespace
