// route: finds, on the game's own player update, a way from each entry a map source declares to
// each of its targets, and prints the input that gets there in the harness's input format.
//
//   route [--game DIR] [--check] [--debug-start] [--lead N] [--write DIR] [--jump N] [--speed N]
//         [--max-states N] SOURCE|DIR...
//
// SOURCE is a map source (content/maps/NAME.txt) with `route` lines; a DIR stands for every
// .txt in it. The compiled map is read from DIR/map/NAME.map of the game directory (--game,
// build/game by default). --check prints only the findings and fails (exit 1) when a goal is
// out of reach, a `never` target is reached, or a map declares no route lines. --debug-start
// places `cell` entries as debug.ini does (x = 32 column) instead of as a move script; --lead
// is the presented frame on which the field's first frame runs in a harness replay; --write
// writes each route found as DIR/NAME-LINE.txt, ready for --input. The player has a new game's
// levels (Jump LV 1, Speed LV 1) unless --jump or --speed say otherwise.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "lift_timeline.h"
#include "route_damage.h"
#include "route_lines.h"
#include "route_map.h"
#include "route_search.h"

namespace {

namespace fs = std::filesystem;

// Lifts are recorded until they repeat, or for this long (ten minutes of play).
constexpr int kTimelineFrames = 36000;
constexpr int kDefaultLead = 1;

struct Options {
    std::string gameDir = "build/game";
    bool check = false;
    bool debugStart = false;
    bool stats = false;
    int lead = kDefaultLead;
    std::string writeDir;
    int maxStates = SearchOptions{}.maxStates;
    int jumpLevel = -1;       // -1: a new game's
    int speedLevel = -1;
    std::vector<std::string> sources;
};

struct Totals {
    int maps = 0;
    int checks = 0;
    int failed = 0;
    int longest = -1;
    std::string longestWhat;
};

// The harness's key names, in the order it writes them itself.
struct KeyName {
    int bit;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {kKeyUp, "Up"}, {kKeyDown, "Down"}, {kKeyLeft, "Left"}, {kKeyRight, "Right"}, {kKeyJump, "Z"},
};

std::string KeysText(int keys) {
    std::string s;
    for (const KeyName& k : kKeyNames) {
        if (!(keys & k.bit)) continue;
        if (!s.empty()) s += '+';
        s += k.name;
    }
    return s.empty() ? "-" : s;
}

// The route as an input script: each line holds its keys from its frame on. At an event point
// the script then presses up, which is what the point needs.
std::string ScriptText(const std::vector<RouteStep>& steps, const RouteTarget& target, int lead) {
    std::string text;
    int frame = lead;
    for (const RouteStep& s : steps) {
        text += std::to_string(frame) + " " + KeysText(s.keys) + "\n";
        frame += s.frames;
    }
    if (target.kind == TargetKind::Point) {
        text += std::to_string(frame) + " Up\n";
        ++frame;
    }
    if (steps.empty() || steps.back().keys != 0 || target.kind == TargetKind::Point) {
        text += std::to_string(frame) + " -\n";
    }
    return text;
}

std::string MapName(const std::string& source) { return fs::path(source).stem().string(); }

const RouteEntry* FindEntry(const RouteLines& lines, const std::string& name) {
    for (const RouteEntry& e : lines.entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

void WriteScript(const Options& o, const std::string& map, int line, const std::string& text) {
    if (o.writeDir.empty()) return;
    const fs::path path = fs::path(o.writeDir) / (map + "-" + std::to_string(line) + ".txt");
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct MapReport {
    int failed = 0;
    int longest = -1;
    std::string longestWhat;
};

void Fail(MapReport& report, const std::string& source, const RouteCheck& c, const std::string& message) {
    std::printf("FAIL %s:%d: %s %s from %s: %s\n", source.c_str(), c.line, c.never ? "never" : "goal",
                DescribeCheck(c).c_str(), c.entry.c_str(), message.c_str());
    ++report.failed;
}

void Report(const Options& o, const std::string& source, const RouteCheck& c, const RouteEntry& entry,
            const SearchTarget& target, const TargetResult& r, const LiftTimeline& timeline,
            MapReport& report) {
    const std::string map = MapName(source);
    const std::string what = std::string(c.never ? "never " : "goal ") + DescribeCheck(c) + " from " + c.entry;
    const std::string nearest =
        "nearest cell (" + std::to_string(r.nearestColumn) + ", " + std::to_string(r.nearestRow) + ")";
    if (!r.reached) {
        const std::string cut = r.cut ? " (search cut at " + std::to_string(r.states) + " states)"
                                      : " (all " + std::to_string(r.states) + " states searched)";
        if (!c.never) {
            Fail(report, source, c, "unreachable, " + nearest + cut);
            return;
        }
        std::printf("  %s %s: out of reach, %s%s\n", map.c_str(), what.c_str(), nearest.c_str(), cut.c_str());
        return;
    }
    const RouteDamage d = EstimateDamage(entry, r.steps, target, timeline, o.debugStart);
    const std::string script = ScriptText(r.steps, c.target, o.lead);
    if (c.never) {
        Fail(report, source, c, "reachable in " + std::to_string(r.frames) + " frames; the way in:\n" + script);
        return;
    }
    if (!d.reached) {
        Fail(report, source, c, "the route found does not reach the target when played again");
        return;
    }
    std::printf("  %s %s: %d frames, damage ~%d (spikes %d, enemies %d from %d placed near the way)\n", map.c_str(),
                what.c_str(), r.frames, d.spikes + d.enemies, d.spikes, d.enemies, d.enemiesNear);
    if (!o.check) std::printf("%s", script.c_str());
    WriteScript(o, map, c.line, script);
    if (r.frames > report.longest) {
        report.longest = r.frames;
        report.longestWhat = map + " " + what;
    }
}

// One search per entry and set of edits covers all the targets that share them.
void RunGroup(const Options& o, const std::string& source, const RouteLines& lines, const RouteCheck& first,
              std::vector<bool>& done, MapReport& report) {
    std::vector<const RouteCheck*> group;
    for (size_t i = 0; i < lines.checks.size(); ++i) {
        const RouteCheck& c = lines.checks[i];
        if (done[i] || c.entry != first.entry || !(c.edits == first.edits)) continue;
        done[i] = true;
        group.push_back(&c);
    }
    std::string error;
    if (!PrepareMap(o.gameDir, MapName(source), first.edits, error)) {
        for (const RouteCheck* c : group) Fail(report, source, *c, error);
        return;
    }
    if (o.jumpLevel >= 0) progress.jumpLevel = o.jumpLevel;
    if (o.speedLevel >= 0) progress.speedLevel = o.speedLevel;
    const RouteEntry& entry = *FindEntry(lines, first.entry);
    std::vector<SearchTarget> targets;
    std::vector<const RouteCheck*> searched;
    SearchOptions options;
    options.maxStates = o.maxStates;
    options.debugStart = o.debugStart;
    for (const RouteCheck* c : group) {
        SearchTarget t{};
        if (!ResolveTarget(c->target, t, error)) {
            Fail(report, source, *c, error);
            continue;
        }
        targets.push_back(t);
        searched.push_back(c);
    }
    LiftTimeline timeline;
    timeline.Record(kTimelineFrames);
    const std::vector<TargetResult> results = SearchRoutes(entry, targets, timeline, options);
    if (o.stats && !results.empty()) {
        std::printf("  %s search from %s: %d states, %lld frames played\n", MapName(source).c_str(), entry.name.c_str(),
                    results[0].states, results[0].simulatedFrames);
    }
    for (size_t i = 0; i < searched.size(); ++i) {
        Report(o, source, *searched[i], entry, targets[i], results[i], timeline, report);
    }
}

void RunSource(const Options& o, const std::string& source, Totals& totals) {
    RouteLines lines;
    std::string error;
    ++totals.maps;
    if (!ReadRouteLines(source, lines, error)) {
        std::printf("FAIL %s\n", error.c_str());
        ++totals.failed;
        return;
    }
    if (lines.checks.empty()) {
        std::printf("FAIL %s: declares no route goals (every map says what must be reachable)\n", source.c_str());
        ++totals.failed;
        return;
    }
    MapReport report;
    std::vector<bool> done(lines.checks.size(), false);
    for (size_t i = 0; i < lines.checks.size(); ++i) {
        if (!done[i]) RunGroup(o, source, lines, lines.checks[i], done, report);
    }
    totals.checks += static_cast<int>(lines.checks.size());
    totals.failed += report.failed;
    std::printf("%s: %zu checks, %d failed; longest route %d frames%s%s\n", MapName(source).c_str(), lines.checks.size(),
                report.failed, std::max(report.longest, 0), report.longestWhat.empty() ? "" : ": ",
                report.longestWhat.c_str());
    if (report.longest > totals.longest) {
        totals.longest = report.longest;
        totals.longestWhat = report.longestWhat;
    }
}

bool ParseInt(const char* text, int& value) {
    const char* end = text + std::char_traits<char>::length(text);
    auto [p, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && p == end && value >= 0;
}

void AddSources(const std::string& arg, std::vector<std::string>& sources) {
    std::error_code ec;
    if (!fs::is_directory(arg, ec)) {
        sources.push_back(arg);
        return;
    }
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(arg, ec)) {
        if (e.path().extension() == ".txt") found.push_back(e.path().string());
    }
    std::sort(found.begin(), found.end());
    sources.insert(sources.end(), found.begin(), found.end());
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--check") o.check = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--debug-start") o.debugStart = true;
        else if (a == "--game" && hasValue) o.gameDir = argv[++i];
        else if (a == "--write" && hasValue) o.writeDir = argv[++i];
        else if (a == "--lead" && hasValue) {
            if (!ParseInt(argv[++i], o.lead) || o.lead < 1) return false;
        } else if (a == "--jump" && hasValue) {
            if (!ParseInt(argv[++i], o.jumpLevel)) return false;
        } else if (a == "--speed" && hasValue) {
            if (!ParseInt(argv[++i], o.speedLevel)) return false;
        } else if (a == "--max-states" && hasValue) {
            if (!ParseInt(argv[++i], o.maxStates) || o.maxStates < 1) return false;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            AddSources(a, o.sources);
        }
    }
    return !o.sources.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: route [--game DIR] [--check] [--debug-start] [--lead N] [--write DIR] [--jump N] [--speed N] "
                     "[--max-states N] "
                     "SOURCE.txt|DIR...\n");
        return 2;
    }
    if (!StartRoutePlatform()) {
        std::fprintf(stderr, "route: the platform did not start\n");
        return 2;
    }
    Totals totals;
    for (const std::string& source : o.sources) RunSource(o, source, totals);
    StopRoutePlatform();
    std::printf("route: %d maps, %d checks, %d failed; longest route %d frames%s%s\n", totals.maps, totals.checks,
                totals.failed, std::max(totals.longest, 0), totals.longestWhat.empty() ? "" : ": ",
                totals.longestWhat.c_str());
    return totals.failed == 0 ? 0 : 1;
}
