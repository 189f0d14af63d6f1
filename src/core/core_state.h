// The shared state of the core: everything here is global, one instance each, and lives for the
// whole run. It is grouped by how long a value lasts, from the settings read once at start-up to
// the input rebuilt every frame. The other layers keep headers of the same kind:
// world/world_state.h (the map and area in play) and field/field_state.h (the player and the
// field's objects). Functions live in the headers of their own files.
#pragma once

#include "core/game_string.h"

// ---- Settings: read at start-up from \save\config.ini, changed by the configuration screen ----

// Button index (0..9) of each action; a button index b is bit 4 + b of the input word.
struct KeyAssign {
    int decide;
    int cancel;
    int jump;
    int shot;
    int shotChange;
    int shield;
    int upHold;
    int downHold;
    int menu;
};

struct GameSettings {
    int windowed;       // 1 window, 0 full screen (takes effect at the next start)
    int bgmVolume;      // music and effect volume, 0..100
    KeyAssign keyAssign;
    int noAccelerator;  // 1 = draw without the accelerator (next start)
    int vsync;          // ours: 1 = present in step with the display (next start)
    int pauseUnfocused; // ours: 1 = the game waits while its window has lost the focus
};

constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 100;

extern GameSettings gameSettings;

// The directory that holds data, sound, map, text and save, without a trailing separator.
// Every file the game opens is this followed by a relative path starting with a backslash.
extern GameString baseDirectory;

// The directory that holds config.ini and the save slots, without a trailing separator: the
// base's "\save" in a build tree or an unpacked copy, the player's own data directory when the
// game is installed (game/game_directories.cpp decides at start-up). Left empty, it is the
// base's "\save" (see SaveDirectory in core/settings.h).
extern GameString saveDirectory;

// ---- Shared pictures (640 x 480), made at start-up and remade by the cross-fades ------------

constexpr int kScreenWidth = 640;    // the logical screen every picture is drawn for
constexpr int kScreenHeight = 480;

extern int frameCapture;        // the splash at first; then the picture a cross-fade ends on
extern int backdropCopy;        // the picture a cross-fade starts from; a copy of the screen below
extern int windowBackdrop;      // the screen under a message window or a prompt
extern int screenPicture;       // the composed picture of the shop, home and status screens

// ---- The resource catalogue: loaded once at start-up, kept for the whole run ----------------
// Each handle (or handle array) is named after its file; resources.cpp lists the files.

extern int patPlayer[19];
extern int patPlayerShot1a[19];
extern int patPlayerShot1b[19];
extern int patPlayerShot2a[19];
extern int patPlayerShot2b[19];
extern int patPlayerShot3a[19];
extern int patPlayerShot3b[19];
extern int patBullet01[30];
extern int patBullet02[48];
extern int patShield[3];
extern int chipItembox[4];
extern int chipCube[12];
extern int patItem[42];
extern int stBullet[5];
extern int stLifeBar[6];
extern int stMagicBar[5];
extern int stEnemyBar[6];
extern int stLevelBar[2];
extern int stItem[2];
extern int stItemicon[36];
extern int stFieldIcon[6];
extern int stFont[11];
extern int stCursor1;
extern int stCursor2;
extern int efShot1[8];
extern int efShot2[8];
extern int efShot3[8];
extern int efShot4[8];
extern int efShot5[8];
extern int efBulletChange[16];
extern int efShield[24];
extern int stStar[6];
extern int efHit01[8];
extern int efHit02[16];
extern int efHit03[12];
extern int efBom01[24];
extern int enemyNeedleTrap;     // drawn with the enemies

constexpr int kSoundEffectCount = 27;

extern int seOk;
extern int seCansel;
extern int seSelect;
extern int seShot01;
extern int seShot02;
extern int seShot03;
extern int seShot04;
extern int seShot05;
extern int seChange;
extern int seShield;
extern int seJump01;
extern int seJump02;
extern int seNodamage;
extern int seHit01;
extern int seHit02;
extern int seEnemyShot01;
extern int seBoxopen01;
extern int seBoxopen02;
extern int seItemget01;
extern int seItemget02;
extern int seFieldicon;
extern int seWarp;
extern int seRecovery;
extern int seShoping;
extern int seWindowopen;
extern int seWindowclose;
extern int seBom01;

// ---- Progress: everything that outlives a map; reset for every game, saved at home ----------

constexpr int kShotKinds = 5;
constexpr int kEventItemCount = 11;
constexpr int kMapIndexCount = 1001;          // map indexes 0..1000; 0 belongs to no real map
constexpr int kBoxesPerMap = 10;
constexpr int kSwitchesPerMap = 4;
constexpr int kSwitchMapCount = 1000;         // switch flags exist for map indexes 1..1000
constexpr int kShopStockCount = 100;
constexpr int kBossCount = 32;
constexpr int kMaxCoins = 9999;
constexpr int kMaxKeys = 99;

// Event item indexes.
constexpr int kItemLifePotion = 0;
constexpr int kItemReturnCrystal = 1;
constexpr int kItemFireRuby = 2;
constexpr int kItemAquaSapphire = 3;
constexpr int kItemWindEmerald = 4;
constexpr int kItemEarthDiamond = 5;
constexpr int kItemGoldCard = 6;
constexpr int kItemShotPower = 7;
constexpr int kItemShotRange = 8;
constexpr int kItemShotSpeed = 9;
constexpr int kItemDestroyPower = 10;

struct ProgressRecord {
    int lifePoints;              // current LP; 0 = the player is down
    int maxLifePoints;
    int lifeTrail;               // the HUD's delayed LP that follows lifePoints down
    int lifeTrailHold;           // frames before lifeTrail starts to follow
    double magicPoints;          // current MP
    int maxMagicPoints;
    int speedLevel;
    int jumpLevel;
    int magicRecoveryLevel;
    int defenseLevel;
    int shieldLevel;             // 0 = no shield yet
    int shotLevels[kShotKinds];  // Normal, Wide, Laser, Break, Magical; 0 = not learnt
    int coins;                   // 0..9999
    int keys;                    // 0..99
    int eventItems[kEventItemCount];
    int openedBoxes[kMapIndexCount * kBoxesPerMap];      // map index x 10 + box
    int switchFlags[kSwitchMapCount * kSwitchesPerMap];  // (map index - 1) x 4 + slot
    int shopBought[kShopStockCount];
    int bossDefeated[kBossCount];
    int saveSlot;                // 1..3; 0 none; -1 started from debug.ini
};

extern ProgressRecord progress;

// ---- Music: one streamed track at a time, changed by the screens and the map loads ----------

extern int musicHandle;          // the track now loaded; -1 when none
extern GameString areaMusic;     // file name (under \sound\) of the current area's track

// ---- Scene loop: changed by the scenes' handlers, read by the loop each pass ----------------

constexpr int kSceneTitle = 0;
constexpr int kSceneField = 1;
constexpr int kSceneStatus = 2;
constexpr int kSceneShop = 3;
constexpr int kSceneHome = 4;
constexpr int kSceneOpening = 5;
constexpr int kSceneEnding = 6;
constexpr int kSceneCount = 7;

extern int scene;               // current scene, set through ChangeScene; values outside 0..6 draw nothing
extern int transitionRequest;   // 0 none; k > 0 = cross-fade of kind k - 1 (RequestFadeIn)
extern int deferTransition;     // 1 = this pass's picture is not yet the one to fade to
extern int quitRequested;       // 1 = the loop ends before the next frame
extern int lastFrameTick;       // GetMillis when the current frame started

// ---- Input: rebuilt every frame by ReadInput -------------------------------------------------

constexpr int kInputDown = 0x1;
constexpr int kInputLeft = 0x2;
constexpr int kInputRight = 0x4;
constexpr int kInputUp = 0x8;
constexpr int kButtonBitBase = 4;
constexpr int kButtonCount = 10;

struct Actions {
    int decide;        // edge: 1 only on the first frame of a press
    int cancel;        // edge
    int jump;          // level: 1 while held
    int shot;
    int shotChange;
    int shield;
    int upHold;
    int downHold;
    int menu;
};

extern int inputWord;           // bit 0 down, 1 left, 2 right, 3 up, 4 + b button index b
extern Actions action;
extern int decideHeld;          // decide was down in the previous reading
extern int cancelHeld;          // cancel was down in the previous reading

// ---- Hooks: installed by the game at start-up, before the first frame -----------------------
// The core cannot name the screens above it; where it must reach one, it calls through here.

// The table of scenes (game/scene_table.cpp): the handler that updates and draws one frame of
// each scene, indexed by scene number; null for a scene that draws nothing.
using SceneHandler = void (*)();
extern SceneHandler sceneHandlers[kSceneCount];

// Escape outside the title: fade out and show the title (the title screen's EnterTitle).
extern void (*returnToTitle)();

// Allocation of string buffers goes through these, so that tests can make memory run out or
// count allocations. calloc-like (zeroed) and realloc-like; both return null on failure.
extern void* (*gameStringAlloc)(size_t size);
extern void* (*gameStringRealloc)(void* buffer, size_t size);
