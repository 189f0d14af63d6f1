// The playthrough planner: plays the game from the title to the end of a walkthrough, headless
// and on the virtual clock, choosing each frame's keys from the game's state (route searches on
// the game's own player update, redone whenever an enemy or a lift puts the player off its
// plan), and writes the keys it pressed as a harness input file. Replayed with the same seed from
// a game directory without saves, the file plays the same game.
//
// usage: playthrough --game DIR --walkthrough FILE|DIR --out FILE [--seed N] [--dump FILE]
//                    [--resume INPUT --from NAME]
// --resume plays an earlier run's input file first (the seed must be the same), then goes on with
// the walkthrough file NAME of the directory: a stretch of the world is redone without planning
// again all that came before it.
// Every hit the player takes is logged with its likely cause; with BOT_DEBUG set in the
// environment, also the bot's state and the enemies near.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot.h"
#include "game/entry.h"
#include "platform/platform.h"
#include "walkthrough.h"

namespace {

constexpr const char* kUsage = "usage: playthrough --game DIR --walkthrough FILE|DIR --out FILE [--seed N] [--dump FILE]\n"
                                 "                   [--resume INPUT --from NAME]\n";
constexpr unsigned kDefaultSeed = 1;
constexpr std::streamsize kMaxWalkthroughBytes = 1 << 20;

struct Options {
    std::string gameDir;
    std::string walkthrough;
    std::string out;
    std::string dump;
    std::string resume;       // an earlier run's input file, played first
    std::string resumeFrom;   // the walkthrough file to go on from after it
    unsigned seed = kDefaultSeed;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--game") o.gameDir = value;
        else if (name == "--walkthrough") o.walkthrough = value;
        else if (name == "--out") o.out = value;
        else if (name == "--dump") o.dump = value;
        else if (name == "--resume") o.resume = value;
        else if (name == "--from") o.resumeFrom = value;
        else if (name == "--seed") {
            const char* end = value + std::strlen(value);
            auto [p, ec] = std::from_chars(value, end, o.seed);
            if (ec != std::errc() || p != end) return false;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !o.gameDir.empty() && !o.walkthrough.empty() && !o.out.empty();
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return static_cast<std::streamsize>(text.size()) <= kMaxWalkthroughBytes;
}

// A walkthrough is a file, or a directory of them (*.txt, one per stretch of the world) read in
// the order of their names.
std::vector<std::string> WalkthroughFiles(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) return {path};
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The recording with the seed line and where it came from in front; temporary name, renamed.
bool WriteInputFile(const Options& o, const std::string& recording) {
    const std::string temp = o.out + ".tmp";
    std::ofstream out(temp, std::ios::binary);
    out << "# seed " << o.seed << "\n";
    out << "# Made by tools/playthrough from " << o.walkthrough << ": a new game from the title on, as far as the\n";
    out << "# walkthrough goes (scripts/make_playthrough.sh makes it again).\n";
    out << "# Replay: hoshinagi --headless --fast --seed " << o.seed << " --input THIS_FILE (no saves in the game directory)\n";
    out << recording;
    out.close();
    if (!out) return false;
    return std::rename(temp.c_str(), o.out.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<Command> commands;
    size_t resumeAt = 0;
    for (const std::string& path : WalkthroughFiles(o.walkthrough)) {
        if (!o.resumeFrom.empty() && std::filesystem::path(path).filename() == o.resumeFrom) resumeAt = commands.size();
        std::string text;
        std::string error;
        if (!ReadText(path, text)) {
            std::fprintf(stderr, "playthrough: cannot read %s\n", path.c_str());
            return 2;
        }
        if (!ParseWalkthrough(text, path, commands, error)) {
            std::fprintf(stderr, "playthrough: %s\n", error.c_str());
            return 2;
        }
    }
    std::vector<KeyStep> prefix;
    if (!o.resume.empty()) {
        std::string text;
        std::string error;
        if (!ReadText(o.resume, text) || !ParseInputFile(text, prefix, error)) {
            std::fprintf(stderr, "playthrough: cannot resume from %s %s\n", o.resume.c_str(), error.c_str());
            return 2;
        }
    }
    const std::string recordPath = o.out + ".keys";
    const std::string seed = std::to_string(o.seed);
    std::vector<std::string> args = {"playthrough", "--headless", "--fast", "--base", o.gameDir,
                                     "--seed", seed, "--record", recordPath};
    if (!o.dump.empty()) {
        args.push_back("--dump");
        args.push_back(o.dump);
    }
    std::vector<char*> argvGame;
    for (std::string& a : args) argvGame.push_back(a.data());
    argvGame.push_back(nullptr);
    StartBot(commands, prefix, resumeAt);
    SetKeySource(BotKeys);
    const int rc = RunGame(static_cast<int>(args.size()), argvGame.data());
    SetKeySource(nullptr);
    std::string recording;
    if (!ReadText(recordPath, recording)) {
        std::fprintf(stderr, "playthrough: the game left no recording (exit %d)\n", rc);
        return 1;
    }
    std::remove(recordPath.c_str());
    if (!WriteInputFile(o, recording)) {
        std::fprintf(stderr, "playthrough: cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::fprintf(stderr, "playthrough: %d route searches\n", BotSearches());
    if (!BotSucceeded()) {
        std::fprintf(stderr, "playthrough: stopped at %s\n", BotFailure().c_str());
        return 1;
    }
    std::printf("playthrough: %s written\n", o.out.c_str());
    return 0;
}
