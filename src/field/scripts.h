// The text scripts of the event points and the bosses: a sign's message, a boss's epilogue, a
// passage to another place and the return to the surface.
#pragma once

constexpr int kScriptMessage = 0;   // RunMessageScript: the message point under the player
constexpr int kScriptBoss = 1;      // RunMessageScript: the epilogue of a boss
constexpr int kMovePassage = 0;     // RunMoveScript: the passage under the player
constexpr int kMoveToSurface = 1;   // RunMoveScript: back to the surface

// "...\text\[MSG] Main_05-044-11.txt": the script of kind `kind` ("MSG", "MOVE", "SHOP") for the
// event point under the player, named by its map, column and row. 0 when it does not fit `size`.
int PointScriptPath(const char* kind, char* out, int size);

// A line of a script: 255 bytes and the zero.
constexpr int kScriptLineBytes = 256;

// Reads up to `most` lines (at most a window's six) of the script at `path`, each cut to 255
// bytes between characters; the count, or -1 when there is no such file. ScriptLine(i) gives
// them until the next read.
int ReadScriptLines(const char* path, int most);
const char* ScriptLine(int index);
// Where the passage script just read leads: the map's name ("-" for this map) and the cell,
// brought within reach of any map. 0 when the name may not be followed out of the map directory.
int PassageDestination(const char*& map, int& column, int& row);

void RunMessageScript(int kind, int boss);
void RunMoveScript(int mode);

// The frame drawn so far fades to white with the HUD over it (a passage, the return to the
// surface, the home's way to the tutorial). The caller captures the picture it fades in from.
void FadeToWhite();
