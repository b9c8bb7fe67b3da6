// A random integer in a range, from the console's generator.
#include "display/random.h"

#include "console/console.h"

// The range's size wraps to 16 bits as the generator takes it; the sum wraps back into range.
int16_t RandomBetween(int16_t low, int16_t high) {
  uint16_t n = uint16_t(high - low + 1);
  return int16_t(uint16_t(low) + RandomBelow(n));
}
