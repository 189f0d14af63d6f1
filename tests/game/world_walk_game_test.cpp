// The first steps of a game, run headless in the real game with the real maps: from the surface
// through the cave's passage into the Slime dungeon, and up its planks to the first box.
#include <gtest/gtest.h>

#include "../support/game_dir.h"

namespace {

// The start file's first field frame comes after the splash and the first fade; keys held from
// frame 1 act from then on.
constexpr int kSurfaceStartColumn = 50;     // three columns left of the cave's passage
constexpr int kSurfaceRow = 11;
constexpr int kDungeonStartX = 3 * 32 - 16;      // the passage's script names column 3; a move stands the player half a cell left of it
constexpr int kStandingY = 352;             // feet on the bottom floor (row 13)
constexpr int kPlankStartColumn = 35;       // the floor before the stair of planks
constexpr int kRoomyLife = 400;             // slimes hurt on the way; the walk is not a fight

TEST(WorldWalk, TheCavePassageOnTheSurfaceLeadsIntoTheSlimeDungeon) {
    GameDir game;
    game.StartOn("Home_01", kSurfaceStartColumn, kSurfaceRow, kRoomyLife);
    // Walk right onto the passage, let go, press up.
    const JsonValue dump = game.Run(300, "1 Right\n124 -\n130 Up\n134 -\n");
    EXPECT_EQ(DumpText(dump, "mapName"), "Slime_01");
    EXPECT_EQ(DumpNumber(dump, "player.x"), kDungeonStartX);
    EXPECT_EQ(DumpNumber(dump, "player.y"), kStandingY);
}

TEST(WorldWalk, ThePlanksClimbToTheBoxOnTheShelfAndTheKeyOpensIt) {
    GameDir game;
    game.StartOn("Slime_01", kPlankStartColumn, kSurfaceRow, kRoomyLife, "所持鍵数=1\r\n");
    // Run right, jumping every 30 frames from plank to plank onto the shelf; the box's window
    // is closed by the next jump's decide.
    std::string input = "1 -\n";
    for (int frame = 85; frame < 400; frame += 30) {
        input += std::to_string(frame) + (frame == 85 ? " Right\n" : " Right+Z\n");
        if (frame > 85) input += std::to_string(frame + 14) + " Right\n";
    }
    input += "400 -\n";
    const JsonValue dump = game.Run(400, input);
    EXPECT_EQ(DumpText(dump, "mapName"), "Slime_01");
    EXPECT_EQ(DumpNumber(dump, "openedBoxes.0"), 1);
    EXPECT_EQ(DumpNumber(dump, "progress.keys"), 0);
    EXPECT_EQ(DumpNumber(dump, "progress.coins"), 30);
    EXPECT_TRUE(dump.At("window") && dump.At("window")->IsNull()) << "the box's window was closed";
}

}  // namespace
