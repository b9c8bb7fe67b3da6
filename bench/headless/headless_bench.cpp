// Headless figures: micro-steps per second with pauses counted, start-up to the first panel,
// a key at the menu bar, and the heap use of a run. Run: tobul_bench_headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "machine/executor.h"
#include "memory_use.h"
#include "platform/headless/headless.h"

namespace {

// Counts micro-steps by their one explanation pause, which every step takes exactly once; the
// pauses are counted, never slept.
class StepCounter : public HeadlessDevice {
 public:
  void Pause(int ms) override {
    steps += ms == explanationPause;
    HeadlessDevice::Pause(ms);
  }
  long steps = 0;
};

// "HENT" (the start instruction) run to its end, `runs` times, after the title key.
std::string HentRuns(int runs) {
  std::string script = "x";
  for (int i = 0; i < runs; ++i) script += "u        <esc>";
  return script;
}

// Every entry in turn, each run to its end: the arrows select, ESC goes back to the menu.
std::string EveryEntry() {
  std::string script = "x";
  for (int entry = 3; entry <= 17; ++entry) script += "s<down><esc>u            <esc>";
  return script;
}

void RunSteps(benchmark::State& state, const std::string& script) {
  long steps = 0, virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StepCounter device;
    device.recordPauses = false;
    device.Type(script);
    state.ResumeTiming();
    RunProgram(device);
    steps += device.steps;
    virtualMs += device.clockMs;
  }
  state.counters["micro-steps"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
  state.counters["virtual-s"] =
      benchmark::Counter(double(virtualMs) / 1000, benchmark::Counter::kIsRate);
  state.counters["steps/program"] = double(steps) / double(state.iterations());
}

// The cost of a program run grows with its steps: the argument is the number of runs.
void BM_MicroStepsHent(benchmark::State& state) { RunSteps(state, HentRuns(int(state.range(0)))); }
BENCHMARK(BM_MicroStepsHent)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_MicroStepsEveryEntry(benchmark::State& state) { RunSteps(state, EveryEntry()); }
BENCHMARK(BM_MicroStepsEveryEntry);

// From the title key handed out to the menu bar asking for its first key: the console, the
// colour scheme, the lamp glyphs, the machine, the tables and the whole panel.
class StartUpClock : public HeadlessDevice {
 public:
  Key ReadKey() override {
    if (keysRead == 1) menuAt = std::chrono::steady_clock::now();
    Key key = HeadlessDevice::ReadKey();
    titleKeyAt = std::chrono::steady_clock::now();
    return key;
  }
  std::chrono::steady_clock::time_point titleKeyAt, menuAt;
};

void BM_StartUpToPanel(benchmark::State& state) {
  for (auto _ : state) {
    StartUpClock device;
    device.Type("x");
    RunProgram(device);
    state.SetIterationTime(
        std::chrono::duration<double>(device.menuAt - device.titleKeyAt).count());
  }
}
BENCHMARK(BM_StartUpToPanel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole program start on the headless device: console, title screen and start-up.
void BM_WholeStartUp(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessDevice device;
    device.Type("x");
    RunProgram(device);
  }
}
BENCHMARK(BM_WholeStartUp)->Unit(benchmark::kMicrosecond);

// One right arrow at the menu bar: the bar and the title redrawn.
void BM_MenuKey(benchmark::State& state) {
  constexpr int keys = 10000;
  std::string script = "x";
  for (int i = 0; i < keys; ++i) script += "<right>";
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessDevice device;
    device.Type(script);
    state.ResumeTiming();
    RunProgram(device);
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_MenuKey);

// Heap use while the program runs "HENT" 100 times; the least possible is nothing at all.
// The keys are typed before the count starts, so only the program's own use is counted.
void BM_HeapPerHentRun(benchmark::State& state) {
  constexpr int runs = 100;
  const std::string script = HentRuns(runs);
  long long allocations = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessDevice device;
    device.recordPauses = false;
    device.Type(script);
    const MemoryUse before = CurrentMemoryUse();
    state.ResumeTiming();
    RunProgram(device);
    state.PauseTiming();
    const MemoryUse after = CurrentMemoryUse();
    allocations += after.allocations - before.allocations;
    bytes += after.allocatedBytes - before.allocatedBytes;
    state.ResumeTiming();
  }
  const double programRuns = double(state.iterations()) * runs;
  state.counters["allocations/run"] = double(allocations) / programRuns;
  state.counters["bytes/run"] = double(bytes) / programRuns;
}
BENCHMARK(BM_HeapPerHentRun)->Iterations(20);

}  // namespace
