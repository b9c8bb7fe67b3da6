// A user who runs instruction after instruction through the menu, for soak runs and benchmarks.
#pragma once

#include <cstdint>
#include <functional>

#include "checked_device.h"

struct SoakFigures {
  long runs = 0;     // instruction runs started
  long steps = 0;    // micro-steps carried out
  long escapes = 0;  // runs left by ESC before their last step
  long keys = 0;
  long long virtualMs = 0;  // the pauses the runs took, counted but not slept
};

// Runs the program and answers it from what the screen shows: entry after entry in turn
// (0 to 14, chosen by arrows in the selection dialog), each run stepped with the space bar and
// left by ESC at a random prompt about once in escapeOneIn prompts, any key for a programming
// error. Stops once it has started `runs` runs. onRun is called as each run starts, with its
// number from 1. The keys are made one at a time, so memory stays the same however long it
// goes. Aborts if the screen shows nothing it knows how to answer.
SoakFigures Soak(CheckedDevice& device, long runs, uint32_t seed, int escapeOneIn,
                 const std::function<void(long run)>& onRun = {});
