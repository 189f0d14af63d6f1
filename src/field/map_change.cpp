#include "field/map_change.h"

void ChangeMap(int /*mode*/) {}
