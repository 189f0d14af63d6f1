#include "field/scripts.h"

#include "field/field_state.h"

void RunMessageScript(int /*kind*/, int /*boss*/) { eventType = kEventNone; }
void RunMoveScript(int /*mode*/) { eventType = kEventNone; }
