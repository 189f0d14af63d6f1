#include "game/hooks.h"

#include "core/core_state.h"
#include "field/field_state.h"
#include "screens/ending.h"
#include "screens/home.h"
#include "screens/return_prompt.h"
#include "screens/shop.h"
#include "screens/status.h"
#include "screens/title.h"

void InstallGameHooks() {
    returnToTitle = EnterTitle;
    // The screens the field opens from its events; one left out would drop its event.
    fieldScreens = FieldScreens{};
    fieldScreens.beginEnding = BeginEnding;
    fieldScreens.enterShop = EnterShop;
    fieldScreens.enterHome = EnterHome;
    fieldScreens.returnPrompt = ReturnPrompt;
    fieldScreens.openMenu = OpenFieldMenu;
}
