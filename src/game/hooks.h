// The few places where a lower layer calls up into a higher one, wired together.
#pragma once

// Installs every hook (core_state.h, field_state.h): the title for Escape, the screens the field
// opens from its events. The entry calls it before the first frame; tests that run scenes call it
// too.
void InstallGameHooks();
