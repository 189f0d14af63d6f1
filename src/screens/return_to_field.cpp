// Leaving a full-screen menu (home, shop, status) for the field.
#include "screens/return_to_field.h"

#include "core/core_state.h"
#include "core/music.h"
#include "core/scene_loop.h"
#include "field/player.h"
#include "screens/title.h"

namespace {

constexpr int kFadeKind = kFadeNormal;
constexpr int kFadeToHud = 1;

}  // namespace

void ReturnToField() {
    FadeOutScreen(kFadeKind, kFadeToHud);
    RemakeOffscreen(screenPicture);
    ChangeScene(kSceneField, kFadeNormal, kFadeNextPass);
    PlayMusic(kMusicArea, "");
    // The button that left the menu must not also jump or fire in the field.
    LatchButtons();
}
