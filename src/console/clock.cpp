// The time of day from the system clock, in local time, and as eight digits.
#include "console/clock.h"

#include <ctime>

// Splits the system clock's local time into four small numbers and converts such a time to and
// from eight digits, sharing no state between calls.
TimeOfDay LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // Hundredths are rounded down: 789,000,000 ns gives 78.
  return {uint8_t(local.tm_hour), uint8_t(local.tm_min), uint8_t(local.tm_sec),
          uint8_t(now.tv_nsec / 10000000)};
}

bool ParseTimeOfDay(std::string_view text, TimeOfDay& time) {
  if (text.size() != 8) return false;
  int parts[4];
  for (int p = 0; p < 4; ++p) {
    const char high = text[2 * p], low = text[2 * p + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return false;
    parts[p] = (high - '0') * 10 + (low - '0');
  }
  // Hundredths need no check, since two digits cannot exceed 99; time stays untouched on every
  // false return.
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  time = {uint8_t(parts[0]), uint8_t(parts[1]), uint8_t(parts[2]), uint8_t(parts[3])};
  return true;
}

void FormatTimeOfDay(TimeOfDay time, char out[9]) {
  const uint8_t parts[4] = {time.hours, time.minutes, time.seconds, time.hundredths};
  for (int p = 0; p < 4; ++p) {
    // The % 10 keeps one digit even above 99: 123 gives "23".
    out[2 * p] = char('0' + parts[p] / 10 % 10);
    out[2 * p + 1] = char('0' + parts[p] % 10);
  }
  out[8] = '\0';
}
