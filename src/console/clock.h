// The time of day from the system clock, as the console seeds its random generator with it, and
// in the eight digits that options and links give it in.
#pragma once

#include <cstdint>
#include <string_view>

struct TimeOfDay {
  uint8_t hours, minutes, seconds, hundredths;
};

TimeOfDay LocalTimeOfDay();

// The time of day that scripted runs seed from (the tests, --screenshot, --animate), so that the
// same keys always lead to the same screen.
inline constexpr TimeOfDay scriptedTimeOfDay{12, 34, 56, 78};

// A time of day as eight digits HHMMSSCC (hours, minutes, seconds, hundredths), as links and
// options give the seed time. False for anything else or a time that does not exist.
bool ParseTimeOfDay(std::string_view text, TimeOfDay& time);
void FormatTimeOfDay(TimeOfDay time, char out[9]);  // eight digits and a terminator
