// The fuzz target: each input is a setup byte and a key stream for one whole run of the program.
#include <cstddef>
#include <cstdint>

#include "checked_device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  RunCheckedBytes(data, size);
  return 0;
}
