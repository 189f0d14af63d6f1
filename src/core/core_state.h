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

// How many cells each sheet holds: its handles' array and its catalogue entry use the one count.
constexpr int kPatPlayerCells = 19;
constexpr int kPatPlayerShot1aCells = 19;
constexpr int kPatPlayerShot1bCells = 19;
constexpr int kPatPlayerShot2aCells = 19;
constexpr int kPatPlayerShot2bCells = 19;
constexpr int kPatPlayerShot3aCells = 19;
constexpr int kPatPlayerShot3bCells = 19;
constexpr int kPatBullet01Cells = 30;
constexpr int kPatBullet02Cells = 48;
constexpr int kPatShieldCells = 3;
constexpr int kChipItemboxCells = 4;
constexpr int kChipCubeCells = 12;
constexpr int kPatItemCells = 42;
constexpr int kStBulletCells = 5;
constexpr int kStLifeBarCells = 6;
constexpr int kStMagicBarCells = 5;
constexpr int kStEnemyBarCells = 6;
constexpr int kStLevelBarCells = 2;
constexpr int kStItemCells = 2;
constexpr int kStItemiconCells = 36;
constexpr int kStFieldIconCells = 6;
constexpr int kStFontCells = 11;
constexpr int kEfShot1Cells = 8;
constexpr int kEfShot2Cells = 8;
constexpr int kEfShot3Cells = 8;
constexpr int kEfShot4Cells = 8;
constexpr int kEfShot5Cells = 8;
constexpr int kEfBulletChangeCells = 16;
constexpr int kEfShieldCells = 24;
constexpr int kStStarCells = 6;
constexpr int kEfHit01Cells = 8;
constexpr int kEfHit02Cells = 16;
constexpr int kEfHit03Cells = 12;
constexpr int kEfBom01Cells = 24;

extern int patPlayer[kPatPlayerCells];
extern int patPlayerShot1a[kPatPlayerShot1aCells];
extern int patPlayerShot1b[kPatPlayerShot1bCells];
extern int patPlayerShot2a[kPatPlayerShot2aCells];
extern int patPlayerShot2b[kPatPlayerShot2bCells];
extern int patPlayerShot3a[kPatPlayerShot3aCells];
extern int patPlayerShot3b[kPatPlayerShot3bCells];
extern int patBullet01[kPatBullet01Cells];
extern int patBullet02[kPatBullet02Cells];
extern int patShield[kPatShieldCells];
extern int chipItembox[kChipItemboxCells];
extern int chipCube[kChipCubeCells];
extern int patItem[kPatItemCells];
extern int stBullet[kStBulletCells];
extern int stLifeBar[kStLifeBarCells];
extern int stMagicBar[kStMagicBarCells];
extern int stEnemyBar[kStEnemyBarCells];
extern int stLevelBar[kStLevelBarCells];
extern int stItem[kStItemCells];
extern int stItemicon[kStItemiconCells];
extern int stFieldIcon[kStFieldIconCells];
extern int stFont[kStFontCells];
extern int stCursor1;
extern int stCursor2;
extern int efShot1[kEfShot1Cells];
extern int efShot2[kEfShot2Cells];
extern int efShot3[kEfShot3Cells];
extern int efShot4[kEfShot4Cells];
extern int efShot5[kEfShot5Cells];
extern int efBulletChange[kEfBulletChangeCells];
extern int efShield[kEfShieldCells];
extern int stStar[kStStarCells];
extern int efHit01[kEfHit01Cells];
extern int efHit02[kEfHit02Cells];
extern int efHit03[kEfHit03Cells];
extern int efBom01[kEfBom01Cells];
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
