// The `route` lines of a map source: where the player comes into the map, what it must be able
// to reach from there and what must stay out of reach until a switch or a boss opens it. mapc
// skips these lines; the route finder reads only them.
//
//   route entry NAME top COLUMN | bottom COLUMN | cell COLUMN ROW
//   route goal  NAME TARGET [after switch N... | after boss F]
//   route never NAME TARGET [after ...]
//   TARGET: top COLUMN | bottom COLUMN | point COLUMN ROW | box COLUMN ROW | switch SLOT
#pragma once

#include <string>
#include <vector>

enum class EntryKind { Top, Bottom, Cell };
enum class TargetKind { Top, Bottom, Point, Box, Switch };

struct RouteEntry {
    std::string name;
    EntryKind kind = EntryKind::Cell;
    int column = 0;
    int row = 0;
    int line = 0;
};

// The map edits made before a search: switches used, or a boss defeated (-1 none).
struct RouteEdits {
    std::vector<int> switches;
    int boss = -1;
    bool operator==(const RouteEdits&) const = default;
};

struct RouteTarget {
    TargetKind kind = TargetKind::Top;
    int column = 0;
    int row = 0;
    int slot = 0;
};

struct RouteCheck {
    bool never = false;   // must stay out of reach
    std::string entry;
    RouteTarget target;
    RouteEdits edits;
    int line = 0;
};

struct RouteLines {
    std::vector<RouteEntry> entries;
    std::vector<RouteCheck> checks;
};

// Reads every `route` line of the map source at `path`; the rest of the file is mapc's. False
// with "path:line: message" in `error` for a line that does not parse, an entry named twice or
// a goal from an entry never declared.
bool ReadRouteLines(const std::string& path, RouteLines& lines, std::string& error);
// Parses the route lines of a source's text (the same rules; `name` stands for the file).
bool ParseRouteLines(const std::string& text, const std::string& name, RouteLines& lines, std::string& error);
// One target as a route line writes it ("point 7 6"); false with a message in `error`.
bool ParseRouteTarget(const std::string& text, RouteTarget& target, std::string& error);
// "top 12", "point 7 6 after switch 0": a target as its line gives it, for reports.
std::string DescribeCheck(const RouteCheck& check);
