/*
 * Parses two text formats: the planner's walkthrough, one command a line, and the harness's input
 * files of frame and key lines. Both cut each line at '#', split it on whitespace and skip lines
 * left empty. ParseWalkthrough hands each line's words, and the text after its verb, to
 * ReadCommand. ReadCommand picks the command by verb, checks the word count and fills the matching
 * Command fields using Number, KeyBits and SceneNumber. ParseInputFile turns each line into a
 * frame number and a key set.
 */
#include "walkthrough.h"

#include <charconv>
#include <sstream>

#include "core/core_state.h"

namespace {

// Upper bounds on what a line may give: frame counts for keys and wait, columns and rows for
// points, and the last buy line.
constexpr int kMaxFrames = 1000000;
constexpr int kMaxColumn = 999;
constexpr int kMaxRow = 14;
constexpr int kLastGoods = 3;

struct KeyName {
    const char* name;
    int bit;
};
// The harness's names for the input bits (its input files use the same).
constexpr KeyName kKeyNames[] = {
    {"Up", 0x8},     {"Down", 0x1},  {"Left", 0x2},   {"Right", 0x4}, {"Z", 1 << 4},
    {"X", 1 << 5},   {"C", 1 << 6},  {"A", 1 << 7},   {"S", 1 << 8},  {"D", 1 << 9},
    {"Q", 1 << 10},  {"W", 1 << 11}, {"Esc", 1 << 12}, {"Space", 1 << 13},
};

struct SceneName {
    const char* name;
    int scene;
};
constexpr SceneName kSceneNames[] = {
    {"title", kSceneTitle}, {"field", kSceneField}, {"status", kSceneStatus}, {"shop", kSceneShop},
    {"home", kSceneHome},   {"opening", kSceneOpening}, {"ending", kSceneEnding},
};

// The whole word must be a decimal int in [low, high]; an empty word, trailing characters such as
// in '12x', or a value overflowing int all fail.
bool Number(const std::string& word, int low, int high, int& value) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && p == end && value >= low && value <= high;
}

// Declared here because ParseInputFile, defined before it, uses it.
bool KeyBits(const std::string& word, int& bits);

}  // namespace

bool ParseInputFile(const std::string& text, std::vector<KeyStep>& steps, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string frame;
        std::string keys;
        if (!(words >> frame)) continue;
        // The second word may be missing; keys then stays empty and KeyBits rejects it.
        words >> keys;
        // Any keys word containing 'close' ends the file successfully; that line adds no step and
        // later lines are not read.
        if (keys.find("close") != std::string::npos) return true;
        KeyStep step{0, 0};
        const char* end = frame.data() + frame.size();
        auto [p, ec] = std::from_chars(frame.data(), end, step.frame);
        // '-' means nothing held, leaving step.keys at 0.
        const bool keysOk = keys == "-" || KeyBits(keys, step.keys);
        if (ec != std::errc() || p != end || !keysOk) {
            error = "line " + std::to_string(number) + ": not 'FRAME KEYS'";
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

namespace {

// Splits at '+' and ORs in each name's bit; e.g. 'Left+Z' gives 0x2 | 0x10 = 0x12. The loop runs
// until from passes the end, so 'Up+' or an empty word leaves an empty piece, which matches no
// name and fails the whole word.
bool KeyBits(const std::string& word, int& bits) {
    bits = 0;
    size_t from = 0;
    while (from <= word.size()) {
        size_t plus = word.find('+', from);
        if (plus == std::string::npos) plus = word.size();
        const std::string name = word.substr(from, plus - from);
        bool known = false;
        for (const KeyName& k : kKeyNames) {
            if (name != k.name) continue;
            bits |= k.bit;
            known = true;
        }
        if (!known) return false;
        from = plus + 1;
    }
    return bits != 0;
}

bool SceneNumber(const std::string& word, int& scene) {
    for (const SceneName& s : kSceneNames) {
        if (word != s.name) continue;
        scene = s.scene;
        return true;
    }
    return false;
}

constexpr int kShotKindNames = 5;
constexpr const char* kShotNames[kShotKindNames] = {"normal", "wide", "laser", "break", "magical"};

// c.kind is set before the words are checked, so a failed line leaves a partly filled Command,
// which the caller drops. wants(n) counts the verb too: 'wait 5' is two words, and its message
// says n - 1.
bool ReadCommand(const std::vector<std::string>& w, const std::string& rest, Command& c, std::string& error) {
    const std::string& verb = w[0];
    const size_t count = w.size();
    auto wants = [&](size_t n) {
        if (count == n) return true;
        error = "'" + verb + "' takes " + std::to_string(n - 1) + " word(s)";
        return false;
    };
    if (verb == "start") { c.kind = CommandKind::Start; return wants(1); }
    if (verb == "use") { c.kind = CommandKind::Use; return wants(1); }
    if (verb == "talk") { c.kind = CommandKind::Talk; return wants(1); }
    if (verb == "yes") { c.kind = CommandKind::Yes; return wants(1); }
    if (verb == "leave") { c.kind = CommandKind::Leave; return wants(1); }
    if (verb == "buy") {
        c.kind = CommandKind::Buy;
        if (!wants(2)) return false;
        if (Number(w[1], 0, kLastGoods, c.entry)) return true;
        error = "bad goods line '" + w[1] + "' (0 to 3)";
        return false;
    }
    if (verb == "end") { c.kind = CommandKind::End; return wants(1); }
    if (verb == "go") {
        c.kind = CommandKind::Go;
        // The raw text after the verb goes to ParseRouteTarget, which reads the target's own
        // words; no count is checked here.
        return ParseRouteTarget(rest, c.target, error);
    }
    if (verb == "wait") {
        c.kind = CommandKind::Wait;
        if (!wants(2)) return false;
        if (Number(w[1], 1, kMaxFrames, c.frames)) return true;
        error = "bad frame count '" + w[1] + "'";
        return false;
    }
    if (verb == "keys") {
        c.kind = CommandKind::Keys;
        if (!wants(3)) return false;
        if (!KeyBits(w[1], c.keys)) {
            error = "bad keys '" + w[1] + "'";
            return false;
        }
        if (Number(w[2], 1, kMaxFrames, c.frames)) return true;
        error = "bad frame count '" + w[2] + "'";
        return false;
    }
    if (verb == "map") {
        c.kind = CommandKind::Map;
        if (!wants(2)) return false;
        c.name = w[1];
        return true;
    }
    if (verb == "scene") {
        c.kind = CommandKind::Scene;
        if (!wants(2)) return false;
        if (SceneNumber(w[1], c.scene)) return true;
        error = "unknown scene '" + w[1] + "'";
        return false;
    }
    if (verb == "shot") {
        c.kind = CommandKind::Shot;
        if (!wants(2)) return false;
        for (int kind = 0; kind < kShotKindNames; ++kind) {
            if (w[1] == kShotNames[kind]) {
                c.entry = kind;
                return true;
            }
        }
        error = "unknown shot '" + w[1] + "' (normal, wide, laser, break or magical)";
        return false;
    }
    if (verb == "strafe") {
        c.kind = CommandKind::Strafe;
        if (!wants(4)) return false;
        // The first column must be strictly left of the second; e.g. 'strafe 10 20 5' gives spots
        // 2, column 10 and row 5.
        if (Number(w[1], 0, kMaxColumn, c.spotColumns[0]) && Number(w[2], 0, kMaxColumn, c.spotColumns[1]) &&
            Number(w[3], 0, kMaxRow, c.row) && c.spotColumns[0] < c.spotColumns[1]) {
            c.spots = 2;
            c.column = c.spotColumns[0];
            return true;
        }
        error = "bad columns or row '" + w[1] + " " + w[2] + " " + w[3] + "' (the first column left of the second)";
        return false;
    }
    if (verb == "fight" || verb == "duel") {
        c.kind = verb == "fight" ? CommandKind::Fight : CommandKind::Duel;
        // After the verb, words come in column and row pairs, so the count must be odd and at
        // least 3; e.g. 'fight 3 4 7 4' has count 5 and gives two points, and with kMaxFightSpots
        // 4 at most nine words are taken.
        if (count < 3 || count % 2 == 0 || (count - 1) / 2 > static_cast<size_t>(kMaxFightSpots)) {
            error = "'" + verb + "' takes one to " + std::to_string(kMaxFightSpots) + " points (column and row)";
            return false;
        }
        for (size_t i = 1; i + 1 < count; i += 2) {
            // c.spots starts at 0 in each new Command and indexes both arrays; the bound above
            // keeps it below kMaxFightSpots.
            int& column = c.spotColumns[c.spots];
            int& row = c.spotRows[c.spots];
            if (!Number(w[i], 0, kMaxColumn, column) || !Number(w[i + 1], 0, kMaxRow, row)) {
                error = "bad point '" + w[i] + " " + w[i + 1] + "'";
                return false;
            }
            ++c.spots;
        }
        c.column = c.spotColumns[0];
        c.row = c.spotRows[0];
        return true;
    }
    error = "unknown command '" + verb + "'";
    return false;
}

}  // namespace

bool ParseWalkthrough(const std::string& text, const std::string& name, std::vector<Command>& commands,
                      std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        if (w.empty()) continue;
        Command c;
        c.line = number;
        // A non-empty w means body has a character other than space or tab, so the find always
        // succeeds; the trailing spaces and a '\r' from CRLF line ends are trimmed off.
        c.text = body.substr(body.find_first_not_of(" \t"));
        while (!c.text.empty() && (c.text.back() == ' ' || c.text.back() == '\r')) c.text.pop_back();
        // The verb is the line's first word, so this takes all after it; e.g. 'go point 3 4' gives
        // ' point 3 4'.
        const std::string rest = body.substr(body.find(w[0]) + w[0].size());
        std::string why;
        if (!ReadCommand(w, rest, c, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        commands.push_back(c);
    }
    return true;
}
