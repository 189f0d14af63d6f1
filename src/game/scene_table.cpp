// The table of scenes: each scene number and the handler that updates and draws one frame of it.
// A scene whose screen is not there yet has no handler and draws nothing.
#include "core/core_state.h"
#include "core/scene_loop.h"
#include "field/field_frame.h"
#include "screens/ending.h"
#include "screens/home.h"
#include "screens/shop.h"
#include "screens/status.h"
#include "screens/title.h"

SceneHandler sceneHandlers[kSceneCount] = {
    TitleFrame,  // kSceneTitle
    RunFieldFrame,  // kSceneField
    StatusFrame,  // kSceneStatus
    ShopFrame,  // kSceneShop
    HomeFrame,  // kSceneHome
    OpeningFrame,  // kSceneOpening
    EndingFrame,  // kSceneEnding
};
