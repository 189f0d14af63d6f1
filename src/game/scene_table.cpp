// The table of scenes: each scene number and the handler that updates and draws one frame of it.
// A scene whose screen is not there yet has no handler and draws nothing.
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/field_frame.h"

SceneHandler sceneHandlers[kSceneCount] = {
    nullptr,  // kSceneTitle
    RunFieldFrame,  // kSceneField
    nullptr,  // kSceneStatus
    nullptr,  // kSceneShop
    nullptr,  // kSceneHome
    nullptr,  // kSceneOpening
    nullptr,  // kSceneEnding
};
