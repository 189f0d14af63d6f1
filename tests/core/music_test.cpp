/*
 * Tests SwitchAreaMusic, which keeps the area's track name in areaMusic and the playing sound in
 * musicHandle, on the headless platform. It also tests PlatformVolume's mapping of a setting onto
 * 0..255. Because musicHandle and areaMusic are globals, SetUp writes the dummy tracks and points
 * baseDirectory at the temp directory. It also stops and frees any handle left by an earlier test.
 */
#include <gtest/gtest.h>

#include "../support/headless.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "field/field_state.h"
#include "world/world_state.h"
#include "core/music.h"
#include "platform/platform.h"

namespace {

// Registered at static initialisation, so gtest sets the headless platform up once before any test
// in the binary runs.
const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// Tracks are dummy files: the headless platform plays them silently but keeps their state.
class Music : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"BGM_Main.mp3", "BGM_Cave.mp3", "BGM_Sky.mp3"}) dir.Write(std::string("sound/") + name, "ID3");
        baseDirectory.Assign(dir.Path().c_str());
        StopSound(musicHandle);
        DeleteSound(musicHandle);
        musicHandle = kNoHandle;
        areaMusic.Assign("");
    }

    static bool Playing() { return IsSoundPlaying(musicHandle) == 1; }

    TempDir dir;
};

TEST_F(Music, TheSameTrackPlaysOnWithoutARestart) {
    SwitchAreaMusic("BGM_Cave.mp3");
    int first = musicHandle;
    ASSERT_TRUE(Playing());
    SwitchAreaMusic("BGM_Cave.mp3");
    EXPECT_EQ(musicHandle, first);
    EXPECT_TRUE(Playing());
    SwitchAreaMusic("BGM_Sky.mp3");
    EXPECT_TRUE(areaMusic == "BGM_Sky.mp3");
    EXPECT_TRUE(Playing());
    EXPECT_NE(IsSoundPlaying(first), 1);
}

// An empty name stops the music but leaves areaMusic as it was. Asking again for that same track
// keeps the handle and stays silent, while a different track plays.
TEST_F(Music, AnEmptyNameSilencesAndTheSameNameStaysSilent) {
    SwitchAreaMusic("BGM_Cave.mp3");
    int cave = musicHandle;
    SwitchAreaMusic("");
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(areaMusic == "BGM_Cave.mp3");
    SwitchAreaMusic("BGM_Cave.mp3");
    EXPECT_EQ(musicHandle, cave);
    EXPECT_FALSE(Playing());
    SwitchAreaMusic("BGM_Sky.mp3");
    EXPECT_TRUE(Playing());
}

// A missing file switches to BGM_Main.mp3, and areaMusic records the name that is actually
// playing.
TEST_F(Music, AMissingTrackFallsBackToTheMainTheme) {
    SwitchAreaMusic("BGM_Missing.mp3");
    EXPECT_TRUE(areaMusic == "BGM_Main.mp3");
    int main = musicHandle;
    EXPECT_TRUE(Playing());
    // Another missing track finds the main theme already playing and lets it go on.
    SwitchAreaMusic("BGM_Gone.mp3");
    EXPECT_EQ(musicHandle, main);
    EXPECT_TRUE(Playing());
}

// The in-range cases match 255 * setting / 100 rounded down. For example, 60 gives 15300 / 100 =
// 153, and 1 gives 2.55, which becomes 2.
TEST_F(Music, VolumeSettingsMapOntoThePlatformsRange) {
    struct Case {
        int setting;
        int platform;
    };
    // Out of range counts as the nearer end, without overflowing on the way.
    const Case cases[] = {{0, 0}, {100, 255}, {60, 153}, {1, 2}, {99, 252}, {99999999, 255}, {-7, 0}};
    for (const Case& c : cases) EXPECT_EQ(PlatformVolume(c.setting), c.platform) << c.setting;
}

}  // namespace
