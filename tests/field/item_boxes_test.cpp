// Item boxes: which box the player touches, keys and walls, the caps after an opening, the mark
// in the progress record, the stones' jingle and the area music after it, the fourth stone's way
// into the ending, and Escape while the window waits.
#include "field_fixture.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/music.h"
#include "field/field_state.h"
#include "field/item_boxes.h"
#include "platform/platform.h"
#include "world/message_window.h"
#include "world/world_state.h"

namespace {

constexpr const char* kEmpty = "";
constexpr int kDecideButton = 0;       // Z
constexpr int kCancelButton = 1;       // X
constexpr const char* kDecideKey = "Z";
constexpr const char* kCancelKey = "X";

// The player at rest at (100, 110) touches column (100 + 32) / 32 = 4 and rows 118 / 32 = 3,
// 142 / 32 = 4 and 166 / 32 = 5.
constexpr double kPlayerX = 100;
constexpr double kPlayerY = 110;
constexpr int kBoxColumn = 4;
constexpr int kBoxRow = 4;

constexpr int kPracticeBase = 2;       // the tutorial's map index base
constexpr int kMapNumber = 2;          // so the map index is 4

constexpr int kCoin1 = 0;
constexpr int kCoin300 = 7;
constexpr int kKeys3 = 22;
constexpr int kFireRuby = 23;
constexpr int kAquaSapphire = 24;
constexpr int kWindEmerald = 25;
constexpr int kEarthDiamond = 26;

constexpr int kJingleMillis = 3000;
constexpr int kPulseFrames = 600;      // then the script closes the window: a stuck wait fails
constexpr unsigned kWhite = 0xFFFFFF;

TempDir* scriptDir = nullptr;

void UseInput(const std::string& script) {
    if (!scriptDir) scriptDir = new TempDir;
    scriptDir->Write("keys.txt", script);
    const std::string path = scriptDir->Path() + "/keys.txt";
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    o.inputScript = path.c_str();
    ASSERT_EQ(ConfigurePlatform(o), 0);
}

// From the next frame on `keys` go down and up every other frame, so whichever pass of a wait
// reads them soon sees a fresh press.
void PulseKeys(const char* keys) {
    std::string script;
    const int64_t first = PresentedFrames() + 1;
    for (int i = 0; i < kPulseFrames; ++i) {
        script += std::to_string(first + i) + (i % 2 == 0 ? std::string(" ") + keys : std::string(" -")) + "\n";
    }
    script += std::to_string(first + kPulseFrames) + " close\n";
    UseInput(script);
}

void HoldKeys(const char* keys) { UseInput(std::to_string(PresentedFrames() + 1) + " " + keys + "\n"); }

void ReleaseKeys() {
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    ConfigurePlatform(o);
    action = {};
}

void StopMusicForTest() {
    if (IsSoundPlaying(musicHandle) == 1) StopSound(musicHandle);
    DeleteSound(musicHandle);
    musicHandle = kNoHandle;
}

// An 8-bit mono wave of `millis` of silence at 8 kHz: the headless sound takes its length from
// the header, so a blocking play of it lasts that long on the virtual clock.
std::string SilentWave(int millis) {
    const uint32_t rate = 8000;
    const uint32_t samples = rate * static_cast<uint32_t>(millis) / 1000;
    std::string w;
    auto put32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto put16 = [&w](uint32_t v) { for (int i = 0; i < 2; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF); };
    w += "RIFF";
    put32(36 + samples);
    w += "WAVEfmt ";
    put32(16);
    put16(1);        // PCM
    put16(1);        // mono
    put32(rate);
    put32(rate);     // bytes per second
    put16(1);        // bytes per sample
    put16(8);        // bits
    w += "data";
    put32(samples);
    w += std::string(samples, static_cast<char>(0x80));
    return w;
}

int endingHookCalls = 0;
int sceneAtHook = -1;
int musicPlayingAtHook = -1;

void EndingHook() {
    ++endingHookCalls;
    sceneAtHook = scene;
    musicPlayingAtHook = IsSoundPlaying(musicHandle);
}

void BackToTitle() { scene = kSceneTitle; }

int OpenedFlags() {
    int n = 0;
    for (int flag : progress.openedBoxes) n += flag;
    return n;
}

constexpr int kNotOwned = -1;
constexpr int kOtherStones = 3;

void OwnStones(const int (&eventItems)[kOtherStones]) {
    for (int i : eventItems) {
        if (i != kNotOwned) progress.eventItems[i] = 1;
    }
}

}  // namespace

class ItemBoxesTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        savedKeys_ = gameSettings.keyAssign;
        savedVolume_ = gameSettings.bgmVolume;
        gameSettings.keyAssign = KeyAssign{kDecideButton, kCancelButton, 2, 3, 4, 5, 6, 7, 9};
        NewMap({kEmpty});
    }
    void TearDown() override {
        ReleaseKeys();
        StopMusicForTest();
        if (windowStyle != kNoWindow) MessageWindow(0, windowStyle);
        gameSettings.keyAssign = savedKeys_;
        gameSettings.bgmVolume = savedVolume_;
        baseDirectory.Assign("");
        returnToTitle = nullptr;
        fieldScreens.beginEnding = nullptr;
        scene = kSceneField;
        transitionRequest = 0;
        deferTransition = 0;
        delete scriptDir;
        scriptDir = nullptr;
    }

    // A new game on a 40-column map of the tutorial's second map index, the player at rest.
    void NewMap(std::initializer_list<const char*> rows) {
        BuildMap(40, rows);
        mapIndexBase = kPracticeBase;
        mapNumber = kMapNumber;
        PlacePlayer(kPlayerX, kPlayerY);
    }

    void PutBox(int slot, int column, int row, int item) {
        itemBoxes[slot] = ItemBox{column, row, item, 1};
        if (itemBoxCount < slot + 1) itemBoxCount = slot + 1;
    }

    // Opens the box at the touched cell (slot 0), closed with `key` pressed again and again.
    void OpenWith(int item, const char* key) {
        PutBox(0, kBoxColumn, kBoxRow, item);
        PulseKeys(key);
        CheckItemBoxes();
        ReleaseKeys();
    }

    // Sound files under a fresh game directory; the area's track plays.
    void StartAreaMusic(TempDir& dir) {
        dir.Write("sound/BGM_Area.mp3", "area");
        baseDirectory.Assign(dir.Path().c_str());
        areaMusic.Assign("BGM_Area.mp3");
        PlayMusic(kMusicArea, nullptr);
        ASSERT_EQ(IsSoundPlaying(musicHandle), 1);
    }

    KeyAssign savedKeys_{};
    int savedVolume_ = 0;
};

// The column is the player's x + 48 while walking right, + 16 while walking left and + 32 at
// rest; the rows are those of y + 8, y + 32 and y + 56. At x = 100: right 4, left 3, rest 4; at
// x = 90: right 4, left 3, rest 3. At y = 110 the three rows are 3, 4 and 5.
TEST_F(ItemBoxesTest, TheColumnAheadAndTheThreeRowsOfTheBody) {
    struct Case {
        const char* name;
        double x, vx;
        int column, row;
        bool opened;
    };
    const Case kCases[] = {
        {"at rest, middle", 100, 0.0, 4, 4, true},
        {"at rest, not the column of the front edge", 90, 0.0, 4, 4, false},
        {"walking right, front edge", 90, 1.5, 4, 4, true},
        {"walking right, not a column further", 100, 1.5, 5, 4, false},
        {"walking left, back edge", 100, -1.5, 3, 4, true},
        {"walking left, not the middle", 100, -1.5, 4, 4, false},
        {"head row", 100, 0.0, 4, 3, true},
        {"feet row", 100, 0.0, 4, 5, true},
        {"above the head", 100, 0.0, 4, 2, false},
        {"below the feet", 100, 0.0, 4, 6, false},
    };
    for (const Case& c : kCases) {
        NewMap({kEmpty});
        PlacePlayer(c.x, kPlayerY);
        player.vx = c.vx;
        PutBox(0, 20, 4, kCoin1);            // elsewhere: the later slots are searched too
        PutBox(2, c.column, c.row, kCoin1);
        PulseKeys(kDecideKey);
        CheckItemBoxes();
        ReleaseKeys();
        EXPECT_EQ(itemBoxes[2].present, c.opened ? 0 : 1) << c.name;
        EXPECT_EQ(itemBoxes[0].present, 1) << c.name;
        EXPECT_EQ(progress.keys, c.opened ? 4 : 5) << c.name;
        EXPECT_EQ(progress.coins, c.opened ? 1 : 0) << c.name;
    }
}

// An opened box is remembered for the map index (tutorial base 2 + map 2 = 4) under its own
// slot, the key is used, and the buttons are latched so the closing press does not act in the
// field. A map index outside the record is not remembered, but the box still opens.
TEST_F(ItemBoxesTest, AnOpenedBoxIsMarkedForItsMapAndSlot) {
    PutBox(3, kBoxColumn, kBoxRow, kCoin1);
    PulseKeys(kDecideKey);
    CheckItemBoxes();
    ReleaseKeys();
    EXPECT_EQ(itemBoxes[3].present, 0);
    EXPECT_EQ(progress.openedBoxes[4 * 10 + 3], 1);
    EXPECT_EQ(OpenedFlags(), 1);
    EXPECT_EQ(progress.keys, 4);
    EXPECT_EQ(player.shotLatch, 1);
    EXPECT_EQ(player.jumpLatch, 1);
    EXPECT_EQ(player.changeLatch, 1);
    EXPECT_EQ(player.shieldLatch, 1);
    EXPECT_EQ(scene, kSceneField);

    NewMap({kEmpty});
    mapIndexBase = 1000;                    // map index 1002: past the record's 0..1000
    OpenWith(kCoin1, kDecideKey);
    EXPECT_EQ(itemBoxes[0].present, 0);
    EXPECT_EQ(progress.keys, 4);
    EXPECT_EQ(OpenedFlags(), 0);
}

// Without a key, or on a map without boxes, touching a box does nothing at all: no frame is shown.
TEST_F(ItemBoxesTest, NothingHappensWithoutAKeyOrWithoutBoxes) {
    PutBox(0, kBoxColumn, kBoxRow, kCoin1);
    progress.keys = 0;
    const int64_t frames = PresentedFrames();
    CheckItemBoxes();
    EXPECT_EQ(itemBoxes[0].present, 1);
    EXPECT_EQ(progress.keys, 0);
    EXPECT_EQ(progress.coins, 0);
    EXPECT_EQ(PresentedFrames(), frames);

    progress.keys = 5;
    itemBoxCount = 0;
    CheckItemBoxes();
    EXPECT_EQ(itemBoxes[0].present, 1);
    EXPECT_EQ(progress.keys, 5);
    EXPECT_EQ(PresentedFrames(), frames);
}

// A box whose cell is a wall (class above 10) cannot be opened until the wall is gone; a box on
// a one-way floor (class 10) can.
TEST_F(ItemBoxesTest, AWalledInBoxStaysShut) {
    struct Case {
        const char* name;
        const char* row4;      // the box stands in column 4
        bool opened;
    };
    const Case kCases[] = {
        {"empty", "....", true},
        {"one-way floor", "....=", true},
        {"breakable block", "....B", false},
        {"spikes", "....^", false},
        {"solid", "....#", false},
    };
    for (const Case& c : kCases) {
        NewMap({kEmpty, kEmpty, kEmpty, kEmpty, c.row4});
        OpenWith(kCoin1, kDecideKey);
        EXPECT_EQ(itemBoxes[0].present, c.opened ? 0 : 1) << c.name;
        EXPECT_EQ(progress.keys, c.opened ? 4 : 5) << c.name;
    }
}

// Coins stop at 9999 and keys at 99 after the box's key is paid: 99 + 3 - 1 = 101 becomes 99,
// 9950 + 300 = 10250 becomes 9999.
TEST_F(ItemBoxesTest, CoinsAndKeysAreCappedAfterTheOpening) {
    struct Case {
        int keys, coins, item;
        int keysAfter, coinsAfter;
    };
    const Case kCases[] = {
        {99, 0, kKeys3, 99, 0},
        {97, 0, kKeys3, 99, 0},
        {1, 0, kKeys3, 3, 0},
        {5, 9950, kCoin300, 4, 9999},
        {5, 9699, kCoin300, 4, 9999},
        {5, 9999, kCoin1, 4, 9999},
    };
    for (const Case& c : kCases) {
        NewMap({kEmpty});
        progress.keys = c.keys;
        progress.coins = c.coins;
        OpenWith(c.item, kDecideKey);
        EXPECT_EQ(progress.keys, c.keysAfter) << "keys " << c.keys << ", item " << c.item;
        EXPECT_EQ(progress.coins, c.coinsAfter) << "coins " << c.coins << ", item " << c.item;
    }
}

// A stone's jingle (a 3-second tune here) interrupts the music only above volume 60; the area's
// track then starts again from its beginning as a new track. Other items leave the music alone.
TEST_F(ItemBoxesTest, TheStoneJinglePlaysAboveVolume60AndTheAreaMusicRestarts) {
    struct Case {
        int volume;
        int item;
        bool jingle;
    };
    const Case kCases[] = {
        {60, kAquaSapphire, false},
        {61, kAquaSapphire, true},
        {100, kFireRuby, true},
        {61, kCoin1, false},
    };
    for (const Case& c : kCases) {
        TempDir dir;
        dir.Write("sound/BGM_StoneGet.mp3", SilentWave(kJingleMillis));
        NewMap({kEmpty});
        StartAreaMusic(dir);
        gameSettings.bgmVolume = c.volume;
        const int areaTrack = musicHandle;
        const int start = GetMillis();
        OpenWith(c.item, kDecideKey);
        const int elapsed = GetMillis() - start;
        EXPECT_EQ(itemBoxes[0].present, 0) << "volume " << c.volume;
        EXPECT_EQ(scene, kSceneField) << "volume " << c.volume;
        EXPECT_EQ(IsSoundPlaying(musicHandle), 1) << "volume " << c.volume;
        if (c.jingle) {
            EXPECT_GE(elapsed, kJingleMillis) << "volume " << c.volume;
            EXPECT_EQ(IsSoundPlaying(areaTrack), -1) << "volume " << c.volume << ": the old track is released";
            EXPECT_NE(musicHandle, areaTrack) << "volume " << c.volume;
        } else {
            EXPECT_LT(elapsed, kJingleMillis) << "volume " << c.volume;
            EXPECT_EQ(musicHandle, areaTrack) << "volume " << c.volume << ": the track plays on";
        }
        StopMusicForTest();
    }
}

// The fourth stone, whichever it is and whether its message is closed with decide or cancel,
// fades the field to black, swaps the music for the ending's and hands over to the ending scene.
// Three stones are not enough.
TEST_F(ItemBoxesTest, TheFourthStoneInAnyOrderStartsTheEnding) {
    struct Case {
        int item;
        int owned[kOtherStones];
        const char* key;
        int volume;
        bool ending;
    };
    const Case kCases[] = {
        {kFireRuby, {kItemAquaSapphire, kItemWindEmerald, kItemEarthDiamond}, kCancelKey, 60, true},
        {kAquaSapphire, {kItemFireRuby, kItemWindEmerald, kItemEarthDiamond}, kDecideKey, 60, true},
        {kWindEmerald, {kItemFireRuby, kItemAquaSapphire, kItemEarthDiamond}, kCancelKey, 61, true},
        {kEarthDiamond, {kItemFireRuby, kItemAquaSapphire, kItemWindEmerald}, kCancelKey, 60, true},
        {kEarthDiamond, {kItemFireRuby, kItemAquaSapphire, kNotOwned}, kCancelKey, 60, false},
        // The same stone again is no fourth one.
        {kFireRuby, {kItemFireRuby, kItemAquaSapphire, kItemWindEmerald}, kCancelKey, 60, false},
    };
    for (const Case& c : kCases) {
        TempDir dir;
        NewMap({kEmpty});
        StartAreaMusic(dir);
        // Only the ending's track can be loaded from now on.
        std::remove((dir.Path() + "/sound/BGM_Area.mp3").c_str());
        dir.Write("sound/BGM_Ending.mp3", "ending");
        const int areaTrack = musicHandle;
        gameSettings.bgmVolume = c.volume;
        OwnStones(c.owned);
        fieldScreens.beginEnding = EndingHook;
        endingHookCalls = 0;
        sceneAtHook = -1;
        musicPlayingAtHook = -1;
        ClearTarget();
        DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(255, 255, 255), 1);
        OpenWith(c.item, c.key);
        const std::string name = "item " + std::to_string(c.item) + " closed with " + c.key;
        EXPECT_EQ(itemBoxes[0].present, 0) << name;
        EXPECT_EQ(progress.keys, 4) << name;
        EXPECT_EQ(progress.openedBoxes[4 * 10 + 0], 1) << name;
        if (!c.ending) {
            EXPECT_EQ(scene, kSceneField) << name;
            EXPECT_EQ(endingHookCalls, 0) << name;
            EXPECT_EQ(transitionRequest, 0) << name;
            StopMusicForTest();
            continue;
        }
        EXPECT_EQ(scene, kSceneEnding) << name;
        EXPECT_EQ(transitionRequest, 1) << name;
        EXPECT_EQ(deferTransition, 1) << name;
        EXPECT_EQ(endingHookCalls, 1) << name;
        EXPECT_EQ(sceneAtHook, kSceneEnding) << name;
        EXPECT_EQ(musicPlayingAtHook, 1) << name;
        EXPECT_EQ(IsSoundPlaying(areaTrack), -1) << name << ": the area's track is released";
        EXPECT_EQ(IsSoundPlaying(musicHandle), 1) << name << ": the ending's track loops";
        EXPECT_EQ(ReadPixel(backdropCopy, 320, 240) & kWhite, 0u) << name << ": the ending fades in from black";
        scene = kSceneField;
        transitionRequest = 0;
        deferTransition = 0;
        StopMusicForTest();
    }
}

// Escape while the window waits goes back to the title at once: the box stays shut and the key is
// kept, and even the fourth stone does not start the ending.
TEST_F(ItemBoxesTest, EscapeWhileTheWindowWaitsKeepsTheBoxAndTheKey) {
    returnToTitle = BackToTitle;
    fieldScreens.beginEnding = EndingHook;
    endingHookCalls = 0;
    for (int item : {kCoin1, kEarthDiamond}) {
        NewMap({kEmpty});
        OwnStones({kItemFireRuby, kItemAquaSapphire, kItemWindEmerald});
        PutBox(0, kBoxColumn, kBoxRow, item);
        HoldKeys("Esc");
        CheckItemBoxes();
        ReleaseKeys();
        EXPECT_EQ(scene, kSceneTitle) << "item " << item;
        EXPECT_EQ(itemBoxes[0].present, 1) << "item " << item;
        EXPECT_EQ(progress.keys, 5) << "item " << item;
        EXPECT_EQ(OpenedFlags(), 0) << "item " << item;
        EXPECT_EQ(endingHookCalls, 0) << "item " << item;
        if (windowStyle != kNoWindow) MessageWindow(0, windowStyle);
    }
}
