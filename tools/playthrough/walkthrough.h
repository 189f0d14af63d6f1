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
//   map NAME                wait until NAME is the map in play
//   scene NAME              wait until the scene is title, field, status, shop, home, opening
//                           or ending
//   fight COLUMN            the boss of this map: stand in COLUMN, face it, shoot until it falls
//   end                     close the game
#pragma once

#include <string>
#include <vector>

#include "route_lines.h"

enum class CommandKind { Start, Go, Use, Keys, Wait, Talk, Map, Scene, Fight, End };

struct Command {
    CommandKind kind = CommandKind::Wait;
    RouteTarget target;    // go
    int keys = 0;          // keys
    int frames = 0;        // keys, wait
    int column = 0;        // fight
    int scene = 0;         // scene
    std::string name;      // map
    int line = 0;
    std::string text;      // the line as written, for reports
};

// Parses the walkthrough; false with "name:line: message" in `error`.
bool ParseWalkthrough(const std::string& text, const std::string& name, std::vector<Command>& commands,
                      std::string& error);
