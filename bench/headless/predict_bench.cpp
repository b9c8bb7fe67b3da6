// Predict-mode figures on the headless device: what a question adds before a step (the step's
// effect on a copy of the machine and the choices; with rows 2 and 3 written), and whole runs
// with and without the mode. Run: tobul_bench_predict.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/machine.h"
#include "machine/microprograms.h"
#include "machine/predict.h"
#include "platform/headless/headless.h"

namespace {

// The program at the menu, with the machine as the start leaves it.
void StartAtMenu(HeadlessDevice& device) {
  device.recordPauses = false;
  device.Type("x");
  RunProgram(device);
}

// The step of the entry: a bus transfer (HENT's first), a memory read (its second), count P
// (its fourth), a memory write (GEM's last), the add and div pulses (ADD's and DIV's last).
struct Asked {
  int entry, step;
};
constexpr Asked askedSteps[] = {{2, 1}, {2, 2}, {2, 4}, {3, 7}, {4, 9}, {7, 9}};

// The question alone: the step run on a copy, the choices found, the right one placed.
void BM_QuestionOnACopy(benchmark::State& state) {
  HeadlessDevice device;
  StartAtMenu(device);
  const Asked asked = askedSteps[state.range(0)];
  const Microprogram& program = microprograms[asked.entry];
  machine.currentOpcode = int16_t(asked.entry);
  Question question;
  for (auto _ : state) {
    const int right = RightIndex(1, asked.step);
    benchmark::DoNotOptimize(MakeQuestion(machine, program, asked.step, right, question));
    benchmark::DoNotOptimize(question);
  }
  state.SetLabel(std::string(instructionNames[asked.entry]) + " step " +
                 std::to_string(asked.step));
}
BENCHMARK(BM_QuestionOnACopy)->DenseRange(0, std::size(askedSteps) - 1);

// What the executor calls before the step: the question and rows 2 and 3 written.
void BM_AskBeforeStep(benchmark::State& state) {
  HeadlessDevice device;
  StartAtMenu(device);
  const Asked asked = askedSteps[state.range(0)];
  machine.currentOpcode = int16_t(asked.entry);
  predictMode = true;
  for (auto _ : state) AskBeforeStep(microprograms[asked.entry], asked.step);
  predictMode = false;
  state.SetLabel(std::string(instructionNames[asked.entry]) + " step " +
                 std::to_string(asked.step));
}
BENCHMARK(BM_AskBeforeStep)->DenseRange(0, std::size(askedSteps) - 1);

// A whole HENT run from the menu, every question answered 1 (or, without the mode, ignored),
// the console's start and the title included: the mode's cost among everything else.
void BM_HentRun(benchmark::State& state) {
  predictMode = state.range(0) != 0;
  for (auto _ : state) {
    HeadlessDevice device;
    device.recordPauses = false;
    device.Type("xu1<space>1<space>1<space>1<space>1<space>1<space>1<space><esc>");
    RunProgram(device);
  }
  predictMode = false;
  state.SetLabel(state.range(0) ? "with --predict" : "without");
}
BENCHMARK(BM_HentRun)->Arg(0)->Arg(1);

}  // namespace
