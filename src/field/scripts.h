// The text scripts of the event points and the bosses: a sign's message, a boss's epilogue, a
// passage to another place and the return to the surface.
#pragma once

constexpr int kScriptMessage = 0;   // RunMessageScript: the message point under the player
constexpr int kScriptBoss = 1;      // RunMessageScript: the epilogue of a boss
constexpr int kMovePassage = 0;     // RunMoveScript: the passage under the player
constexpr int kMoveToSurface = 1;   // RunMoveScript: back to the surface

void RunMessageScript(int kind, int boss);
void RunMoveScript(int mode);
