#include "field/effects.h"

void UpdateEffects() {}
