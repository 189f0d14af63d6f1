// The configuration window over the title. Until the window itself is built, choosing "設定"
// goes straight back to the title menu.
#include "screens/config_screen.h"

#include "core/core_state.h"

namespace {

constexpr int kTitleMenu = 0;

}  // namespace

void ConfigFrame() { progress.saveSlot = kTitleMenu; }
