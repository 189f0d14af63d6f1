// The platform: window, pictures, text, sound, input, clock, random numbers and files.
//
// The game above this layer knows nothing of SDL or pixman; it calls these operations with
// integer handles and Shift-JIS (code page 932) text, the game's one encoding. Every picture
// lives in premultiplied ARGB, the back buffer is drawn entirely in software and uploaded once
// a frame, so what the game draws is identical on every machine and in headless runs.
#pragma once

#include <cstdint>
#include <cstdio>

// ---- Start, stop and the window ------------------------------------------------------------

// Harness switches. None of them is needed to play; the entry fills them from the command line
// before InitPlatform.
struct PlatformOptions {
    bool headless = false;           // no window, no audio device
    bool fast = false;               // virtual clock: waits return at once after advancing it
    bool vsync = false;              // present in step with the display
    const char* inputScript = nullptr;  // path (UTF-8) of a scripted input file, or null
    const char* audioOut = nullptr;     // path (UTF-8) for raw PCM of what would be heard
    const char* recordPath = nullptr;   // path (UTF-8) the held keys are recorded to at exit, or null
    int64_t frameLimit = 0;          // end after this many presented frames; 0 = no limit
    uint32_t seed = 0;               // seed of Random when seedGiven
    bool seedGiven = false;
};

constexpr int kMaxScreenshots = 64;

// Gives the harness switches; call before InitPlatform. Returns 0, or -1 when the input script
// cannot be read or parsed (a message naming the file and line goes to stderr).
int ConfigurePlatform(const PlatformOptions& options);
// Asks for a PNG of the picture presented as frame `frame`; path is UTF-8. Returns 0 or -1.
int AddScreenshot(int64_t frame, const char* path);
// Called right after the frame limit's last frame has been presented. The handler is expected
// to end the program; if it returns, presenting goes on.
void SetFrameLimitHandler(void (*handler)());
// A program that plays the game itself (the playthrough planner) gives the keys of each frame
// here instead of an input file: called once per frame, after the frame before it was presented,
// with the frame about to be drawn; setting `close` closes the window. Null gives the file back.
using KeySource = int (*)(int64_t frame, bool& close);
void SetKeySource(KeySource source);

int InitPlatform();        // 0, or -1 on failure
int ShutdownPlatform();    // 0
int ProcessMessages();     // 0, or non-zero once the window has been closed

void SetWindowTitle(const char* text);
void SetWindowIcon(int resourceId);
void SetScreenMode(int width, int height, int bitsPerPixel, int refreshRate);
void ChangeWindowMode(int windowed);            // 1 window, 0 desktop full screen
void SetHardwareAcceleration(int enabled);      // 0 = software renderer
void SetLogFile(int enabled);                   // the platform writes no log either way
// From then on a directory may be served by an archive file named after it with this extension
// (data -> data.hng); null or "" turns archives off, as they are before the first call.
void SetArchiveExtension(const char* extension);
// Only directories inside this one (a game path: the game's directory) may be served by
// archives; an archive beside it or above it is never used. Until it is set, none is.
void SetArchiveRoot(const char* directory);
void SetPresentVsync(int enabled);              // 1 = present in step with the display
// 1 (the default): losing the window's focus holds the game, its music and sounds until the
// focus comes back or the window is closed.
void SetPauseWhenUnfocused(int enabled);
// Times the game has been held for a lost focus.
int64_t FocusPauses();
// Where F12 saves pictures (UTF-8; made on the first one). Without it F12 does nothing.
void SetScreenshotDirectory(const char* utf8);

// Directory of the running executable (UTF-8, no trailing separator).
const char* ExecutableDirectory();
// Frames presented so far; frame 1 is the first picture presented.
int64_t PresentedFrames();

// ---- Drawing --------------------------------------------------------------------------------

constexpr int kBackBuffer = -2;
constexpr int kNoHandle = -1;

void SetDrawTarget(int target);                 // kBackBuffer or an offscreen image
int MakeOffscreen(int width, int height, int alphaChannel);
void ClearTarget();                             // the whole target becomes opaque black
void PresentFrame();
// 1: every drawing operation does nothing, so frames cost only the game's own work (a program
// that plays the game ahead in copies of it, where no picture is looked at). 0, the default,
// draws again. The game itself never reads back what it drew.
void SetDrawingSkipped(int skipped);
void CopyTargetToImage(int x1, int y1, int x2, int y2, int image, int useAlpha);

int LoadImage(const char* path, int flags);
int LoadImageSheet(const char* path, int count, int columns, int rows, int cellWidth,
                   int cellHeight, int* handles, int flags);
int DeleteImage(int image);
void DeleteAllImages();
int GetImageSize(int image, int* width, int* height);

void DrawImage(int x, int y, int image, int transparent);
void DrawImageFlipped(int x, int y, int image, int transparent);
void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
void DrawImageRect(int dx, int dy, int sx, int sy, int width, int height, int image,
                   int transparent, int mirrored);
void DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent,
                      int mirrored);
void DrawImageFile(int x, int y, const char* path, int transparent);
void DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int filled);

constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;
void SetBlend(int mode, int amount);
void SetTransparentColour(int r, int g, int b);
uint32_t ColorOf(int r, int g, int b);

// ---- Text -----------------------------------------------------------------------------------

void SetFontName(const char* name, int charset);
void SetFontSize(int size);
void SetFontType(int type);                     // 1 = characters with an edge
void DrawText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour);
int TextWidth(const char* text, int bytes, int flags);

// ---- Sound ----------------------------------------------------------------------------------

constexpr int kSoundLoadWhole = 0;
constexpr int kSoundLoadStream = 3;
constexpr int kPlayToEnd = 0;
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 3;

void SetSoundLoadMode(int mode);
int LoadSound(const char* path, int voices, int flags);
int PlaySound(int sound, int type, int fromTop);
int PlaySoundFile(const char* path, int type);
int StopSound(int sound);
int DeleteSound(int sound);
int IsSoundPlaying(int sound);                  // 1, 0, or -1 for a bad handle
int SetSoundVolume(int volume, int sound);      // volume 0..255

// ---- Input ----------------------------------------------------------------------------------

constexpr int kReadKeyboardAndPad1 = 0x1001;
constexpr int kScanEscape = 1;

int ReadInputState(int devices);
int KeyDown(int scanCode);

// ---- Clock and random numbers -----------------------------------------------------------

constexpr uint32_t kMillisMask = 0x7FFFFFFF;    // the clock is 31 bits wide

int GetMillis();
void WaitMillis(int ms);
int Random(int max);                            // 0..max inclusive
void SeedRandom(uint32_t seed);

// ---- Files ----------------------------------------------------------------------------------
// A file of the system (UTF-8 path) opened for reading in binary, when it is a regular file;
// anything else (missing, a directory, a FIFO, a device) gives null, and opening never waits.
FILE* OpenRegularFile(const char* utf8Path);
// What a path of the system (UTF-8) names; PathExists does not follow a link at the path itself.
bool PathIsDirectory(const char* utf8Path);
bool PathIsRegularFile(const char* utf8Path);
bool PathExists(const char* utf8Path);
// Makes the directory and the ones above it that are missing; true when it is there afterwards.
bool MakeDirectories(const char* utf8Path);
// The directory under which the player's own data belongs on this system (UTF-8, without a
// trailing separator): $XDG_DATA_HOME, or ~/.local/share. False when the system names none.
bool UserDataHome(char* out, int outSize);

int FileOpen(const char* path, int flags);      // handle > 0, or 0 on failure
int FileRead(void* buffer, int64_t size, int handle);   // 0, or -1 when fewer bytes were read
int FileReadLine(char* buffer, int size, int handle);   // bytes stored, or -1 at the end
int FileAtEnd(int handle);
int FileClose(int handle);

// ---- Text conversion at the system boundary ------------------------------------------------

// The longest path the game builds or the platform converts, in bytes with its zero.
constexpr int kMaxPathBytes = 4096;

// Whether the byte starts a two-byte character of code page 932: text is cut, split and
// searched only at the characters this tells apart.
bool IsShiftJisLeadByte(unsigned char byte);

// Code page 932 text as UTF-8 (for reports and names shown outside the game); -1 if it does not fit.
int TextToUtf8(const char* text, char* out, int outSize);
// A UTF-8 name from the system (a directory) as code page 932; -1 when it has no such form.
int TextFromUtf8(const char* text, char* out, int outSize);
// A game path ("...\save\config.ini") as a path of this file system (UTF-8); -1 on failure.
int GamePathToSystem(const char* path, char* out, int outSize);

// ---- For tests and tools --------------------------------------------------------------------

// ARGB of one pixel of an image or of kBackBuffer; 0 for a bad handle or position.
uint32_t ReadPixel(int image, int x, int y);
// Sets the 31-bit clock (virtual clock only).
void SetVirtualClock(uint32_t ms);
// Writes an image (or kBackBuffer) as PNG; path is UTF-8. 0 or -1.
int SaveImagePng(int image, const char* path);
// Closes every archive no open file reads from; returns how many stay open.
int CloseUnusedArchives();
// Live image and sound handles (for leak checks).
int LiveImageCount();
int LiveSoundCount();
