// The text scripts: where they are looked for, how a message's lines are laid out, how its window
// waits and is left, and where a passage or the return to the surface puts the player.
#include "field_fixture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../support/temp_dir.h"
#include "../world/map_bytes.h"
#include "core/core_state.h"
#include "core/helpers.h"
#include "field/field_state.h"
#include "field/map_load.h"
#include "field/scripts.h"
#include "platform/platform.h"
#include "world/world_state.h"

namespace {

constexpr int kZoomFrames = 16;
constexpr int kFirstWaitingFrame = kZoomFrames + 1;
constexpr int kCentreColumn = 320;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr const char* kBlock = "■";   // a solid glyph: its top row is easy to find
// Far after anything a test waits for: Escape gets a loop that missed its key out of its wait.
constexpr int kLastResortFrame = 400;

// What one presented frame showed, taken by the platform's frame-limit handler.
struct Look {
    bool taken = false;
    std::vector<std::string> lines;      // the window's lines as recorded for the harness
    std::vector<unsigned> column;        // column 320 of the screen, top to bottom
};
Look look;

void TakeLook() {
    look.taken = true;
    look.lines.clear();
    for (int i = 0; i < windowLineCount; ++i) look.lines.push_back(windowLines[i].Text());
    look.column.clear();
    for (int y = 0; y < kScreenHeight; ++y) look.column.push_back(ReadPixel(kBackBuffer, kCentreColumn, y) & kWhite);
}

// The first row of each run of pure white in the looked-at column.
std::vector<int> WhiteRunTops(const std::vector<unsigned>& column) {
    std::vector<int> tops;
    bool inRun = false;
    for (int y = 0; y < static_cast<int>(column.size()); ++y) {
        const bool white = column[static_cast<size_t>(y)] == kWhite;
        if (white && !inRun) tops.push_back(y);
        inRun = white;
    }
    return tops;
}

void BackToTitle() { scene = kSceneTitle; }

class Scripts : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BuildMap(20, {});
        baseDirectory.Assign(dir.Path().c_str());
        gameSettings.keyAssign = KeyAssign{0, 1, 2, 3, 4, 5, 6, 7, 8};   // Z decides, X cancels
        returnToTitle = BackToTitle;
        look = Look{};
    }

    void TearDown() override {
        PlatformOptions plain;
        plain.headless = true;
        plain.fast = true;
        ConfigurePlatform(plain);
        SetFrameLimitHandler(nullptr);
        returnToTitle = nullptr;
        quitRequested = 0;
    }

    // Keys held from the given frame on, counted from the next frame presented (1), and a look at
    // the screen as frame `lookAt` is presented (0: none).
    void Plan(const std::vector<std::pair<int, std::string>>& keys, int lookAt) {
        start = PresentedFrames();
        std::string text;
        for (const auto& [frame, held] : keys) text += std::to_string(start + frame) + " " + held + "\n";
        text += std::to_string(start + kLastResortFrame) + " Esc\n";
        dir.Write("keys.txt", text);
        const std::string path = dir.Path() + "/keys.txt";
        PlatformOptions o;
        o.headless = true;
        o.fast = true;
        o.inputScript = path.c_str();
        o.frameLimit = lookAt > 0 ? start + lookAt : 0;
        ASSERT_EQ(ConfigurePlatform(o), 0);
        SetFrameLimitHandler(TakeLook);
    }

    int64_t FramesSincePlan() const { return PresentedFrames() - start; }

    void WriteText(const std::string& name, const std::string& bytes) { dir.Write("text/" + name, bytes); }
    void WriteMap(const std::string& name, const MapSpec& layout) { dir.Write("map/" + name + ".map", MapFileBytes(layout)); }

    // Runs a message script, closing its window with decide a few frames after it has been looked at.
    void ShowAndClose(int kind, int boss) {
        Plan({{kFirstWaitingFrame + 3, "Z"}, {kFirstWaitingFrame + 5, "-"}}, kFirstWaitingFrame + 1);
        ClearTarget();
        RunMessageScript(kind, boss);
    }

    TempDir dir;
    int64_t start = 0;
};

// The message point's file is named by the cell under the player's middle, with three digits for
// the column and two for the row; the boss's by its flag in two digits.
TEST_F(Scripts, ScriptsAreFoundByTheirPointOrBoss) {
    struct Case {
        int x, y;
        int kind, boss;
        const char* file;
    };
    const Case cases[] = {
        {192, 80, kScriptMessage, 0, "[MSG] Main_05-007-03.txt"},
        {3904, 336, kScriptMessage, 0, "[MSG] Main_05-123-11.txt"},
        {100, 100, kScriptBoss, 0, "[BOSS] 00.txt"},
        {100, 100, kScriptBoss, 4, "[BOSS] 04.txt"},
    };
    mapName.Assign("Main_05");
    for (const Case& c : cases) {
        TempDir only;
        baseDirectory.Assign(only.Path().c_str());
        only.Write(std::string("text/") + c.file, "found\r\n");
        PlacePlayer(c.x, c.y);
        look = Look{};
        ShowAndClose(c.kind, c.boss);
        ASSERT_TRUE(look.taken) << c.file;
        EXPECT_EQ(look.lines, std::vector<std::string>{"found"}) << c.file;
        EXPECT_EQ(scene, kSceneField) << c.file;
    }
}

// Without its file a point shows nothing; the event is used up all the same.
TEST_F(Scripts, AMissingScriptShowsNothing) {
    mapName.Assign("Main_05");
    WriteText("[MSG] Main_05-7-3.txt", "wrong name\r\n");
    WriteText("[BOSS] 0.txt", "wrong name\r\n");
    PlacePlayer(192, 80);
    eventType = kEventMessage;
    const int64_t before = PresentedFrames();
    RunMessageScript(kScriptMessage, 0);
    RunMessageScript(kScriptBoss, 0);
    EXPECT_EQ(PresentedFrames(), before);
    EXPECT_EQ(eventType, kEventNone);
    EXPECT_EQ(windowStyle, kNoWindow);
}

// n lines lie at y = 244 - 14n + 28i, centred on the screen; an empty line draws nothing but keeps
// its place. Lines past the sixth are not read.
TEST_F(Scripts, LinesAreStackedAroundTheWindowsMiddle) {
    const std::string b = kBlock;
    struct Case {
        std::string file;
        std::vector<int> ys;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {b + "\r\n" + b + "\r\n" + b + "\r\n", {202, 230, 258}, {b, b, b}},
        {b + "\r\n" + b + "\r\n" + b + "\r\n" + b + "\r\n" + b + "\r\n" + b + "\r\n" + b + "\r\n",
         {160, 188, 216, 244, 272, 300},
         {b, b, b, b, b, b}},
        {b + "\r\n\r\n" + b + "\r\n", {202, 258}, {b, "", b}},
        {"\r\n" + b, {244}, {"", b}},
    };
    // Where the block's white starts below the y it is drawn at.
    ClearTarget();
    DrawShadowText(kCentreColumn - TextWidth(kBlock, 2, 0) / 2, 100, kBlock, 0);
    std::vector<unsigned> reference;
    for (int y = 0; y < kScreenHeight; ++y) reference.push_back(ReadPixel(kBackBuffer, kCentreColumn, y) & kWhite);
    const std::vector<int> referenceTops = WhiteRunTops(reference);
    ASSERT_EQ(referenceTops.size(), 1u);
    const int offset = referenceTops[0] - 100;

    mapName.Assign("Main_05");
    PlacePlayer(192, 80);
    for (const Case& c : cases) {
        WriteText("[MSG] Main_05-007-03.txt", c.file);
        look = Look{};
        ShowAndClose(kScriptMessage, 0);
        ASSERT_TRUE(look.taken);
        std::vector<int> expected;
        for (int y : c.ys) expected.push_back(y + offset);
        EXPECT_EQ(WhiteRunTops(look.column), expected) << c.ys.size() << " lines drawn";
        EXPECT_EQ(look.lines, c.lines);
    }
}

// Decide or cancel closes the window; the button that did it does not act in the field next.
TEST_F(Scripts, DecideOrCancelClosesTheWindow) {
    mapName.Assign("Main_05");
    PlacePlayer(192, 80);
    WriteText("[MSG] Main_05-007-03.txt", "one\r\ntwo\r\n");
    for (const char* key : {"Z", "X"}) {
        player.jumpLatch = player.shotLatch = player.changeLatch = player.shieldLatch = 0;
        eventType = kEventMessage;
        Plan({{kFirstWaitingFrame + 2, key}, {kFirstWaitingFrame + 3, "-"}}, 0);
        RunMessageScript(kScriptMessage, 0);
        EXPECT_EQ(scene, kSceneField) << key;
        EXPECT_EQ(FramesSincePlan(), kFirstWaitingFrame + 2 + kZoomFrames) << key;
        EXPECT_EQ(windowStyle, kNoWindow) << key;
        EXPECT_EQ(eventType, kEventNone) << key;
        EXPECT_EQ(player.jumpLatch + player.shotLatch + player.changeLatch + player.shieldLatch, 4) << key;
    }
}

// A file with no lines still opens its window, empty, and waits for it to be closed.
TEST_F(Scripts, AnEmptyScriptShowsAnEmptyWindow) {
    mapName.Assign("Main_05");
    PlacePlayer(192, 80);
    WriteText("[MSG] Main_05-007-03.txt", "");
    ShowAndClose(kScriptMessage, 0);
    ASSERT_TRUE(look.taken);
    EXPECT_TRUE(look.lines.empty());
    EXPECT_TRUE(WhiteRunTops(look.column).empty());
    EXPECT_EQ(windowStyle, kNoWindow);
}

// Escape (back to the title) or the program quitting leaves a waiting window at once: no closing
// zoom, no latched buttons.
TEST_F(Scripts, EscapeOrQuittingLeavesAWaitingWindowAtOnce) {
    mapName.Assign("Main_05");
    PlacePlayer(192, 80);
    WriteText("[MSG] Main_05-007-03.txt", "wait\r\n");

    Plan({{kFirstWaitingFrame + 1, "Esc"}, {kFirstWaitingFrame + 3, "-"}}, 0);
    RunMessageScript(kScriptMessage, 0);
    EXPECT_EQ(scene, kSceneTitle);
    EXPECT_EQ(FramesSincePlan(), kFirstWaitingFrame);
    EXPECT_EQ(windowStyle, kNoWindow);
    EXPECT_EQ(player.jumpLatch, 0);

    scene = kSceneField;
    quitRequested = 1;
    Plan({}, 0);
    RunMessageScript(kScriptMessage, 0);
    EXPECT_EQ(FramesSincePlan(), kZoomFrames);
    EXPECT_EQ(windowStyle, kNoWindow);
    EXPECT_EQ(player.jumpLatch, 0);
}

class Moves : public Scripts {
protected:
    void SetUp() override {
        Scripts::SetUp();
        MapSpec here;
        here.width = 30;
        here.tiles.assign(30 * kMapRows, 0);
        here.tiles[0] = 1;   // row 0, column 0
        WriteMap("Main_05", here);
        WriteMap("Main_06", MapSpec{});
        mapName.Assign("Main_05");
        ASSERT_EQ(LoadMap(), 1);
        PlacePlayer(192, 80);
        // What a reload would undo.
        tileGrid[0] = 77;
        effects[0].live = 1;
        effectCount = 1;
        eventType = kEventPassage;
        enemyBarTimer = 50;
    }

    void WriteMove(const std::string& bytes) { WriteText("[MOVE] Main_05-007-03.txt", bytes); }
};

// "-" moves within the map without reloading it; a name loads that map, even the current one.
// The player stands at x = column * 32 - 16, y = row * 32, and the new place fades in.
TEST_F(Moves, APassagePlacesThePlayerByColumnAndRow) {
    struct Case {
        const char* script;
        const char* map;
        int x, y;
        bool reloaded;
    };
    const Case cases[] = {
        {"-\r\n20\r\n11\r\n", "Main_05", 624, 352, false},
        {"Main_05\r\n3\r\n4\r\n", "Main_05", 80, 128, true},
        {"Main_06\r\n2\r\n5", "Main_06", 48, 160, true},
        {"-\r\n 7 cells\r\n+3\r\n", "Main_05", 208, 96, false},
    };
    for (const Case& c : cases) {
        SetUp();
        WriteMove(c.script);
        player.vx = 2.0;
        player.airborne = 1;
        RunMoveScript(kMovePassage);
        EXPECT_TRUE(mapName == c.map) << c.script;
        EXPECT_EQ(player.x, c.x) << c.script;
        EXPECT_EQ(player.y, c.y) << c.script;
        EXPECT_EQ(player.fx, c.x) << c.script;
        EXPECT_EQ(player.fy, c.y) << c.script;
        EXPECT_EQ(player.airborne, 0) << c.script;
        EXPECT_EQ(player.vx, 0.0) << c.script;
        EXPECT_EQ(tileGrid[0] != 77, c.reloaded) << c.script;
        EXPECT_EQ(effects[0].live, c.reloaded ? 0 : 1) << c.script;
        EXPECT_EQ(transitionRequest, 2) << c.script;
        EXPECT_EQ(deferTransition, 1) << c.script;
        EXPECT_EQ(eventType, kEventNone) << c.script;
        EXPECT_EQ(enemyBarTimer, 0) << c.script;
        TearDown();
    }
}

// A script that is missing, cut short, names a map with no file or a name outside the map
// directory moves nobody: only the warp sound has played.
TEST_F(Moves, ScriptsWithoutAPlaceToGoMoveNobody) {
    const char* scripts[] = {
        nullptr,
        "",
        "Main_06\r\n",
        "Main_06\r\n2\r\n",
        "Main_77\r\n2\r\n5\r\n",
        "..\r\n2\r\n5\r\n",
        "../map/Main_06\r\n2\r\n5\r\n",
        "map\\Main_06\r\n2\r\n5\r\n",
    };
    for (const char* script : scripts) {
        const std::string what = script ? script : "(no file)";
        SetUp();
        if (script) WriteMove(script);
        RunMoveScript(kMovePassage);
        EXPECT_TRUE(mapName == "Main_05") << what;
        EXPECT_EQ(tileGrid[0], 77) << what;
        EXPECT_EQ(player.x, 192) << what;
        EXPECT_EQ(player.y, 80) << what;
        EXPECT_EQ(transitionRequest, 0) << what;
        EXPECT_EQ(deferTransition, 0) << what;
        EXPECT_EQ(eventType, kEventNone) << what;
        EXPECT_EQ(enemyBarTimer, 0) << what;
        TearDown();
    }
}

// The return to the surface fades the field to white and comes back from white at the home's door
// (Home_01, column 15, row 11); without the surface's map the field comes back from white as it was.
TEST_F(Moves, TheReturnToTheSurfaceGoesThroughWhite) {
    constexpr int kFadeFrames = 17;   // kind 1: 16 blends, then the white itself
    WriteMap("Home_01", MapSpec{});
    Plan({}, kFadeFrames);
    RunMoveScript(kMoveToSurface);
    EXPECT_EQ(FramesSincePlan(), kFadeFrames);
    ASSERT_TRUE(look.taken);
    EXPECT_EQ(look.column[240], kWhite);
    EXPECT_TRUE(mapName == "Home_01");
    EXPECT_TRUE(areaName == "地上");
    EXPECT_EQ(player.x, 464);
    EXPECT_EQ(player.y, 352);
    EXPECT_EQ(ReadPixel(backdropCopy, 320, 240) & kWhite, kWhite);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(eventType, kEventNone);

    SetUp();
    std::filesystem::remove(dir.Path() + "/map/Home_01.map");
    Plan({}, 0);
    RunMoveScript(kMoveToSurface);
    EXPECT_EQ(FramesSincePlan(), kFadeFrames);
    EXPECT_TRUE(mapName == "Main_05");
    EXPECT_EQ(player.x, 192);
    EXPECT_EQ(ReadPixel(backdropCopy, 320, 240) & kWhite, kWhite);
    EXPECT_EQ(transitionRequest, 2);
}

}  // namespace
