// Rendering figures: one full frame, and the single row a typical change redraws.
#include <benchmark/benchmark.h>

#include <vector>

#include "console/consolestate.h"
#include "platform/basefont.h"
#include "platform/headless/headless.h"
#include "platform/render.h"
#include "startup/startup.h"

namespace {

// The screen of the panel, as the program draws it after the title key.
void ShowPanel(uint8_t screenType) {
  static HeadlessDevice device;
  device = HeadlessDevice(screenType);
  device.Type("x");
  StartConsole(device, BaseFontFor(screenType));
  try {
    ProgramEntry();
  } catch (const HeadlessStop&) {
  }
}

void FullFrame(benchmark::State& state) {
  uint8_t screenType = uint8_t(state.range(0));
  ShowPanel(screenType);
  std::vector<Rgba> pixels(std::size_t(maxFrameWidth * maxFrameHeight));
  for (auto _ : state) {
    RenderFrame(screen, true, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["pixels"] = FrameWidth(screenType) * FrameHeight(screenType);
}
BENCHMARK(FullFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void OneRow(benchmark::State& state) {
  ShowPanel(2);
  std::vector<Rgba> pixels(std::size_t(maxFrameWidth * maxFrameHeight));
  for (auto _ : state) {
    RenderRows(screen, 1u << 10, true, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(OneRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
