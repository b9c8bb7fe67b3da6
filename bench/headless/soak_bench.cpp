// The soak run: instruction after instruction through the menu, with memory and time reported.
// Usage: tobul_bench_soak [runs, 100000] [--unchecked]. Prints figures; never fails on them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "memory_use.h"
#include "menu_soak.h"

namespace {

// Drives one device through a long series of instruction runs and takes readings of memory and
// elapsed time along the way. The soak reports a run number to the callback in main, which stores
// a reading when that number is next on an ascending list of marks. One more reading follows once
// the program has stopped, and its time is the total from which the rates are worked out. The
// tables are printed only after that, from the stored readings.
struct Sample {
  long run;
  MemoryUse memory;
  double seconds;
};

}  // namespace

int main(int argc, char** argv) {
  long runs = 100000;
  bool checking = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--unchecked") == 0)
      checking = false;
    else
      runs = std::atol(argv[i]);
  }
  // atol gives 0 for text that is not a number, so a mistyped option ends here too. From 10 up,
  // runs / 10 is at least 1.
  if (runs < 10) {
    std::fprintf(stderr, "usage: %s [runs, at least 10] [--unchecked]\n", argv[0]);
    return 2;
  }
  // The first runs warm the caches and take the heap and stack they keep; then every tenth.
  std::vector<long> at = {1, runs / 100};
  // The division comes first: 105 runs give the marks 10, 20 and so on to 100, not 105.
  for (int tenth = 1; tenth <= 10; ++tenth) at.push_back(runs / 10 * tenth);
  std::vector<Sample> samples;
  CheckedDevice device;
  device.checking = checking;
  const auto began = std::chrono::steady_clock::now();
  auto since = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };
  std::size_t next = 0;
  SoakFigures figures = Soak(device, runs, 1, 10, [&](long run) {
    // A loop, not an if, because marks can be equal: with 150 runs both 1 and 150 / 100 are 1, and
    // both readings are taken at run 1.
    for (; next < at.size() && at[next] == run; ++next)
      samples.push_back({run, CurrentMemoryUse(), since()});
  });
  samples.push_back({-1, CurrentMemoryUse(), since()});  // after the device stopped the program
  const double seconds = samples.back().seconds;

  std::printf(
      "soak: %ld instruction runs through the menu (%s), %ld micro-steps, %ld runs left "
      "by ESC before their end, %ld keys\n",
      figures.runs, checking ? "standing rules checked before every key" : "unchecked",
      figures.steps, figures.escapes, figures.keys);
  std::printf(
      "time: %.2f s wall, %.0f runs/s, %.0f micro-steps/s, %.1f h of pauses counted and "
      "not slept\n",
      seconds, double(figures.runs) / seconds, double(figures.steps) / seconds,
      double(figures.virtualMs) / 3.6e6);
  std::printf("%8s %10s %12s %12s %12s %14s\n", "run", "seconds", "VmRSS KiB", "VmHWM KiB",
              "live blocks", "allocations");
  for (const Sample& s : samples) {
    if (s.run < 0)
      std::printf("%8s", "stopped");
    else
      std::printf("%8ld", s.run);
    std::printf(" %10.2f %12ld %12ld %12lld %14lld\n", s.seconds, s.memory.residentKiB,
                s.memory.peakResidentKiB, s.memory.liveBlocks, s.memory.allocations);
  }
  std::printf(
      "(allocations while running are the headless key queue's blocks: about one per 256 keys;\n"
      " the stop's exception brings the unwinder's pages in)\n");
  return 0;
}
