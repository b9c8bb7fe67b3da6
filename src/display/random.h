// A random integer in a range, from the console's generator.
#pragma once

#include <cstdint>

// A uniform integer from low to high inclusive.
int16_t RandomBetween(int16_t low, int16_t high);
