// The time of day from the system clock, as the console seeds its random generator with it.
#pragma once

#include <cstdint>

struct TimeOfDay {
  uint8_t hours, minutes, seconds, hundredths;
};

TimeOfDay LocalTimeOfDay();
