#include "field_fixture.h"
