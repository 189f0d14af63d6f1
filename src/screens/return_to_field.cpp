#include "screens/return_to_field.h"

#include "core/core_state.h"

void ReturnToField() { scene = kSceneField; }
