// The player the planner puts at the keys: it follows the walkthrough one command at a time,
// looking at the game as it stands after each frame and answering with the next frame's keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "walkthrough.h"

// The bot plays `commands` from the first; with `prefix`, it first presses the keys of an
// earlier run (a file it wrote) and then goes on from command `resumeAt`.
void StartBot(const std::vector<Command>& commands, const std::vector<KeyStep>& prefix, size_t resumeAt);
// The platform's key source while the bot plays.
int BotKeys(int64_t frame, bool& close);
// True when every command was done; otherwise BotFailure says where it stopped and why.
bool BotSucceeded();
std::string BotFailure();
// Route searches made and frames played, for the report.
int BotSearches();
