/*
 * Parses a text score of line commands (tempo, loop, voice) and "name: notes" lines, whose note
 * text is gathered into voice bodies or named patterns. Once every line is read, a Player walks
 * each voice's body in declaration order, expanding repeats, chords, ties and $pattern calls into
 * timed note events on that Voice. Octave, length, velocity, gate and transpose carry from a body
 * into the patterns it calls. ParseScore then requires all voices to end on the same tick and the
 * score to be longer than zero; FramesOf turns ticks into sample frames at the score's tempo.
 */
#include "score.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "common/files.h"
#include "pcm.h"
#include "synth.h"

namespace sounds {

namespace {

constexpr int kDefaultOctave = 4;
constexpr int kDefaultLength = 4;
constexpr int kDefaultVelocity = 12;
constexpr int kFullGate = 8;
constexpr int kMaxOctave = 8;
constexpr int kMaxNesting = 16;   // pattern and repeat depth; deeper means a pattern names itself
constexpr int kMaxRepeat = 64;
constexpr double kMinTempo = 20.0;
constexpr double kMaxTempo = 400.0;

// Text gathered for a voice or a pattern, with the source line of every character for messages.
struct Body {
    // Each appended part gets a trailing space, so parts from different lines never run together;
    // lines holds one source line number per character of text.
    std::string text;
    std::vector<int> lines;
    int line = 0;   // first line, for messages about the whole body
    void Append(std::string_view part, int lineNo) {
        // Only the first part sets line, so messages about the whole body point to where it
        // starts.
        if (text.empty()) line = lineNo;
        text.append(part);
        text.push_back(' ');
        lines.insert(lines.end(), part.size() + 1, lineNo);
    }
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits on runs of whitespace; blank or all-space input yields no words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The whole string must be consumed, so "120bpm" fails instead of reading 120.
bool ParseNumber(std::string_view s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool IsDrumKit(const std::string& instrument) { return instrument == kDrumKit; }

// Walks a body and turns its notes into events; state carries over into patterns, as in MML.
class Player {
public:
    Player(const std::map<std::string, Body>& patterns, const std::string& file, Voice& voice)
        : patterns_(patterns), file_(file), voice_(voice), drums_(IsDrumKit(voice.instrument)) {}

    bool Play(const Body& body, std::string& error) { return Run(body, 0, body.text.size(), 0, error); }

private:
    const std::map<std::string, Body>& patterns_;
    const std::string& file_;
    Voice& voice_;
    bool drums_;
    int octave_ = kDefaultOctave;
    // Ticks of a quarter note until an 'l' setting changes it.
    int length_ = kTicksPerWhole / kDefaultLength;
    int velocity_ = kDefaultVelocity;
    int gate_ = kFullGate;
    int transpose_ = 0;
    int64_t tick_ = 0;
    // Ties extend every note from this index to the end of voice_.notes.
    size_t lastChord_ = 0;   // index of the first note of the last note or chord, for ties
    bool haveLast_ = false;

    bool Fail(const Body& body, size_t at, const std::string& message, std::string& error) {
        // The position is clamped to the last recorded character, and a body with no characters
        // falls back to its first line.
        int line = body.lines.empty() ? body.line : body.lines[std::min(at, body.lines.size() - 1)];
        error = file_ + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    // Reads an optional unsigned integer at i.
    bool ReadInt(const Body& body, size_t& i, size_t end, int& value) {
        size_t start = i;
        while (i < end && std::isdigit(static_cast<unsigned char>(body.text[i]))) ++i;
        if (i == start) return false;
        // Only reached when at least one digit was seen; otherwise value keeps its caller's
        // default.
        std::from_chars(body.text.data() + start, body.text.data() + i, value);
        return true;
    }

    // A length after a note, rest, chord or tie: an optional divisor and any dots.
    bool ReadLength(const Body& body, size_t& i, size_t end, int& ticks, std::string& error) {
        int divisor = 0;
        ticks = length_;
        size_t at = i;
        if (ReadInt(body, i, end, divisor)) {
            // The divisor must split a whole note into whole ticks, so a note can never have a
            // fractional length.
            if (divisor <= 0 || kTicksPerWhole % divisor != 0) {
                return Fail(body, at, "length " + std::to_string(divisor) + " does not divide a whole note", error);
            }
            ticks = kTicksPerWhole / divisor;
        }
        // Each dot adds half the previous addition, rounded down: for a base of 96 ticks, "..",
        // gives 96 + 48 + 24 = 168.
        int dot = ticks / 2;
        while (i < end && body.text[i] == '.') {
            ticks += dot;
            dot /= 2;
            ++i;
        }
        return true;
    }

    // A note letter with its sharps and flats, as a pitch in the current octave.
    bool ReadPitch(const Body& body, size_t& i, int octave, int& pitch, std::string& error) {
        // Semitones above C for a through g, indexed by letter minus 'a'.
        static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(body.text[i])));
        if (drums_) {
            // In a drum voice the letter's index here becomes the pitch, and octave and transpose
            // are ignored.
            static constexpr std::string_view kDrumLetters = "kshoxtm";
            size_t d = kDrumLetters.find(c);
            if (d == std::string_view::npos) return Fail(body, i, std::string("unknown drum '") + c + "'", error);
            pitch = static_cast<int>(d);
            ++i;
            return true;
        }
        if (c < 'a' || c > 'g') return Fail(body, i, std::string("unknown note '") + c + "'", error);
        // Octave 4 'a' gives (4 + 1) × 12 + 9 = 69, before transpose.
        pitch = (octave + 1) * 12 + kSemitones[c - 'a'] + transpose_;
        ++i;
        // Any number of '+' or '#' each raise a semitone and each '-' lowers one, so "c++" sounds
        // as d.
        while (i < body.text.size() && (body.text[i] == '+' || body.text[i] == '#' || body.text[i] == '-')) {
            pitch += body.text[i] == '-' ? -1 : 1;
            ++i;
        }
        return true;
    }

    void Emit(const std::vector<int>& pitches, int ticks) {
        lastChord_ = voice_.notes.size();
        // An empty chord "[]" advances time but leaves nothing for a following tie to extend.
        haveLast_ = !pitches.empty();
        // Gate shortens only the sounding part: 96 ticks at q7 hold for 84 while time still
        // advances 96; the minimum of 1 tick keeps the note audible.
        int64_t held = std::max<int64_t>(1, static_cast<int64_t>(ticks) * gate_ / kFullGate);
        for (int p : pitches) voice_.notes.push_back({tick_, held, p, velocity_});
        tick_ += ticks;
    }

    bool Chord(const Body& body, size_t& i, size_t end, std::string& error) {
        size_t open = i++;
        // Octave shifts inside a chord use this copy, so they end at ']' and do not change
        // octave_.
        int octave = octave_;
        std::vector<int> pitches;
        while (i < end && body.text[i] != ']') {
            char c = body.text[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '<' || c == '>') {
                octave += c == '>' ? 1 : -1;
                ++i;
            } else {
                int pitch = 0;
                if (!ReadPitch(body, i, octave, pitch, error)) return false;
                pitches.push_back(pitch);
            }
        }
        if (i >= end) return Fail(body, open, "'[' without ']'", error);
        ++i;
        int ticks = 0;
        if (!ReadLength(body, i, end, ticks, error)) return false;
        Emit(pitches, ticks);
        return true;
    }

    // Finds the matching ')' by counting nested parentheses; a ':' at the outer level marks where
    // the last pass stops. "(c d : e)3" plays c d e, c d e, c d, and the count defaults to 2 when
    // none follows.
    bool Repeat(const Body& body, size_t& i, size_t end, int depth, std::string& error) {
        size_t open = i;
        int level = 0;
        size_t close = i;
        size_t split = std::string::npos;   // ':' ends the last pass early
        for (; close < end; ++close) {
            char c = body.text[close];
            if (c == '(') ++level;
            if (c == ')' && --level == 0) break;
            if (c == ':' && level == 1) split = close;
        }
        if (close >= end) return Fail(body, open, "'(' without ')'", error);
        i = close + 1;
        int count = 2;
        ReadInt(body, i, end, count);
        if (count < 1 || count > kMaxRepeat) return Fail(body, close, "repeat count out of range", error);
        for (int pass = 0; pass < count; ++pass) {
            bool last = pass == count - 1;
            size_t stop = last && split != std::string::npos ? split : close;
            // Repeat passes re-enter Run one level deeper, so kMaxNesting bounds nested repeats as
            // well as patterns.
            if (!Run(body, open + 1, stop, depth + 1, error)) return false;
        }
        return true;
    }

    bool Pattern(const Body& body, size_t& i, size_t end, int depth, std::string& error) {
        size_t at = i++;
        size_t start = i;
        while (i < end && IsNameChar(body.text[i])) ++i;
        std::string name = body.text.substr(start, i - start);
        auto found = patterns_.find(name);
        if (found == patterns_.end()) return Fail(body, at, "no pattern named '" + name + "'", error);
        // The pattern runs with this Player's current settings and tick, and whatever settings it
        // changes stay changed for the caller.
        return Run(found->second, 0, found->second.text.size(), depth + 1, error);
    }

    bool Setting(const Body& body, size_t& i, size_t end, std::string& error) {
        size_t at = i;
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(body.text[i++])));
        bool negative = false;
        // Only 'k' takes a sign; the others accept unsigned numbers only, so none of them can be
        // negative.
        if (c == 'k' && i < end && (body.text[i] == '-' || body.text[i] == '+')) negative = body.text[i++] == '-';
        int value = 0;
        if (!ReadInt(body, i, end, value)) return Fail(body, at, std::string("'") + c + "' needs a number", error);
        switch (c) {
        case 'o':
            if (value > kMaxOctave) return Fail(body, at, "octave out of range", error);
            octave_ = value;
            return true;
        case 'l':
            if (value <= 0 || kTicksPerWhole % value != 0) return Fail(body, at, "bad default length", error);
            length_ = kTicksPerWhole / value;
            return true;
        case 'v':
            if (value > kMaxVelocity) return Fail(body, at, "velocity above 15", error);
            velocity_ = value;
            return true;
        case 'q':
            if (value < 1 || value > kFullGate) return Fail(body, at, "gate must be 1 to 8", error);
            gate_ = value;
            return true;
        default:
            // Only 'k' reaches this branch, because Run sends no other letters here.
            transpose_ = negative ? -value : value;
            return true;
        }
    }

    bool Run(const Body& body, size_t begin, size_t end, int depth, std::string& error) {
        if (depth > kMaxNesting) return Fail(body, begin, "patterns or repeats nested too deeply", error);
        size_t i = begin;
        while (i < end) {
            char c = body.text[i];
            char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // '|' serves as a visual separator, and ':' is skipped because Repeat already handled
            // its effect.
            if (std::isspace(static_cast<unsigned char>(c)) || c == '|' || c == ':') {
                ++i;
            } else if (c == '<' || c == '>') {
                octave_ += c == '>' ? 1 : -1;
                if (octave_ < 0 || octave_ > kMaxOctave) return Fail(body, i, "octave out of range", error);
                ++i;
            } else if (c == '[') {
                if (!Chord(body, i, end, error)) return false;
            } else if (c == '(') {
                if (!Repeat(body, i, end, depth, error)) return false;
            } else if (c == '$') {
                if (!Pattern(body, i, end, depth, error)) return false;
            } else if (c == '^') {
                ++i;
                int ticks = 0;
                if (!ReadLength(body, i, end, ticks, error)) return false;
                // After a rest haveLast_ is false, so a tie then only advances time, like a rest.
                if (haveLast_) {
                    for (size_t n = lastChord_; n < voice_.notes.size(); ++n) voice_.notes[n].length += ticks;
                }
                tick_ += ticks;
            } else if (lower == 'r') {
                ++i;
                int ticks = 0;
                if (!ReadLength(body, i, end, ticks, error)) return false;
                tick_ += ticks;
                haveLast_ = false;
            } else if (lower == 'o' && !drums_) {
                if (!Setting(body, i, end, error)) return false;
            } else if (lower == 'l' || lower == 'v' || lower == 'q' || (lower == 'k' && !drums_)) {
                if (!Setting(body, i, end, error)) return false;
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                int pitch = 0;
                if (!ReadPitch(body, i, octave_, pitch, error)) return false;
                int ticks = 0;
                if (!ReadLength(body, i, end, ticks, error)) return false;
                Emit({pitch}, ticks);
            } else {
                return Fail(body, i, std::string("unexpected '") + c + "'", error);
            }
        }
        // Nested Runs also store the tick reached; the outermost Run stores last, giving the
        // voice's total length.
        voice_.ticks = tick_;
        return true;
    }
};

// Takes words such as "pan=-0.5"; a missing '=', a value that is not wholly a number, or an
// unknown key all return false.
bool ParseVoiceOption(std::string_view word, Voice& voice) {
    size_t eq = word.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = word.substr(0, eq);
    double value = 0.0;
    if (!ParseNumber(word.substr(eq + 1), value)) return false;
    float v = static_cast<float>(value);
    if (key == "vol") voice.volume = v;
    else if (key == "pan") voice.pan = v;
    else if (key == "echo") voice.echo = v;
    else if (key == "delay") voice.delayBeats = v;
    else if (key == "rev") voice.reverb = v;
    else if (key == "cut") voice.cutoffHz = v;
    else if (key == "att") voice.attack = v;
    else if (key == "rel") voice.release = v;
    else return false;
    return true;
}

// Counts a bar as one whole note of ticks, with any remainder reported in ticks.
std::string BarsAndBeats(int64_t ticks) {
    constexpr int64_t kTicksPerBar = kTicksPerWhole;
    std::string s = std::to_string(ticks / kTicksPerBar) + " bars";
    int64_t rest = ticks % kTicksPerBar;
    if (rest) s += " and " + std::to_string(rest) + " ticks";
    return s;
}

}  // namespace

bool ParseScore(const std::string& text, const std::string& fileName, Score& score, std::string& error) {
    // Resetting first means a failed parse never leaves values from an earlier score.
    score = Score{};
    std::map<std::string, Body> patterns;
    std::map<std::string, Body> bodies;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& message) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + message;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line(raw);
        // Everything from the first '#' is dropped, so in note text '+' is the only sharp sign
        // that survives.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        size_t colon = line.find(':');
        std::vector<std::string_view> words = Words(line);
        // A body line needs its colon inside the first word: "lead: c d" qualifies, while "lead :
        // c d" falls through and fails as an unknown command.
        if (colon != std::string_view::npos && colon > 0 && words[0].size() > colon) {
            std::string name(Trim(line.substr(0, colon)));
            for (char c : name) {
                if (!IsNameChar(c)) return fail("bad name '" + name + "'");
            }
            bool isVoice = false;
            // A name counts as a voice only if its voice line came earlier; otherwise its text
            // becomes a pattern, and repeated lines with one name join into one body.
            for (const Voice& v : score.voices) isVoice = isVoice || v.name == name;
            (isVoice ? bodies : patterns)[name].Append(line.substr(colon + 1), lineNo);
            continue;
        }
        if (words[0] == "tempo") {
            // The tempo must be a number from 20 to 400 beats a minute.
            if (words.size() != 2 || !ParseNumber(words[1], score.tempo) || score.tempo < kMinTempo ||
                score.tempo > kMaxTempo) {
                return fail("tempo needs a number of beats a minute");
            }
        } else if (words[0] == "loop") {
            if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) return fail("loop is on or off");
            score.loop = words[1] == "on";
        } else if (words[0] == "voice") {
            if (words.size() < 3) return fail("voice needs a name and an instrument");
            Voice voice;
            voice.name = std::string(words[1]);
            voice.instrument = std::string(words[2]);
            voice.line = lineNo;
            if (!IsInstrument(voice.instrument)) return fail("unknown instrument '" + voice.instrument + "'");
            for (size_t w = 3; w < words.size(); ++w) {
                if (!ParseVoiceOption(words[w], voice)) return fail("bad voice option '" + std::string(words[w]) + "'");
            }
            for (const Voice& v : score.voices) {
                if (v.name == voice.name) return fail("voice '" + voice.name + "' declared twice");
            }
            score.voices.push_back(voice);
        } else {
            return fail("unknown command '" + std::string(words[0]) + "'");
        }
    }
    if (score.voices.empty()) {
        error = fileName + ": no voices";
        return false;
    }
    const Voice* longest = nullptr;
    for (Voice& voice : score.voices) {
        Player player(patterns, fileName, voice);
        // A declared voice with no body lines gets an empty body here and so lasts 0 ticks.
        if (!player.Play(bodies[voice.name], error)) return false;
        // longest points into score.voices, which no longer grows past this point, so the pointer
        // stays valid.
        if (!longest || voice.ticks > longest->ticks) longest = &voice;
    }
    score.ticks = longest->ticks;
    for (const Voice& voice : score.voices) {
        if (voice.ticks != score.ticks) {
            error = fileName + ":" + std::to_string(voice.line) + ": voice '" + voice.name + "' lasts " +
                    BarsAndBeats(voice.ticks) + ", '" + longest->name + "' " + BarsAndBeats(score.ticks);
            return false;
        }
    }
    // Checked after the equality test, so it only fires when every voice is empty.
    if (score.ticks == 0) {
        error = fileName + ": the score has no length";
        return false;
    }
    return true;
}

bool LoadScore(const std::string& path, Score& score, std::string& error) {
    std::string text;
    if (!ReadFileBytes(path, text)) {
        error = path + ": cannot read";
        return false;
    }
    // With no '/' in the path, npos + 1 wraps to 0 and the whole path becomes the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return ParseScore(text, name, score, error);
}

int64_t FramesOf(const Score& score, int64_t ticks) {
    // At tempo 120, one beat is 0.5 s, which gives 22050 frames.
    double seconds = static_cast<double>(ticks) / kTicksPerBeat * 60.0 / score.tempo;
    return std::llround(seconds * kSampleRate);
}

// Frames in one pass of the score from its first tick to its last.
int64_t PassFrames(const Score& score) { return FramesOf(score, score.ticks); }

}  // namespace sounds
