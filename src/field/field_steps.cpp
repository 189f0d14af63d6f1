/*
 * Placeholder steps: DemoInput always reports no demo movement.
 */
#include "field/field_steps.h"

#include "field/field_state.h"

int DemoInput() { return 0; }
void BeginGameOver() {}
void DrawGameOver() {}
