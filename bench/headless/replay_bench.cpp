// Replay figures on the headless device: the step back at the end of the longest entry's run,
// a link to HENT after step 3, longer journals, and what recording costs a prompt. Run:
// tobul_bench_replay.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "console/consolestate.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "platform/headless/headless.h"

namespace {

// DIV, one of the four entries with nine micro-steps and the farthest from the start
// instruction, selected and run to its last prompt.
const std::string longestRun = "xs<down><down><down><down><down><esc>u" + std::string(9, ' ');

// Every entry in turn, each run to its end, and HENT run a hundred times: lessons' worth.
std::string EveryEntry() {
  std::string script = "x";
  for (int entry = 3; entry <= 17; ++entry) script += "s<down><esc>u            <esc>";
  return script;
}
std::string HentRuns(int runs) {
  std::string script = "x";
  for (int i = 0; i < runs; ++i) script += "u        <esc>";
  return script;
}

std::string Spaced(const std::string& script) {
  std::string out;
  for (char c : script) out += c == ' ' ? "<space>" : std::string(1, c);
  return out;
}

// The journal a live run of the script leaves.
std::unique_ptr<Journal> JournalOf(const std::string& script) {
  HeadlessDevice device;
  device.recordPauses = false;
  device.Type(Spaced(script));
  RunProgram(device);
  return std::make_unique<Journal>(journal);
}

// Replays the first keys of the journal until the program waits for the next: the console's
// start, the title and the start-up included, as a restart has them.
void ReplayTo(const Journal& record, int keys) {
  HeadlessDevice device;
  device.recordPauses = false;
  RunProgram(device, 1, [&] { ReplayJournal(record, keys); });
}

void BM_ReplayWholeJournalOfLongestRun(benchmark::State& state) {
  const auto record = JournalOf(longestRun);
  for (auto _ : state) ReplayTo(*record, record->length);
  state.counters["keys"] = record->length;
}
BENCHMARK(BM_ReplayWholeJournalOfLongestRun)->Unit(benchmark::kMicrosecond);

// At the last prompt: the back target found from the screen on show, then replayed to.
void BM_StepBackAtEndOfLongestRun(benchmark::State& state) {
  const auto record = JournalOf(longestRun);
  HeadlessDevice device;
  device.Type(Spaced(longestRun));
  RunProgram(device);
  const uint32_t shown = ScreenSignature(screen);
  for (auto _ : state) ReplayTo(*record, BackTarget(*record, shown));
}
BENCHMARK(BM_StepBackAtEndOfLongestRun)->Unit(benchmark::kMicrosecond);

// Opening a link: its keys read from the notation and replayed with the scripted time.
void BM_OpenLinkHentAfterStep3(benchmark::State& state) {
  const std::string link = "xU<space><space><space>";
  static Key keys[journalCapacity];
  for (auto _ : state) {
    const int count = ParseKeys(link, keys, journalCapacity);
    HeadlessDevice device;
    device.recordPauses = false;
    RunProgram(device, 1, [&] {
      ReplayKeys(keys, count);
      SetSeedTime(scriptedTimeOfDay);
    });
  }
}
BENCHMARK(BM_OpenLinkHentAfterStep3)->Unit(benchmark::kMicrosecond);

// How the time grows with the journal: every entry once, HENT a hundred times, and HENT until
// the journal is all but full, the longest step back there can be.
struct LongJournal {
  std::string label;
  std::string script;
};
const LongJournal longJournals[] = {
    {"every entry", EveryEntry()},
    {"HENT 100 times", HentRuns(100)},
    {"HENT 3,276 times, a full journal", HentRuns((journalCapacity - 1) / 10)},
};

void BM_ReplayLongJournal(benchmark::State& state) {
  const LongJournal& which = longJournals[state.range(0)];
  const auto record = JournalOf(which.script);
  for (auto _ : state) ReplayTo(*record, record->length);
  state.counters["keys"] = record->length;
  state.counters["us/key"] =
      benchmark::Counter(double(record->length), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.SetLabel(which.label);
}
BENCHMARK(BM_ReplayLongJournal)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// What recording adds to each prompt: the signature of the screen on show.
void BM_ScreenSignature(benchmark::State& state) {
  HeadlessDevice device;
  device.Type("x");
  RunProgram(device);
  for (auto _ : state) benchmark::DoNotOptimize(ScreenSignature(screen));
}
BENCHMARK(BM_ScreenSignature);

}  // namespace
