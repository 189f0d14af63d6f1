// Looking ahead by playing: the game is forked, and each copy plays the next frames with one
// plan of keys and says how it went. The copies play the real game (the boss's aim, its random
// volleys, the bullets' flight), so what a plan is told is what would happen; the bot then
// presses the keys of the plan that went best, and looks again a few frames later.
#pragma once

#include <cstdint>
#include <vector>

// How a plan went after its frames.
struct Outlook {
    int lifeLost = 0;      // every hit summed (a drink in between does not hide one)
    int gameOver = 0;
    int bossHitPoints = 0; // the boss's, at the end (0 when it fell)
    int x = 0, y = 0;      // the player's place at the end
};

// The hit points of the bosses in play, summed.
int BossHitPoints();

// The keys of step `step` (0 = this frame) of plan `plan`, asked of the bot in each copy.
using PlanKeysFn = int (*)(int plan, int step);

// Plays plans 0..plans-1 for `horizon` frames each, one copy of the game apiece, from `frame` (the
// frame being decided) on. False when the system refused a copy or a copy failed to report. In a
// copy it returns at once, and the caller asks ForesightKeys for the frame's keys.
bool Foresee(int64_t frame, int plans, int horizon, PlanKeysFn keys, std::vector<Outlook>& outlooks);

// True in a copy of the game (which must not copy itself again, nor search).
bool InForesight();

// In a copy: this frame's keys from its plan, and, after the last frame, its report and its end.
// False in the game itself (the bot decides as usual).
bool ForesightKeys(int64_t frame, int& keys);
