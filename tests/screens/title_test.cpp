// The title: its fade-out step, the menu cursor's glide, the scrolling layers, the start of a game
// from a slot and the opening picture after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "screens/screen_state.h"
#include "screens/title.h"
#include "world/save_data.h"
#include "world/world_state.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr int kKeyIconX = 502;
constexpr int kKeyIconY = 8;
constexpr int kIconSize = 24;

// The screens that leave for the field fade to the HUD on black; the others to black alone.
TEST(FadeOutScreen, EndsOnTheHudWhenAsked) {
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    const int key = MakeOffscreen(kIconSize, kIconSize, 0);
    SetDrawTarget(key);
    DrawBox(0, 0, kIconSize, kIconSize, ColorOf(255, 0, 0), 1);
    SetDrawTarget(kBackBuffer);
    stItem[0] = key;
    for (int drawHud : {1, 0}) {
        ClearTarget();
        DrawBox(0, 0, kScreenWidth, kScreenHeight, ColorOf(0, 0, 255), 1);
        FadeOutScreen(1, drawHud);
        const uint32_t expected = drawHud ? kRed : kOpaque;
        EXPECT_EQ(ReadPixel(backdropCopy, kKeyIconX + 4, kKeyIconY + 4), expected) << "drawHud " << drawHud;
        EXPECT_EQ(ReadPixel(backdropCopy, 320, 240), kOpaque) << "drawHud " << drawHud;
    }
    stItem[0] = kNoHandle;
    DeleteImage(key);
}

constexpr int kNone = 0;
constexpr int kGlideFrames = 8;
constexpr int kSubQuit = 5;

// The title entered in a game directory with the built pictures and sounds, and maps of its own.
class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        dir.Write("save/.keep", "");
        baseDirectory.Assign(dir.Path().c_str());
        ResetProgress();
        EnterTitle();
    }
    void TearDown() override { quitRequested = 0; }

    // One frame of the title with these directions held and decide pressed or not.
    void Frame(int input, int decide = 0) {
        inputWord = input;
        action = Actions{};
        action.decide = decide;
        ClearTarget();
        TitleFrame();
    }
    // The back buffer of a title frame with the layers' counters at these values.
    std::vector<uint32_t> PictureAt(int front, int sky) {
        titleFrontScroll = front;
        titleSkyScroll = sky;
        Frame(kNone);
        std::vector<uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(kScreenWidth) * kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(ReadPixel(kBackBuffer, x, y));
        }
        return pixels;
    }

    TempDir dir;
};

// A move is set up in the frame of the press with the cursor still at its old place; the next
// eight frames step it and the eighth snaps it onto the entry.
TEST_F(TitleScreen, TheCursorGlidesToTheNextEntry) {
    struct Case {
        const char* what;
        int fromIndex;
        int fromY;
        int input;
        int toIndex;
        int step;
        int ys[kGlideFrames];
    };
    const Case cases[] = {
        {"Up on the first entry wraps to ゲーム終了", 0, 308, kInputUp, 4, 16, {324, 340, 356, 372, 388, 404, 420, 420}},
        {"Down on ゲーム終了 wraps to the first", 4, 420, kInputDown, 0, -16, {404, 388, 372, 356, 340, 324, 308, 308}},
        {"Down to the next entry", 0, 308, kInputDown, 1, 4, {312, 316, 320, 324, 328, 332, 336, 336}},
        {"Up to the entry above", 2, 364, kInputUp, 1, -4, {360, 356, 352, 348, 344, 340, 336, 336}},
    };
    for (const Case& c : cases) {
        titleCursor.index = c.fromIndex;
        titleCursor.y = c.fromY;
        Frame(c.input);
        EXPECT_EQ(titleCursor.index, c.toIndex) << c.what;
        EXPECT_EQ(titleCursor.stepY, c.step) << c.what;
        EXPECT_EQ(titleCursor.y, c.fromY) << c.what;
        EXPECT_EQ(titleCursor.moving, 1) << c.what;
        for (int f = 0; f < kGlideFrames; ++f) {
            Frame(kNone);
            EXPECT_EQ(titleCursor.y, c.ys[f]) << c.what << ", frame " << f + 1;
            EXPECT_EQ(titleCursor.moving, f + 1 < kGlideFrames ? 1 : 0) << c.what << ", frame " << f + 1;
        }
    }
}

// A held direction moves one entry every 9 frames, and decide is not read while the cursor glides.
TEST_F(TitleScreen, AHeldDirectionRepeatsAndDecideWaitsForTheGlide) {
    std::vector<int> movedAt;
    int index = titleCursor.index;
    for (int f = 0; f < 30; ++f) {
        Frame(kInputDown);
        if (titleCursor.index != index) movedAt.push_back(f);
        index = titleCursor.index;
    }
    EXPECT_EQ(movedAt, (std::vector<int>{0, 9, 18, 27}));
    EXPECT_EQ(titleCursor.index, 4);
    while (titleCursor.moving) Frame(kNone);

    Frame(kInputUp);
    for (int f = 0; f < kGlideFrames; ++f) {
        Frame(kNone, 1);
        EXPECT_EQ(progress.saveSlot, 0) << "frame " << f + 1 << " of the glide";
    }
    Frame(kNone, 1);
    EXPECT_EQ(progress.saveSlot, 4) << "decide on 設定 once the cursor stands";
}

// With Up and Down both held the cursor moves up, and its target is the row of the entry it names.
TEST_F(TitleScreen, UpWinsWhenBothDirectionsAreHeld) {
    for (int from : {0, 1, 4}) {
        titleCursor.index = from;
        titleCursor.y = 308 + 28 * from;
        Frame(kInputUp | kInputDown);
        const int expected = from == 0 ? 4 : from - 1;
        EXPECT_EQ(titleCursor.index, expected) << "from " << from;
        EXPECT_EQ(titleCursor.targetY, 308 + 28 * expected) << "from " << from;
        for (int f = 0; f < kGlideFrames; ++f) Frame(kNone);
    }
}

// Decide opens the entry's sub-screen: a slot's box, the configuration window, or the end of the
// program after the frame.
TEST_F(TitleScreen, DecideOpensTheEntrysSubScreen) {
    for (int entry = 0; entry <= 4; ++entry) {
        EnterTitle();
        titleCursor.index = entry;
        titleCursor.y = 308 + 28 * entry;
        boxPhase = 2;
        slotChoice = 2;
        Frame(kNone, 1);
        EXPECT_EQ(progress.saveSlot, entry + 1) << "entry " << entry;
        EXPECT_EQ(boxPhase, 0) << "entry " << entry;
        EXPECT_EQ(slotChoice, 0) << "entry " << entry;
        EXPECT_EQ(quitRequested, entry == 4 ? 1 : 0) << "entry " << entry;
        EXPECT_EQ(scene, kSceneTitle) << "entry " << entry;
        quitRequested = 0;
        if (entry != 3) continue;
        Frame(kNone);
        EXPECT_EQ(progress.saveSlot, 4) << "the configuration window stays";
        EXPECT_EQ(boxFrame, 1) << "the configuration window opens";
    }
    Frame(kNone);
    EXPECT_EQ(progress.saveSlot, kSubQuit) << "quitting draws nothing more";
}

// The front layer moves a pixel a frame and the back layer half a pixel; each wraps on a counter
// value that shows the same picture as 0.
TEST_F(TitleScreen, TheLayersScrollAndWrapSeamlessly) {
    const std::vector<uint32_t> start = PictureAt(0, 0);
    EXPECT_EQ(PictureAt(640, 1280), start) << "both counters at their wrap";
    EXPECT_EQ(titleFrontScroll, 0);
    EXPECT_EQ(titleSkyScroll, 0);
    EXPECT_NE(PictureAt(1, 0), start) << "the front layer moved a pixel";
    EXPECT_NE(PictureAt(0, 2), start) << "the back layer moved a pixel";
    EXPECT_EQ(PictureAt(0, 2), PictureAt(0, 3)) << "the back layer moves every second frame";
    PictureAt(639, 1279);
    EXPECT_EQ(titleFrontScroll, 640);
    EXPECT_EQ(titleSkyScroll, 1280);
}

// Starting a game from the slot box: every start begins from new-game values and leaves nothing
// of the field from an earlier game; a continue with a valid save goes home, anything else shows
// the opening picture first.
TEST_F(TitleScreen, AGameStartsFromTheChosenSlot) {
    constexpr int kSlot = 3;
    constexpr int kSavedLife = 176;
    constexpr int kSavedCoins = 321;
    MapSpec home;
    dir.Write("map/Home_01.map", MapFileBytes(home));
    progress.maxLifePoints = kSavedLife;
    progress.coins = kSavedCoins;
    ASSERT_EQ(SaveGame(kSlot), 1);
    const std::string validSave = dir.Read("save/SaveData03.sav");

    struct Case {
        const char* what;
        int choice;
        const char* save;   // nullptr: no file
        int scene;
        int life;
        int coins;
    };
    const Case cases[] = {
        {"a new game over a save", kSlotChoiceNewGame, "valid", kSceneOpening, 128, 0},
        {"a continue of an empty slot", kSlotChoiceContinue, nullptr, kSceneOpening, 128, 0},
        {"a continue of a damaged slot", kSlotChoiceContinue, "damaged", kSceneOpening, 128, 0},
        {"a continue", kSlotChoiceContinue, "valid", kSceneField, kSavedLife, kSavedCoins},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.Path() + "/save/SaveData03.sav");
        if (c.save) dir.Write("save/SaveData03.sav", std::string(c.save) == "valid" ? validSave : "broken");
        EnterTitle();
        // What an earlier game and the slot labels may have left.
        progress.coins = 999;
        progress.lifePoints = 3;
        enemies[0].hitPoints = 4;
        enemyCount = 1;
        enemyBullets[0].live = 1;
        bulletCount = 1;
        spawnKinds[1] = 1;
        spawnTimer = 50;
        spawnedCount = 1;
        bossDefeatTimer = 40;
        enemyBarTimer = 9;
        player.shotLatch = 0;
        player.jumpLatch = 0;
        player.changeLatch = 0;
        player.shieldLatch = 0;
        // The box has just closed on slot 3.
        titleCursor.index = kSlot - 1;
        titleCursor.y = 308 + 28 * (kSlot - 1);
        slotChoice = c.choice;
        Frame(kNone);

        EXPECT_EQ(scene, c.scene) << c.what;
        EXPECT_EQ(progress.saveSlot, kSlot) << c.what;
        EXPECT_EQ(progress.lifePoints, c.life) << c.what;
        EXPECT_EQ(progress.maxLifePoints, c.life) << c.what;
        EXPECT_EQ(progress.coins, c.coins) << c.what;
        EXPECT_EQ(progress.keys, 5) << c.what;
        EXPECT_EQ(transitionRequest, 2) << c.what;
        EXPECT_EQ(deferTransition, 1) << c.what;
        EXPECT_EQ(slotChoice, 0) << c.what;
        EXPECT_EQ(boxPhase, 0) << c.what;
        EXPECT_EQ(enemies[0].hitPoints, 0) << c.what;
        EXPECT_EQ(enemyCount, 0) << c.what;
        EXPECT_EQ(enemyBullets[0].live, 0) << c.what;
        EXPECT_EQ(bulletCount, 0) << c.what;
        EXPECT_EQ(spawnKinds[1], 0) << c.what;
        EXPECT_EQ(spawnTimer, 0) << c.what;
        EXPECT_EQ(spawnedCount, 0) << c.what;
        EXPECT_EQ(bossDefeatTimer, 0) << c.what;
        EXPECT_EQ(enemyBarTimer, 0) << c.what;
        const int latches[] = {player.shotLatch, player.jumpLatch, player.changeLatch, player.shieldLatch};
        for (int latch : latches) EXPECT_EQ(latch, 1) << c.what;
        for (int image : {backgroundImages[1], backgroundImages[2], titleWindowFrame, titleWindowBack}) {
            EXPECT_EQ(image, kNoHandle) << c.what << ": the title's pictures are let go";
        }
        if (c.scene == kSceneOpening) {
            EXPECT_NE(backgroundImages[0], kNoHandle) << c.what << ": the opening picture";
            continue;
        }
        EXPECT_EQ(backgroundImages[0], kNoHandle) << c.what;
        EXPECT_TRUE(mapName == "Home_01") << c.what;
        EXPECT_TRUE(loadedMapName == "Home_01") << c.what;
        EXPECT_EQ(player.x, 480) << c.what;
        EXPECT_EQ(player.y, 352) << c.what;
        EXPECT_EQ(player.fx, 480.0) << c.what;
        EXPECT_EQ(player.fy, 352.0) << c.what;
        EXPECT_EQ(progress.magicPoints, 128.0) << c.what;
    }
}

// The opening picture stays until decide, which starts the practice dungeon.
TEST_F(TitleScreen, TheOpeningLeadsToThePracticeDungeon) {
    MapSpec practice;
    dir.Write("map/Practice_01.map", MapFileBytes(practice));
    titleCursor.index = 1;
    slotChoice = kSlotChoiceNewGame;
    Frame(kNone);
    ASSERT_EQ(scene, kSceneOpening);
    const int opening = backgroundImages[0];
    ASSERT_NE(opening, kNoHandle);
    transitionRequest = 0;
    deferTransition = 0;
    progress.lifePoints = 50;
    player.jumpLatch = 0;

    inputWord = 0;
    action = Actions{};
    OpeningFrame();
    EXPECT_EQ(scene, kSceneOpening);
    EXPECT_EQ(backgroundImages[0], opening);

    action.decide = 1;
    OpeningFrame();
    EXPECT_EQ(scene, kSceneField);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(backgroundImages[0], kNoHandle);
    EXPECT_TRUE(loadedMapName == "Practice_01");
    EXPECT_EQ(player.x, 128);
    EXPECT_EQ(player.y, 192);
    EXPECT_EQ(player.fx, 128.0);
    EXPECT_EQ(player.fy, 192.0);
    EXPECT_EQ(progress.lifePoints, 128);
    EXPECT_EQ(progress.magicPoints, 128.0);
    EXPECT_EQ(player.jumpLatch, 1);
    EXPECT_EQ(progress.saveSlot, 2);
}

}  // namespace
