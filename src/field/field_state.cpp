#include "field/field_state.h"

#include "core/globals.h"
#include "core/json_writer.h"

void ResetFieldState() {
    shotCount = 0;
    bulletCount = 0;
    effectCount = 0;
    pickupCount = 0;
    demoPlay = 0;
}

void DumpFieldState(JsonWriter& json) {
    json.BeginObject("player");
    json.EndObject();
}
