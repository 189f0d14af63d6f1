#include "field/switches.h"

void TouchSwitch() {}
