// The time of day from the system clock, as the console seeds its random generator with it.
#pragma once

#include <cstdint>

struct TimeOfDay {
  uint8_t hours, minutes, seconds, hundredths;
};

TimeOfDay LocalTimeOfDay();

// The time of day that scripted runs seed from (the tests, --screenshot, --animate), so that the
// same keys always lead to the same screen.
inline constexpr TimeOfDay scriptedTimeOfDay{12, 34, 56, 78};
