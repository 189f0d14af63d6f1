/*
 * Parses the `route` lines of a map source into entries and checks, ignoring every other line.
 * Each line is split into words, with everything from a `#` onward dropped, and dispatched on its
 * second word to the entry reader or the goal/never reader. Numbers must be whole words within
 * fixed ranges. Parsing stops at the first bad line with an error of the form "name:line:
 * message". Only after every line is read are goal and never lines matched to declared entries, so
 * a check may come before its entry in the file.
 */
#include "route_lines.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// A map source is small text; anything far larger is not one.
constexpr std::streamsize kMaxSourceBytes = 4 * 1024 * 1024;
constexpr int kMaxColumn = 999;
constexpr int kMaxRow = 14;
constexpr int kMaxSwitchSlot = 3;
constexpr int kMaxBossFlag = 31;
// Entries may lie just outside the grid (a fall starts above row 0).
constexpr int kMinColumn = 0;

// When the line has no `#`, find returns npos and substr keeps the whole line; words are split on
// any whitespace.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole word must be a decimal number: from_chars must consume it to the end, so "7x" or ""
// fails; the range is inclusive at both ends.
bool Number(const std::string& word, int low, int high, int& value) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && p == end && value >= low && value <= high;
}

// Reads the fields a kind needs from words[at...]; `at` moves past them.
bool ReadTarget(const std::vector<std::string>& w, size_t& at, RouteTarget& t, std::string& error) {
    if (at >= w.size()) {
        error = "missing target (top, bottom, point, box or switch)";
        return false;
    }
    const std::string& kind = w[at++];
    // top, bottom and switch take one number; point and box take a column and a row.
    int fields = 1;
    if (kind == "top") {
        t.kind = TargetKind::Top;
    } else if (kind == "bottom") {
        t.kind = TargetKind::Bottom;
    } else if (kind == "point" || kind == "box") {
        t.kind = kind == "point" ? TargetKind::Point : TargetKind::Box;
        fields = 2;
    } else if (kind == "switch") {
        t.kind = TargetKind::Switch;
    } else {
        error = "unknown target '" + kind + "'";
        return false;
    }
    // For example "point 7" has only one word after the kind, so at + 2 exceeds the size and the
    // line fails before any number is read.
    if (at + fields > w.size()) {
        error = "target '" + kind + "' needs " + std::to_string(fields) + " number(s)";
        return false;
    }
    bool ok = true;
    if (t.kind == TargetKind::Switch) {
        ok = Number(w[at], 0, kMaxSwitchSlot, t.slot);
    } else {
        ok = Number(w[at], kMinColumn, kMaxColumn, t.column);
        if (fields == 2) ok = ok && Number(w[at + 1], 0, kMaxRow, t.row);
    }
    if (!ok) error = "bad number in target '" + kind + "'";
    // at is advanced even when a number fails, though the false return ends parsing anyway.
    at += fields;
    return ok;
}

// No words left means no edits. Otherwise it needs "after", then "switch" or "boss", then at least
// one number: at + 2 >= size rejects a bare "after switch". Switch numbers are kept in order, and
// repeats are kept as given.
bool ReadEdits(const std::vector<std::string>& w, size_t at, RouteEdits& edits, std::string& error) {
    if (at == w.size()) return true;
    if (w[at] != "after" || at + 2 >= w.size() || (w[at + 1] != "switch" && w[at + 1] != "boss")) {
        error = "expected `after switch N...` or `after boss F` after the target";
        return false;
    }
    const bool boss = w[at + 1] == "boss";
    for (size_t i = at + 2; i < w.size(); ++i) {
        int value = 0;
        if (!Number(w[i], 0, boss ? kMaxBossFlag : kMaxSwitchSlot, value)) {
            error = "bad " + w[at + 1] + " number '" + w[i] + "'";
            return false;
        }
        if (boss) {
            // Only the first number after "boss" is accepted; a second one fails even when it is
            // in range.
            if (i != at + 2) {
                error = "one boss flag only";
                return false;
            }
            edits.boss = value;
        } else {
            edits.switches.push_back(value);
        }
    }
    return true;
}

// w[2] exists because ReadLine has already required three words. The duplicate-name test comes
// first, so a repeated name is reported even when the rest of the line is bad.
bool ReadEntry(const std::vector<std::string>& w, int line, RouteLines& lines, std::string& error) {
    RouteEntry e;
    e.name = w[2];
    e.line = line;
    for (const RouteEntry& old : lines.entries) {
        if (old.name == e.name) {
            error = "entry '" + e.name + "' declared twice";
            return false;
        }
    }
    if (w.size() < 4) {
        error = "entry needs top COLUMN, bottom COLUMN or cell COLUMN ROW";
        return false;
    }
    const std::string& kind = w[3];
    size_t fields = kind == "cell" ? 2 : 1;
    if (kind == "top") e.kind = EntryKind::Top;
    else if (kind == "bottom") e.kind = EntryKind::Bottom;
    else if (kind == "cell") e.kind = EntryKind::Cell;
    else {
        error = "unknown entry kind '" + kind + "'";
        return false;
    }
    // The size test comes first and is exact, so w[4] and w[5] are read only when present, and any
    // extra word fails the line.
    if (w.size() != 4 + fields || !Number(w[4], kMinColumn, kMaxColumn, e.column) ||
        (fields == 2 && !Number(w[5], 0, kMaxRow, e.row))) {
        error = "entry '" + kind + "' needs " + std::to_string(fields) + " number(s) in range";
        return false;
    }
    lines.entries.push_back(e);
    return true;
}

bool ReadCheck(const std::vector<std::string>& w, int line, RouteLines& lines, std::string& error) {
    RouteCheck c;
    // Only "goal" and "never" reach here, so anything that is not "never" is a goal.
    c.never = w[1] == "never";
    c.entry = w[2];
    c.line = line;
    size_t at = 3;
    if (!ReadTarget(w, at, c.target, error)) return false;
    if (!ReadEdits(w, at, c.edits, error)) return false;
    lines.checks.push_back(c);
    return true;
}

bool ReadLine(const std::vector<std::string>& w, int line, RouteLines& lines, std::string& error) {
    if (w.size() < 3) {
        error = "route line needs a kind (entry, goal, never) and an entry name";
        return false;
    }
    if (w[1] == "entry") return ReadEntry(w, line, lines, error);
    if (w[1] == "goal" || w[1] == "never") return ReadCheck(w, line, lines, error);
    error = "unknown route line kind '" + w[1] + "'";
    return false;
}

bool EntryDeclared(const RouteLines& lines, const std::string& name) {
    for (const RouteEntry& e : lines.entries) {
        if (e.name == name) return true;
    }
    return false;
}

}  // namespace

// Line numbers start at 1 and count every line, blank or not, so they match the file. Entries and
// checks are appended to `lines`, and nothing is cleared beforehand.
bool ParseRouteLines(const std::string& text, const std::string& name, RouteLines& lines, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0] != "route") continue;
        std::string message;
        if (!ReadLine(w, number, lines, message)) {
            error = name + ":" + std::to_string(number) + ": " + message;
            return false;
        }
    }
    // A check naming an undeclared entry is reported at the check's own line, and the first such
    // check in order is the one reported.
    for (const RouteCheck& c : lines.checks) {
        if (EntryDeclared(lines, c.entry)) continue;
        error = name + ":" + std::to_string(c.line) + ": no entry named '" + c.entry + "'";
        return false;
    }
    return true;
}

bool ReadRouteLines(const std::string& path, RouteLines& lines, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    // The buffer holds one byte more than the limit. A file of exactly kMaxSourceBytes reads fully
    // and passes, while any larger file fills the extra byte and is refused.
    std::string text(static_cast<size_t>(kMaxSourceBytes) + 1, '\0');
    file.read(text.data(), kMaxSourceBytes + 1);
    const std::streamsize got = file.gcount();
    if (got > kMaxSourceBytes) {
        error = path + ": too large for a map source";
        return false;
    }
    // Shrinks the buffer to what was actually read, dropping the unused zero bytes.
    text.resize(static_cast<size_t>(got));
    return ParseRouteLines(text, path, lines, error);
}

bool ParseRouteTarget(const std::string& text, RouteTarget& target, std::string& error) {
    const std::vector<std::string> w = Words(text);
    size_t at = 0;
    if (!ReadTarget(w, at, target, error)) return false;
    // Any word left after the target fails, so an "after ..." edit is not accepted here.
    if (at == w.size()) return true;
    error = "unexpected '" + w[at] + "' after the target";
    return false;
}

// Only the target and edits are written, as in "box 7 6 after boss 2"; the never flag and the
// entry name are not.
std::string DescribeCheck(const RouteCheck& c) {
    std::string s;
    const RouteTarget& t = c.target;
    switch (t.kind) {
    case TargetKind::Top: s = "top " + std::to_string(t.column); break;
    case TargetKind::Bottom: s = "bottom " + std::to_string(t.column); break;
    case TargetKind::Point: s = "point " + std::to_string(t.column) + " " + std::to_string(t.row); break;
    case TargetKind::Box: s = "box " + std::to_string(t.column) + " " + std::to_string(t.row); break;
    case TargetKind::Switch: s = "switch " + std::to_string(t.slot); break;
    }
    if (!c.edits.switches.empty()) {
        s += " after switch";
        for (int slot : c.edits.switches) s += " " + std::to_string(slot);
    }
    if (c.edits.boss >= 0) s += " after boss " + std::to_string(c.edits.boss);
    return s;
}
