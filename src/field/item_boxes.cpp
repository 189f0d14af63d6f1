#include "field/item_boxes.h"

void CheckItemBoxes() {}
