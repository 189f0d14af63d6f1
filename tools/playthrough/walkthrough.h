// The walkthrough the planner follows: what a player does, one command a line, in the order of
// the world. How to get to a target is left to the route search; the walkthrough says only where
// to go and what to press there.
//
//   start                   the title's new game, up to the first field frame
//   go TARGET               walk to a target, as a map source's route lines name it
//                           (top C, bottom C, point C R, box C R, switch S)
//   use                     tap Up (a sign, door, passage, cube, shop or the home)
//   keys KEY[+KEY] N        hold these keys for N frames, then let go for one
//   wait N                  hold nothing for N frames
//   talk                    tap decide while a message window is open
//   yes                     answer the yes/no question just asked with yes
//   buy N                   in a shop: the goods on line N (0 to 3), yes, and the notice
//   leave                   out of the shop (or the home) back to the field
//   map NAME                wait until NAME is the map in play
//   scene NAME              wait until the scene is title, field, status, shop, home, opening
//                           or ending
//   shot KIND               change to the normal, wide, laser, break or magical shot
//   fight COLUMN ROW [COLUMN ROW]...
//                           the boss of this map: stand at the first point (as `go point` has
//                           it), or at a later one from which a level shot meets the boss where
//                           it is now; face it, dodge its bullets, shoot until it falls
//   duel COLUMN ROW [COLUMN ROW]...
//                           as fight, but each dodge is chosen by playing the next frames ahead
//                           in copies of the game (a boss whose fire fills the room)
//   strafe C1 C2 ROW        the boss of this map, on a flat floor: run to and fro between
//                           these columns (head at ROW), shoot whenever running at it and in
//                           reach, jump what it fires; its aimed fire falls behind
//   end                     close the game
#pragma once

#include <string>
#include <vector>

#include "route_lines.h"

constexpr int kMaxFightSpots = 4;

enum class CommandKind { Start, Go, Use, Keys, Wait, Talk, Yes, Buy, Leave, Map, Scene, Shot, Fight, Duel, Strafe, End };

struct Command {
    CommandKind kind = CommandKind::Wait;
    RouteTarget target;    // go
    int keys = 0;          // keys
    int frames = 0;        // keys, wait
    int column = 0;        // fight: the first spot
    int row = 0;
    int spots = 0;         // fight: the spots, the first one included
    int spotColumns[kMaxFightSpots] = {};
    int spotRows[kMaxFightSpots] = {};
    int entry = 0;         // buy; shot: the kind
    int scene = 0;         // scene
    std::string name;      // map
    int line = 0;
    std::string text;      // the line as written, for reports
};

// One line of a harness input file: from `frame` on, `keys` are held.
struct KeyStep {
    long long frame;
    int keys;
};

// Reads an input file the planner wrote, up to (not with) its closing line; false with a
// message in `error`.
bool ParseInputFile(const std::string& text, std::vector<KeyStep>& steps, std::string& error);

// Parses the walkthrough; false with "name:line: message" in `error`.
bool ParseWalkthrough(const std::string& text, const std::string& name, std::vector<Command>& commands,
                      std::string& error);
