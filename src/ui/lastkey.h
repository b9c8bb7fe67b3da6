// The key state every dialog shares: the last key code read.
#pragma once

#include <cstdint>

// The last key code any dialog read; for an extended key the second code. Defined with the
// menu table.
extern uint8_t lastKey;
