#include "nested_loop_fixture.h"

#include <filesystem>

#include "core/core_state.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/scene_loop.h"
#include "platform/platform.h"

namespace {

bool platformStarted = false;
std::function<void()> pendingLook;

// Shuts the platform down after the last test, so that its pictures are released.
class PlatformEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!platformStarted) return;
        ShutdownPlatform();
        platformStarted = false;
    }
};

::testing::Environment* const platformEnvironment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

void StartPlatform() {
    if (platformStarted) return;
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    o.seedGiven = true;
    ConfigurePlatform(o);
    ASSERT_EQ(InitPlatform(), 0);
    platformStarted = true;
    SetDrawTarget(kBackBuffer);
    SetTransparentColour(0, 255, 0);
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(frameCapture);
    RemakeOffscreen(windowBackdrop);
    RemakeOffscreen(screenPicture);
    baseDirectory.Assign(HOSHINAGI_GAME_DIR);
    LoadPictureCatalogue();
    LoadSoundCatalogue();
}

void BackToTitle() { scene = kSceneTitle; }

// The look is taken out before it runs, so that it may plan another one.
void TakeLook() {
    std::function<void()> look = std::move(pendingLook);
    pendingLook = nullptr;
    if (look) look();
}

std::string plannedKeys;

int Configure(int64_t frameLimit) {
    PlatformOptions o;
    o.headless = true;
    o.fast = true;
    o.inputScript = plannedKeys.c_str();
    o.frameLimit = frameLimit;
    return ConfigurePlatform(o);
}

void PlainPlatform() {
    PlatformOptions plain;
    plain.headless = true;
    plain.fast = true;
    ConfigurePlatform(plain);
}

}  // namespace

void NestedLoopTest::SetUp() {
    StartPlatform();
    const std::filesystem::path built(HOSHINAGI_GAME_DIR);
    const std::filesystem::path base(dir.Path());
    for (const char* sub : {"data", "sound", "map", "text"}) std::filesystem::create_directory_symlink(built / sub, base / sub);
    std::filesystem::create_directory(base / "save");
    baseDirectory.Assign(dir.Path().c_str());
    gameSettings.keyAssign = KeyAssign{0, 1, 2, 3, 4, 5, 6, 7, 8};   // Z decides, X cancels
    returnToTitle = BackToTitle;
    quitRequested = 0;
    action = Actions{};
    inputWord = 0;
    RemakeOffscreen(backdropCopy);
    RemakeOffscreen(screenPicture);
}

void NestedLoopTest::TearDown() {
    PlainPlatform();
    SetFrameLimitHandler(nullptr);
    pendingLook = nullptr;
    returnToTitle = nullptr;
    quitRequested = 0;
    // A loop left by a test that failed must not hand its keys to the next test.
    ReadInput();
}

void NestedLoopTest::Plan(const KeyPlan& keys, int lookAt, std::function<void()> look) {
    start_ = PresentedFrames();
    std::string text;
    for (const auto& [frame, held] : keys) text += std::to_string(start_ + frame) + " " + held + "\n";
    text += std::to_string(start_ + kLastResortFrame) + " Esc\n";
    dir.Write("keys.txt", text);
    plannedKeys = dir.Path() + "/keys.txt";
    ASSERT_EQ(Configure(lookAt > 0 ? start_ + lookAt : 0), 0);
    pendingLook = std::move(look);
    SetFrameLimitHandler(TakeLook);
    // Nothing is held from before the plan: a key planned for a frame is a fresh press there.
    ReadInput();
}

void NestedLoopTest::LookAgainAt(int frame, std::function<void()> look) {
    // The keys are read again from the top: the reading after this frame sees none, and the next
    // frame takes up those planned for it.
    Configure(start_ + frame);
    pendingLook = std::move(look);
}

int64_t NestedLoopTest::FramesSincePlan() const { return PresentedFrames() - start_; }
