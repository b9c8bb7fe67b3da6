// The time of day from the system clock, in local time.
#include "console/clock.h"

#include <ctime>

TimeOfDay LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return {uint8_t(local.tm_hour), uint8_t(local.tm_min), uint8_t(local.tm_sec),
          uint8_t(now.tv_nsec / 10000000)};
}
