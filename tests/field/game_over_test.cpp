// Game over: how it begins (also below the screen), the burst of stars against a seeded generator,
// the picture's frame, decide back to the title, and what stays alive in the field behind it.
#include "field_fixture.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "field/game_over.h"
#include "field/new_game.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

constexpr unsigned kPictureColour = 0xC02040;

int titleCalls = 0;
void CountTitle() { ++titleCalls; }
int menuCalls = 0;
void CountMenu() { ++menuCalls; }
int shopCalls = 0;
void CountShop() {
    ++shopCalls;
    eventType = kEventNone;
}

// Two maps of one area in a game directory of their own, with the game's pictures and sounds:
// falling off the first leads to the second.
class GameOverTest : public FieldTest {
protected:
    GameOverTest() {
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        MapSpec layout;   // a 20-column map with ground on its bottom row
        dir.Write("map/Fall_01.map", MapFileBytes(layout));
        dir.Write("map/Fall_02.map", MapFileBytes(layout));
    }

    // Also run again by the tables of cases, for a fresh field each.
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(40, {});
        baseDirectory.Assign(dir.Path().c_str());
        mapName.Assign("Fall_01");
        progress.maxLifePoints = 128;
        progress.lifePoints = 128;
        titleCalls = 0;
        menuCalls = 0;
        shopCalls = 0;
        returnToTitle = CountTitle;
        fieldScreens = {};
    }

    void TearDown() override {
        returnToTitle = nullptr;
        fieldScreens = {};
        ResetProgress();
        baseDirectory.Assign("");
    }

    // Game over on an empty map, with every star already gone.
    void StartGameOverWithoutStars() {
        progress.lifePoints = 0;
        PlacePlayer(300, 200);
        RunFrames(1);
        ASSERT_EQ(gameOver, 1);
        for (GameOverStar& star : gameOverStars) star.live = 0;
    }

    // Runs game over until gameOverFrames is `frames`.
    static void RunGameOverTo(int frames) {
        while (gameOverFrames < frames) RunFrames(1);
    }

    TempDir dir;
};

TEST_F(GameOverTest, NoLifeLeftEndsTheGameWhereverThePlayerIs) {
    struct Case {
        int lifePoints;
        double y;             // where the player is when the frame starts
        int gameOverWanted;
        const char* mapWanted;
    };
    const Case cases[] = {
        {0, 200.0, 1, "Fall_01"},
        {0, 500.0, 1, "Fall_01"},     // below the screen: game over, not the map below
        {0, -100.0, 1, "Fall_01"},    // above it: not the map above either
        {1, 500.0, 0, "Fall_02"},     // with life left the fall leads to the next map
    };
    for (const Case& c : cases) {
        SetUp();
        PlacePlayer(300, c.y);
        player.airborne = 1;
        progress.lifePoints = c.lifePoints;
        RunFrames(1);
        EXPECT_EQ(gameOver, c.gameOverWanted) << c.lifePoints << " LP at y " << c.y;
        EXPECT_TRUE(mapName == c.mapWanted) << c.lifePoints << " LP at y " << c.y << ": " << mapName.Text();
        TearDown();
    }
}

TEST_F(GameOverTest, BeginningStopsTheMusicAndLoadsThePicture) {
    areaMusic.Assign("BGM_Stone.mp3");
    musicHandle = LoadSound((baseDirectory + "\\sound\\BGM_Stone.mp3").Text(), 3, -1);
    ASSERT_NE(musicHandle, kNoHandle);
    PlaySound(musicHandle, kPlayLoop, 1);
    const int track = musicHandle;
    progress.lifePoints = 0;
    PlacePlayer(300, 200);
    RunFrames(1);
    ASSERT_EQ(gameOver, 1);
    EXPECT_EQ(progress.lifePoints, 0);
    EXPECT_EQ(musicHandle, kNoHandle);
    EXPECT_EQ(IsSoundPlaying(track), -1);   // stopped and let go
    // Emptied, so that the next map starts its music even when it names the same track.
    EXPECT_TRUE(areaMusic == "");
    EXPECT_NE(gameOverImage, kNoHandle);
    EXPECT_EQ(gameOverFrames, 1);   // the frame that began it also drew it

    // The player is neither moved nor updated any more.
    Press(kInputRight, 1);
    RunFrames(30);
    EXPECT_EQ(player.x, 300);
    EXPECT_EQ(player.y, 200);
}

// With a fixed seed the burst is the same every time: each star takes its cell, then the aim's
// y and x, then its speed, and nothing else rolls in between.
TEST_F(GameOverTest, StarsTakeTheirRollsInOrder) {
    constexpr uint32_t kSeed = 4242;
    cameraX = 100;
    PlacePlayer(400, 300);
    progress.lifePoints = 0;
    SeedRandom(kSeed);
    BeginGameOver();
    const int nextAfterStars = Random(1000000);

    SeedRandom(kSeed);
    int slowStars = 0;
    for (int i = 0; i < kGameOverStars; ++i) {
        const GameOverStar& star = gameOverStars[i];
        const int cell = Random(5);
        const int aimY = Random(480) - 240;
        const int aimX = Random(640) - 320;
        const int speedRoll = Random(32);
        ASSERT_EQ(star.live, 1) << i;
        EXPECT_EQ(star.x, 332.0) << i;   // the player's screen x 300, plus 16 and 16
        EXPECT_EQ(star.y, 300.0) << i;
        EXPECT_EQ(star.frame, cell) << i;
        EXPECT_EQ(star.tick, 0) << i;
        // The slowest stars still move at 0.2 pixels a frame.
        const double speed = speedRoll <= 2 ? 0.2 : 0.1 * speedRoll;
        if (speedRoll <= 2) ++slowStars;
        EXPECT_NEAR(std::hypot(star.vx, star.vy), speed, 1e-9) << i;
        // Along the aim: the same direction, and the same sides.
        EXPECT_NEAR(star.vx * aimY, star.vy * aimX, 1e-6) << i;
        if (aimX != 0) {
            EXPECT_EQ(star.vx > 0, aimX > 0) << i;
        }
        if (aimY != 0) {
            EXPECT_EQ(star.vy > 0, aimY > 0) << i;
        }
    }
    EXPECT_EQ(Random(1000000), nextAfterStars);
    EXPECT_GT(slowStars, 0) << "the seed gives no slow star; pick another";
}

TEST_F(GameOverTest, StarsTurnTheirCellsEveryTwoFramesAndLeaveTheScreen) {
    progress.lifePoints = 0;
    PlacePlayer(300, 200);
    RunFrames(1);
    for (GameOverStar& star : gameOverStars) star.live = 0;
    // One star moving left, one that has nearly left the screen at the bottom.
    gameOverStars[0] = {100.0, 100.0, -1.5, 0.0, 4, 0, 1};
    gameOverStars[1] = {200.0, 479.0, 0.0, 2.0, 0, 0, 1};
    RunFrames(1);
    EXPECT_EQ(gameOverStars[0].frame, 4);
    EXPECT_EQ(gameOverStars[0].tick, 1);
    EXPECT_EQ(gameOverStars[0].x, 98.5);
    EXPECT_EQ(gameOverStars[1].live, 0);
    RunFrames(1);
    EXPECT_EQ(gameOverStars[0].frame, 5);
    EXPECT_EQ(gameOverStars[0].tick, 0);
    RunFrames(2);
    EXPECT_EQ(gameOverStars[0].frame, 0);   // back to the first cell after the sixth
    RunFrames(84);
    EXPECT_EQ(gameOverStars[0].live, 1);    // at x -32: a sliver of the cell still shows
    RunFrames(1);
    EXPECT_EQ(gameOverStars[0].live, 0);
}

TEST_F(GameOverTest, ThePictureShowsFromFrame101) {
    StartGameOverWithoutStars();
    DeleteImage(gameOverImage);
    gameOverImage = SolidImage(64, 64, kPictureColour);
    RunGameOverTo(100);
    EXPECT_NE(BackPixel(150 + 32, 200 + 32), kPictureColour);
    RunFrames(1);
    ASSERT_EQ(gameOverFrames, 101);
    EXPECT_EQ(BackPixel(150, 200), kPictureColour);
    EXPECT_EQ(BackPixel(150 + 63, 200 + 63), kPictureColour);
    EXPECT_NE(BackPixel(149, 200), kPictureColour);
}

TEST_F(GameOverTest, TheCounterComesBackTo200PastItsTop) {
    StartGameOverWithoutStars();
    gameOverFrames = 9998;
    RunFrames(1);
    EXPECT_EQ(gameOverFrames, 9999);
    RunFrames(1);
    EXPECT_EQ(gameOverFrames, 200);
}

TEST_F(GameOverTest, DecideReturnsToTheTitleOnlyFromFrame121) {
    struct Case {
        int pressedOnFrame;
        int titleWanted;
    };
    const Case cases[] = {{2, 0}, {101, 0}, {120, 0}, {121, 1}, {500, 1}};
    for (const Case& c : cases) {
        SetUp();
        StartGameOverWithoutStars();
        RunGameOverTo(c.pressedOnFrame - 1);
        action.decide = 1;
        RunFrames(1);
        action.decide = 0;
        EXPECT_EQ(titleCalls, c.titleWanted) << "decide on frame " << c.pressedOnFrame;
        // Leaving lets the picture go; staying keeps it on the screen.
        EXPECT_EQ(gameOverImage == kNoHandle, c.titleWanted == 1) << "decide on frame " << c.pressedOnFrame;
        TearDown();
    }
}

TEST_F(GameOverTest, WithoutATitleDecideOnlyLetsThePictureGo) {
    returnToTitle = nullptr;
    StartGameOverWithoutStars();
    RunGameOverTo(130);
    action.decide = 1;
    RunFrames(1);
    EXPECT_EQ(gameOverImage, kNoHandle);
    EXPECT_EQ(gameOver, 1);
}

TEST_F(GameOverTest, TheMenuStaysShutButFieldEventsStillRun) {
    fieldScreens.openMenu = CountMenu;
    fieldScreens.enterShop = CountShop;
    StartGameOverWithoutStars();
    action.menu = 1;
    RunFrames(3);
    EXPECT_EQ(menuCalls, 0);
    eventType = kEventShop;
    RunFrames(1);
    EXPECT_EQ(shopCalls, 1);
    EXPECT_EQ(eventType, kEventNone);

    gameOver = 0;   // the same menu press in play opens the menu
    progress.lifePoints = 1;
    RunFrames(1);
    EXPECT_EQ(menuCalls, 1);
}

TEST_F(GameOverTest, ANewGameClearsGameOverAndLetsThePictureGo) {
    progress.lifePoints = 0;
    PlacePlayer(300, 200);
    RunFrames(150);
    ASSERT_NE(gameOverImage, kNoHandle);
    ResetProgress();
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(gameOverFrames, 0);
    EXPECT_EQ(gameOverImage, kNoHandle);
    for (const GameOverStar& star : gameOverStars) ASSERT_EQ(star.live, 0);
}

TEST_F(GameOverTest, ABeginWhileGameOverShowsChangesNothing) {
    StartGameOverWithoutStars();
    RunGameOverTo(50);
    const int image = gameOverImage;
    BeginGameOver();
    EXPECT_EQ(gameOverFrames, 50);
    EXPECT_EQ(gameOverImage, image);
}

// The end of a boss's fall clears the same counter the game over counts with.
TEST_F(GameOverTest, TheEndOfABossFallClearsTheFrameCounter) {
    PlacePlayer(300, 200);
    gameOverFrames = 77;
    bossDefeatTimer = 1;
    RunFrames(1);
    EXPECT_EQ(bossDefeatTimer, 0);
    EXPECT_EQ(gameOverFrames, 0);
}

}  // namespace
