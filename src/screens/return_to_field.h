// Leaving a full-screen menu (home, shop, status) for the field: the screen fades to the HUD on
// black, the area's music comes again and the buttons held to leave are latched.
#pragma once

void ReturnToField();
