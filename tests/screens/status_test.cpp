// The status screen: its picture over the dimmed field, the cursor's moves between the three rows
// (and the ninth item slot, before the first), the level pips, the descriptions, the potion and
// the crystal, and the way back to the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "../field/field_fixture.h"
#include "../support/alloc_counter.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/field_frame.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "screens/return_prompt.h"
#include "screens/screen_state.h"
#include "screens/status.h"
#include "screens/status_entries.h"
#include "world/world_state.h"

namespace {

constexpr int kNone = 0;
constexpr int kGlideSteps = 8;

// Plain colours for the pictures the screen draws, so that each shows where it went.
constexpr unsigned kFieldColour = 0xC86432;   // (200, 100, 50)
constexpr unsigned kIconColour = 0xFFFF00;
constexpr unsigned kLitColour = 0xFF0000;
constexpr unsigned kUnlitColour = 0x0000FF;
constexpr int kIconSize = 32;
constexpr int kPipWidth = 16;
constexpr int kPipHeight = 24;
// Dimmed to 160/255 over black.
constexpr unsigned kDimmedField = (125u << 16) | (62u << 8) | 31u;

constexpr int kZoomFrames = 16;
// Far after anything a test waits for: Escape gets a loop that missed its key out of its wait.
constexpr int kLastResortFrame = 400;

std::vector<int> prompts;
void RecordPrompt(int direct) {
    prompts.push_back(direct);
    eventType = kEventNone;
}
void BackToTitle() { scene = kSceneTitle; }

// Channels within one step of each other: the dimming may round either way.
bool Near(unsigned a, unsigned b) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -1 || d > 1) return false;
    }
    return true;
}

unsigned PicturePixel(int x, int y) { return ReadPixel(screenPicture, x, y) & 0xFFFFFF; }

class StatusScreen : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(20, {});
        // Made by the start-up in the game.
        if (screenPicture == kNoHandle) RemakeOffscreen(screenPicture);
        // No window pictures in this directory: they are drawn as nothing.
        baseDirectory.Assign(dir.Path().c_str());
        gameSettings.keyAssign = KeyAssign{0, 1, 2, 3, 4, 5, 6, 7, 8};   // Z decides, X cancels
        returnToTitle = BackToTitle;
        icon = SolidImage(kIconSize, kIconSize, kIconColour);
        lit = SolidImage(kPipWidth, kPipHeight, kLitColour);
        unlit = SolidImage(kPipWidth, kPipHeight, kUnlitColour);
        for (int& cell : stItemicon) cell = icon;
        stLevelBar[0] = lit;
        stLevelBar[1] = unlit;
        fieldScreens = FieldScreens{};
        fieldScreens.openMenu = OpenFieldMenu;
        fieldScreens.returnPrompt = RecordPrompt;
        prompts.clear();
        areaName.Assign("スライムダンジョン");
    }

    void TearDown() override {
        for (int& cell : stItemicon) cell = kNoHandle;
        stLevelBar[0] = kNoHandle;
        stLevelBar[1] = kNoHandle;
        stCursor2 = kNoHandle;
        DeleteImage(icon);
        DeleteImage(lit);
        DeleteImage(unlit);
        PlatformOptions plain;
        plain.headless = true;
        plain.fast = true;
        ConfigurePlatform(plain);
        fieldScreens = FieldScreens{};
        returnToTitle = nullptr;
        quitRequested = 0;
    }

    // The field as drawn so far in the frame: one colour.
    void Open() {
        ClearTarget();
        DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(0xC8, 0x64, 0x32), 1);
        OpenFieldMenu();
        deferTransition = 0;
    }

    void Frame(int input, int decide = 0, int cancel = 0) {
        inputWord = input;
        action = Actions{};
        action.decide = decide;
        action.cancel = cancel;
        ClearTarget();
        StatusFrame();
    }

    void PlaceCursor(int index, int x, int y) {
        statusCursor = MenuCursor{};
        statusCursor.index = index;
        statusCursor.x = x;
        statusCursor.y = y;
    }

    // Keys held from the given frame on, counted from the next frame presented, for the
    // questions and notices that run frames of their own.
    void Plan(const std::vector<std::pair<int, std::string>>& keys) {
        const int64_t start = PresentedFrames();
        std::string text;
        for (const auto& [frame, held] : keys) text += std::to_string(start + frame) + " " + held + "\n";
        text += std::to_string(start + kLastResortFrame) + " Esc\n";
        dir.Write("keys.txt", text);
        const std::string path = dir.Path() + "/keys.txt";
        PlatformOptions o;
        o.headless = true;
        o.fast = true;
        o.inputScript = path.c_str();
        ASSERT_EQ(ConfigurePlatform(o), 0);
    }

    TempDir dir;
    int icon = kNoHandle;
    int lit = kNoHandle;
    int unlit = kNoHandle;
};

// The field menu opens over the field drawn so far: the picture holds the field dimmed, the frame
// still ends on the field as it was, and scene 2 fades in from it with the cursor on LP.
TEST_F(StatusScreen, OpeningComposesThePictureOverTheDimmedField) {
    enemyBarTimer = 120;
    statusCursor.moving = 1;
    ClearTarget();
    DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(0xC8, 0x64, 0x32), 1);
    Press(kNone, 0);
    action.menu = 1;
    RunFieldFrame();

    EXPECT_EQ(scene, kSceneStatus);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(enemyBarTimer, 0) << "the enemy bar is hidden";
    EXPECT_EQ(statusCursor.index, 0);
    EXPECT_EQ(statusCursor.x, 48);
    EXPECT_EQ(statusCursor.y, 120);
    EXPECT_EQ(statusCursor.moving, 0);
    EXPECT_TRUE(Near(PicturePixel(4, 470), kDimmedField)) << std::hex << PicturePixel(4, 470);
    EXPECT_EQ(PicturePixel(56 + 16, 128 + 16), kIconColour) << "the LP icon";
    EXPECT_EQ(BackPixel(56 + 16, 128 + 16), BackPixel(4, 470)) << "the frame ends on the field";
    EXPECT_TRUE(Near(BackPixel(4, 470), kFieldColour)) << std::hex << BackPixel(4, 470);
}

struct MoveCase {
    const char* what;
    int fromIndex, fromX, fromY;
    int input;
    int toIndex, toX, toY;
    int stepX, stepY;
};

// Every move glides eight steps from the frame of the press on and snaps onto the entry in the
// ninth frame, whatever the truncated steps add up to.
TEST_F(StatusScreen, TheCursorGlidesBetweenEntries) {
    const MoveCase cases[] = {
        {"down a stat column", 0, 48, 120, kInputDown, 1, 48, 168, 0, 6},
        {"up a stat column", 10, 456, 168, kInputUp, 9, 456, 120, 0, -6},
        {"right along a stat row", 4, 184, 168, kInputRight, 7, 320, 168, 17, 0},
        {"left along a stat row", 11, 456, 216, kInputLeft, 8, 320, 216, -17, 0},
        {"down from jump to the first event item", 5, 184, 216, kInputDown, 14, 208, 296, 3, 10},
        {"down from magic recovery to the potion", 2, 48, 216, kInputDown, 12, 48, 296, 0, 10},
        {"down from the wide shot", 8, 320, 216, kInputDown, 16, 304, 296, -2, 10},
        {"down from the magical shot", 11, 456, 216, kInputDown, 19, 448, 296, -1, 10},
        {"up from the third event item to the wide shot", 16, 304, 296, kInputUp, 8, 320, 216, 2, -10},
        {"up from the crystal", 13, 96, 296, kInputUp, 2, 48, 216, -6, -10},
        {"up from the second event item", 15, 256, 296, kInputUp, 8, 320, 216, 8, -10},
        {"up from the sixth event item", 19, 448, 296, kInputUp, 11, 456, 216, 1, -10},
        {"left from the first event item to the ninth", 14, 208, 296, kInputLeft, 22, 160, 296, -6, 0},
        {"left from the ninth event item over the gap", 22, 160, 296, kInputLeft, 13, 96, 296, -8, 0},
        {"right from the crystal over the gap", 13, 96, 296, kInputRight, 22, 160, 296, 8, 0},
        {"right from the ninth event item to the first", 22, 160, 296, kInputRight, 14, 208, 296, 6, 0},
        {"right from the potion", 12, 48, 296, kInputRight, 13, 96, 296, 6, 0},
        {"right from the seventh event item", 20, 496, 296, kInputRight, 21, 544, 296, 6, 0},
        {"up from the ninth event item", 22, 160, 296, kInputUp, 2, 48, 216, -14, -10},
    };
    for (const MoveCase& c : cases) {
        Open();
        PlaceCursor(c.fromIndex, c.fromX, c.fromY);
        Frame(c.input);
        EXPECT_EQ(statusCursor.index, c.toIndex) << c.what;
        EXPECT_EQ(statusCursor.stepX, c.stepX) << c.what;
        EXPECT_EQ(statusCursor.stepY, c.stepY) << c.what;
        for (int step = 1; step <= kGlideSteps; ++step) {
            EXPECT_EQ(statusCursor.x, c.fromX + step * c.stepX) << c.what << ", step " << step;
            EXPECT_EQ(statusCursor.y, c.fromY + step * c.stepY) << c.what << ", step " << step;
            EXPECT_EQ(statusCursor.moving, 1) << c.what << ", step " << step;
            Frame(kNone);
        }
        EXPECT_EQ(statusCursor.x, c.toX) << c.what << ": the snap";
        EXPECT_EQ(statusCursor.y, c.toY) << c.what << ": the snap";
        EXPECT_EQ(statusCursor.moving, 0) << c.what;
        EXPECT_EQ(statusCursor.index, c.toIndex) << c.what;
    }
}

// The cursor never wraps: at an end a direction does nothing. With a vertical and a horizontal
// direction held the vertical move wins, and the horizontal one moves when the vertical one has
// nowhere to go; Down wins over Up and Right over Left. The target is always the selected entry.
TEST_F(StatusScreen, DeadEndsAndDirectionsHeldTogether) {
    const MoveCase stays[] = {
        {"up on the top row", 3, 184, 120, kInputUp, 3, 184, 120, 0, 0},
        {"down on the item row", 19, 448, 296, kInputDown, 19, 448, 296, 0, 0},
        {"right on the eighth event item", 21, 544, 296, kInputRight, 21, 544, 296, 0, 0},
        {"right on the fourth stat column", 10, 456, 168, kInputRight, 10, 456, 168, 0, 0},
        {"left on the first stat column", 1, 48, 168, kInputLeft, 1, 48, 168, 0, 0},
        {"left on the potion", 12, 48, 296, kInputLeft, 12, 48, 296, 0, 0},
    };
    for (const MoveCase& c : stays) {
        Open();
        PlaceCursor(c.fromIndex, c.fromX, c.fromY);
        Frame(c.input);
        EXPECT_EQ(statusCursor.moving, 0) << c.what;
        EXPECT_EQ(statusCursor.index, c.fromIndex) << c.what;
        EXPECT_EQ(statusCursor.x, c.fromX) << c.what;
        EXPECT_EQ(statusCursor.y, c.fromY) << c.what;
    }

    const MoveCase together[] = {
        {"down and left", 4, 184, 168, kInputDown | kInputLeft, 5, 184, 216, 0, 6},
        {"up and right on the top row", 0, 48, 120, kInputUp | kInputRight, 3, 184, 120, 17, 0},
        {"down and right on the item row", 19, 448, 296, kInputDown | kInputRight, 20, 496, 296, 6, 0},
        {"up and down", 1, 48, 168, kInputUp | kInputDown, 2, 48, 216, 0, 6},
        {"left and right", 4, 184, 168, kInputLeft | kInputRight, 7, 320, 168, 17, 0},
    };
    for (const MoveCase& c : together) {
        Open();
        PlaceCursor(c.fromIndex, c.fromX, c.fromY);
        Frame(c.input);
        EXPECT_EQ(statusCursor.index, c.toIndex) << c.what;
        EXPECT_EQ(statusCursor.targetX, c.toX) << c.what;
        EXPECT_EQ(statusCursor.targetY, c.toY) << c.what;
        EXPECT_EQ(statusCursor.targetX, StatusEntryPlace(c.toIndex).x) << c.what;
        EXPECT_EQ(statusCursor.targetY, StatusEntryPlace(c.toIndex).y) << c.what;
        EXPECT_EQ(statusCursor.stepX, c.stepX) << c.what;
        EXPECT_EQ(statusCursor.stepY, c.stepY) << c.what;
    }
}

// A held direction moves again as soon as the cursor stands: one entry every nine frames.
TEST_F(StatusScreen, AHeldDirectionRepeatsEveryNineFrames) {
    Open();
    std::vector<int> movedAt;
    int index = statusCursor.index;
    for (int f = 0; f < 30; ++f) {
        Frame(kInputRight);
        if (statusCursor.index != index) movedAt.push_back(f);
        index = statusCursor.index;
    }
    EXPECT_EQ(movedAt, (std::vector<int>{0, 9, 18}));
    EXPECT_EQ(statusCursor.index, 9);
}

// Pip i of five is lit while the level is at least i; levels above five show five lit pips.
TEST_F(StatusScreen, LevelPips) {
    struct Case {
        int level;
        int lit;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {7, 5}, {-2, 0}};
    for (const Case& c : cases) {
        ClearTarget();
        DrawLevelPips(100, 60, c.level);
        for (int pip = 0; pip < 5; ++pip) {
            const unsigned expected = pip < c.lit ? kLitColour : kUnlitColour;
            EXPECT_EQ(BackPixel(100 + kPipWidth * pip + 8, 60 + 12), expected) << "level " << c.level << ", pip " << pip + 1;
        }
        EXPECT_EQ(BackPixel(100 + kPipWidth * 5 + 8, 72), 0u) << "level " << c.level << ": five pips only";
    }
}

// What the picture shows: the points and the basic levels always, the shield and the shots after
// the normal one once learnt, the event items while held (the ninth before the first, at x 160).
// The consumables are drawn by every frame instead, so a used one goes at once.
TEST_F(StatusScreen, ThePictureShowsWhatThePlayerHas) {
    progress.shieldLevel = 0;
    progress.shotLevels[0] = 1;
    progress.shotLevels[1] = 0;
    progress.shotLevels[2] = 2;
    progress.eventItems[kItemLifePotion] = 1;
    progress.eventItems[kItemReturnCrystal] = 0;
    progress.eventItems[kItemFireRuby] = 1;
    progress.eventItems[kItemShotSpeed] = 1;
    progress.eventItems[kItemDestroyPower] = 1;
    Open();
    struct Case {
        int entry;
        int iconX, iconY;
        bool shown;
    };
    const Case cases[] = {
        {0, 56, 128, true},   {1, 56, 176, true},   {2, 56, 224, true},   {5, 192, 224, true},
        {6, 328, 128, false}, {7, 328, 176, true},  {8, 328, 224, false}, {9, 464, 128, true},
        {11, 464, 224, false}, {12, 56, 304, false}, {13, 104, 304, false}, {14, 216, 304, true},
        {15, 264, 304, false}, {21, 552, 304, true}, {22, 168, 304, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturePixel(c.iconX + 16, c.iconY + 16) == kIconColour, c.shown) << "entry " << c.entry;
    }
    // The laser shot's level 2: two lit pips of five from (504, 132); none for the wide shot.
    for (int pip = 0; pip < 5; ++pip) {
        EXPECT_EQ(PicturePixel(504 + kPipWidth * pip + 8, 144), pip < 2 ? kLitColour : kUnlitColour) << "pip " << pip + 1;
    }
    EXPECT_TRUE(Near(PicturePixel(368 + 8, 240), kDimmedField)) << "no pips for the wide shot";

    Frame(kNone);
    EXPECT_EQ(BackPixel(56 + 16, 304 + 16), kIconColour) << "the potion, drawn by the frame";
    EXPECT_NE(BackPixel(104 + 16, 304 + 16), kIconColour) << "no crystal";
    progress.eventItems[kItemLifePotion] = 0;
    Frame(kNone);
    EXPECT_NE(BackPixel(56 + 16, 304 + 16), kIconColour) << "a used potion goes at once";
}

// Every entry stands inside the window's middle panel, within its frame: the cursor's 48 x 48
// corners, the icon and the five pips. (st_menu_window01.png at (16, 48): the panel covers x 16 to
// 624 and y 96 to 362, its frame 4 pixels wide.)
TEST(StatusEntries, EveryEntryStandsInsideTheWindow) {
    constexpr int kInsideLeft = 16 + 4;
    constexpr int kInsideRight = 624 - 4;
    constexpr int kInsideTop = 96 + 4;
    constexpr int kInsideBottom = 362 - 4;
    constexpr int kCursorSize = 48;
    constexpr int kPipsWidth = 5 * kPipWidth;
    for (int entry = 0; entry < kStatusEntries; ++entry) {
        const EntryPlace place = StatusEntryPlace(entry);
        int right = place.x + kCursorSize;
        if (StatusEntryHasLevel(entry)) right = std::max(right, place.x + kPipOffsetX + kPipsWidth);
        EXPECT_GE(place.x, kInsideLeft) << "entry " << entry;
        EXPECT_LE(right, kInsideRight) << "entry " << entry << " at x " << place.x;
        EXPECT_GE(place.y, kInsideTop) << "entry " << entry;
        EXPECT_LE(place.y + kCursorSize, kInsideBottom) << "entry " << entry;
        for (int other = 0; other < entry; ++other) {
            const EntryPlace o = StatusEntryPlace(other);
            EXPECT_FALSE(o.x == place.x && o.y == place.y) << "entries " << other << " and " << entry << " share a place";
        }
    }
}

// The description of the selected entry: its title (with the level where it has one) and two
// lines, nothing for an entry the player does not have. Its icon stands at (40, 399).
TEST_F(StatusScreen, Descriptions) {
    struct Case {
        int entry;
        int level;        // for an entry with a level; items: 1 held
        const char* title;
        const char* line2;
    };
    const Case cases[] = {
        {0, 0, "ライフポイント", "倒れるとセーブした場所からやり直しなので注意。"},
        {3, 7, "ディフェンスレベル (LV7)", ""},
        {2, 0, "マジックポイント回復力 (LV0)", ""},
        {6, 0, "", ""},
        {6, 2, "シールドレベル (LV2)", "また、防げるショットの種類も増えます。"},
        {7, 12, "ノーマルショット (LV12)", "どんな場面でも使っていけます。"},
        {8, 0, "", ""},
        {11, 1, "マジカルショット (LV1)", "ただしショットの能力は他のショットよりも低めです。"},
        {12, 1, "ライフポーション [消費アイテム]", "決定ボタンを押すと使用できます。"},
        {13, 0, "", ""},
        {17, 1, "アースダイヤ [イベントアイテム]", "琥珀色に染まった大地の象徴。"},
        {22, 0, "", ""},
        {22, 1, "デストロイパワー [イベントアイテム]", "全ショットで壊せる壁等が破壊できるようになります。"},
    };
    for (const Case& c : cases) {
        BuildMap(20, {});
        int* levels[] = {nullptr, nullptr, &progress.magicRecoveryLevel, &progress.defenseLevel, &progress.speedLevel,
                         &progress.jumpLevel, &progress.shieldLevel, &progress.shotLevels[0], &progress.shotLevels[1],
                         &progress.shotLevels[2], &progress.shotLevels[3], &progress.shotLevels[4]};
        if (c.entry >= 2 && c.entry <= 11) *levels[c.entry] = c.level;
        if (c.entry >= 12) progress.eventItems[c.entry - 12] = c.level;
        EntryDescription d;
        DescribeStatusEntry(c.entry, d);
        EXPECT_STREQ(d.title, c.title) << "entry " << c.entry;
        EXPECT_STREQ(d.line2, c.line2) << "entry " << c.entry;

        Open();
        PlaceCursor(c.entry, StatusEntryPlace(c.entry).x, StatusEntryPlace(c.entry).y);
        Frame(kNone);
        EXPECT_EQ(BackPixel(40 + 16, 399 + 16) == kIconColour, c.title[0] != '\0') << "entry " << c.entry;
    }
}

// Cancel closes the screen: the field fades in from it with the buttons latched, and the status
// picture is made anew. The menu button does nothing here, and a cursor still gliding waits.
TEST_F(StatusScreen, CancelReturnsToTheField) {
    Open();
    action = Actions{};
    inputWord = kNone;
    action.menu = 1;
    ClearTarget();
    StatusFrame();
    EXPECT_EQ(scene, kSceneStatus) << "the menu button";

    Frame(kInputDown);
    Frame(kNone, 0, 1);
    EXPECT_EQ(scene, kSceneStatus) << "cancel while the cursor glides";
    for (int f = 0; f < kGlideSteps; ++f) Frame(kNone);

    player.shotLatch = player.jumpLatch = player.changeLatch = player.shieldLatch = 0;
    transitionRequest = 0;
    Frame(kNone, 0, 1);
    EXPECT_EQ(scene, kSceneField);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(player.shotLatch + player.jumpLatch + player.changeLatch + player.shieldLatch, 4);
    EXPECT_TRUE(Near(ReadPixel(backdropCopy, 4, 470) & 0xFFFFFF, kDimmedField)) << "the fade starts from the status screen";
    EXPECT_EQ(ReadPixel(screenPicture, 4, 470) & 0xFFFFFF, 0u) << "the picture was made anew";
}

// Decide uses only a consumable the player holds; the question's cursor starts on いいえ, so
// decide at once keeps the potion and the life as they were.
TEST_F(StatusScreen, DecideRightAwayKeepsThePotion) {
    progress.lifePoints = 10;
    progress.eventItems[kItemLifePotion] = 1;
    progress.eventItems[kItemReturnCrystal] = 0;
    struct Case {
        const char* what;
        int entry;
    };
    const Case cases[] = {{"the potion", kEntryPotion}, {"the crystal not held", kEntryCrystal}, {"an event item", 14}};
    for (const Case& c : cases) {
        Open();
        PlaceCursor(c.entry, StatusEntryPlace(c.entry).x, StatusEntryPlace(c.entry).y);
        Plan({{kZoomFrames + 8, "Z"}, {kZoomFrames + 10, "-"}});
        Frame(kNone, 1);
        EXPECT_EQ(progress.lifePoints, 10) << c.what;
        EXPECT_EQ(progress.eventItems[kItemLifePotion], 1) << c.what;
        EXPECT_EQ(scene, kSceneStatus) << c.what;
        EXPECT_EQ(eventType, kEventNone) << c.what;
    }
}

// Using a consumable: the question, then the potion fills the life and is used up, the crystal
// closes the screen and asks the field for the trip; at full life or on the surface a notice
// says why and the item stays. Cancel on the question or the notice leaves the screen as well;
// Escape during them stops the frame at once.
TEST_F(StatusScreen, UsingThePotionAndTheCrystal) {
    constexpr int kAsked = kZoomFrames + 4;                   // the question waits
    constexpr int kNoticed = kAsked + 16 + 2 * kZoomFrames;   // the notice after it waits
    const std::vector<std::pair<int, std::string>> yes = {{kAsked, "Down"}, {kAsked + 1, "-"}, {kAsked + 12, "Z"}, {kAsked + 14, "-"}};
    auto then = [&](std::vector<std::pair<int, std::string>> keys, const char* key) {
        keys.push_back({kNoticed, key});
        keys.push_back({kNoticed + 2, "-"});
        return keys;
    };
    struct Case {
        const char* what;
        int entry;
        int life;
        const char* area;
        std::vector<std::pair<int, std::string>> keys;
        int lifeAfter;
        int potionAfter, crystalAfter;
        int sceneAfter;
        int eventAfter;
    };
    const Case cases[] = {
        {"the potion", kEntryPotion, 10, "スライムダンジョン", yes, 128, 0, 1, kSceneStatus, kEventNone},
        {"the potion at full life", kEntryPotion, 128, "スライムダンジョン", then(yes, "Z"), 128, 1, 1, kSceneStatus, kEventNone},
        {"the potion's notice cancelled", kEntryPotion, 128, "スライムダンジョン", then(yes, "X"), 128, 1, 1, kSceneField, kEventNone},
        {"the potion's question cancelled", kEntryPotion, 10, "スライムダンジョン", {{kAsked, "X"}, {kAsked + 2, "-"}}, 10, 1, 1, kSceneField, kEventNone},
        {"the crystal in a dungeon", kEntryCrystal, 10, "スライムダンジョン", yes, 10, 1, 0, kSceneField, kEventReturnByItem},
        {"the crystal on the surface", kEntryCrystal, 10, "地上", then(yes, "Z"), 10, 1, 1, kSceneStatus, kEventNone},
        {"the crystal answered no", kEntryCrystal, 10, "スライムダンジョン", {{kAsked, "Z"}, {kAsked + 2, "-"}}, 10, 1, 1, kSceneStatus, kEventNone},
        {"Escape during the question", kEntryPotion, 10, "スライムダンジョン", {{kAsked, "Esc"}}, 10, 1, 1, kSceneTitle, kEventNone},
    };
    for (const Case& c : cases) {
        BuildMap(20, {});
        areaName.Assign(c.area);
        progress.maxLifePoints = 128;
        progress.lifePoints = c.life;
        progress.eventItems[kItemLifePotion] = 1;
        progress.eventItems[kItemReturnCrystal] = 1;
        Open();
        PlaceCursor(c.entry, StatusEntryPlace(c.entry).x, StatusEntryPlace(c.entry).y);
        Plan(c.keys);
        Frame(kNone, 1);
        EXPECT_EQ(progress.lifePoints, c.lifeAfter) << c.what;
        EXPECT_EQ(progress.eventItems[kItemLifePotion], c.potionAfter) << c.what;
        EXPECT_EQ(progress.eventItems[kItemReturnCrystal], c.crystalAfter) << c.what;
        EXPECT_EQ(scene, c.sceneAfter) << c.what;
        EXPECT_EQ(eventType, c.eventAfter) << c.what;
    }
}

// The crystal used in a dungeon: the screen closes in the same frame, and the field's next frame
// takes the player back without a second question (the return prompt's direct form).
TEST_F(StatusScreen, TheCrystalsTripComesInTheNextFieldFrame) {
    progress.eventItems[kItemReturnCrystal] = 1;
    Open();
    PlaceCursor(kEntryCrystal, 96, 296);
    constexpr int kAsked = kZoomFrames + 4;
    Plan({{kAsked, "Down"}, {kAsked + 1, "-"}, {kAsked + 12, "Z"}, {kAsked + 14, "-"}});
    Frame(kNone, 1);
    ASSERT_EQ(scene, kSceneField);
    EXPECT_TRUE(prompts.empty()) << "nothing runs before the field's frame";
    deferTransition = 0;
    Press(kNone, 0);
    RunFrames(1);
    EXPECT_EQ(prompts, std::vector<int>{1});
    EXPECT_EQ(eventType, kEventNone);
}

// With the game's own return prompt: the field's frame after the screen closed carries the
// player to the surface at once. A question there would wait until the last resort's Escape and
// end on the title in the old map.
TEST_F(StatusScreen, TheCrystalTakesThePlayerHomeWithoutAQuestion) {
    dir.Write("map/Home_01.map", MapFileBytes(MapSpec{}));
    mapName.Assign("Slime_02");
    fieldScreens.returnPrompt = ReturnPrompt;
    progress.eventItems[kItemReturnCrystal] = 1;
    Open();
    PlaceCursor(kEntryCrystal, 96, 296);
    constexpr int kAsked = kZoomFrames + 4;
    Plan({{kAsked, "Down"}, {kAsked + 1, "-"}, {kAsked + 12, "Z"}, {kAsked + 14, "-"}});
    Frame(kNone, 1);
    ASSERT_EQ(scene, kSceneField);
    deferTransition = 0;
    Press(kNone, 0);
    RunFrames(1);
    EXPECT_EQ(scene, kSceneField);
    EXPECT_STREQ(mapName.Text(), "Home_01");
    EXPECT_TRUE(areaName == "地上");
    EXPECT_EQ(progress.eventItems[kItemReturnCrystal], 0);
}

// A walk over levels and items, nine frames a move, from entry 0 to the potion.
int WalkTheCursor(bool count) {
    const int inputs[] = {kInputRight, kInputRight, kInputDown, kInputDown, kInputDown,
                          kInputLeft,  kInputLeft,  kInputLeft, kInputLeft, kInputLeft};
    statusCursor = MenuCursor{};
    statusCursor.x = 48;
    statusCursor.y = 120;
    ResetAllocationCounts();
    for (int input : inputs) {
        for (int f = 0; f <= kGlideSteps; ++f) {
            inputWord = f == 0 ? input : kNone;
            action = Actions{};
            ClearTarget();
            CountAllocations(count);
            StatusFrame();
            CountAllocations(false);
        }
    }
    return CountedAllocations().Total();
}

// Neither the opening nor a frame of the open screen allocates (once the platform's tables have
// grown and its text cache holds the descriptions): not when the cursor moves, not with a
// description shown.
TEST_F(StatusScreen, OpeningAndFramesAllocateNothing) {
    progress.shotLevels[2] = 3;
    progress.eventItems[kItemLifePotion] = 1;
    progress.eventItems[kItemDestroyPower] = 1;
    Open();
    WalkTheCursor(false);
    EXPECT_EQ(AllocationsIn([] { OpenFieldMenu(); }), 0) << "the opening";
    EXPECT_EQ(WalkTheCursor(true), 0) << "the frames";
    EXPECT_EQ(statusCursor.index, kEntryPotion) << "the walk went over levels and items";
}

}  // namespace
