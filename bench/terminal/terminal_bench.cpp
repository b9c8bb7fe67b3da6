// Figures of the real tobul in a pseudo-terminal: start-up, idle CPU, bytes per run, memory.
// Usage: tobul_bench_terminal [startup|idle|bytes|memory]...   (no argument: all four)
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/codepage.h"
#include "pty_terminal.h"
#include "session.h"

namespace {

// Measures the program from outside, as a child process whose output goes to an emulated terminal.
// Each measurement opens its own terminal, brings the program to a known screen by typing keys and
// waiting for what they show, and only then reads clocks or byte counts. main picks the
// measurements by name. One that cannot reach its screen prints a line saying so and returns, and
// the next still runs.
double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The whole first panel: menu bar, frame, and the lamps of every start value.
bool PanelComplete(const PtyTerminal& terminal) {
  return AtMenu(terminal) && DecodeLamps(terminal, 24, 9, 12, 16) == 2059 &&
         DecodeLamps(terminal, 24, 15, 12, 16) == 2573;
}

double CpuMs(pid_t pid) {
  // The child's own CPU clock, which covers all its threads. Either call failing gives -1;
  // otherwise 1 s and 500,000,000 ns become 1500 ms.
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Startup() {
  constexpr int runs = 10;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    // A new terminal for every round, since the title screen comes only once in a session.
    PtyTerminal terminal;
    // The comma with void() lets a void function print and return in one statement.
    if (!terminal.WaitForText(titlePrompt)) return std::puts("startup: no title screen"), void();
    terminal.Pump(1000, 200);
    // The clock starts before the key is sent, so the figure includes the key's way through the
    // pseudo-terminal and the emulator's reading of the answer.
    auto start = std::chrono::steady_clock::now();
    terminal.Type(" ");
    if (!terminal.WaitFor([&] { return PanelComplete(terminal); }))
      return std::puts("startup: no panel"), void();
    times.push_back(Ms(std::chrono::steady_clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  // With 10 sorted times, times[5] is the sixth smallest, the upper of the two middle ones.
  std::printf(
      "startup  title key to complete first panel: median %.2f ms (min %.2f, max %.2f, %d runs)\n",
      times[runs / 2], times.front(), times.back(), runs);
}

void Idle() {
  PtyTerminal terminal;
  if (!ReachMenu(terminal)) return std::puts("idle: no menu"), void();
  terminal.Pump(2000, 300);
  // The CPU clock counts from the start of the process, so this reading is both the cost of
  // getting to the menu and the base to subtract.
  double before = CpuMs(terminal.Pid());
  long long bytes = terminal.BytesRead();
  terminal.Pump(10000);
  double used = CpuMs(terminal.Pid()) - before;
  std::printf(
      "idle     CPU time at the menu over 10 s: %.3f ms (goal < 10 ms; %.1f ms up to then), %lld "
      "bytes written\n",
      used, before, terminal.BytesRead() - bytes);
}

// The least bytes that a change needs: the changed cells' UTF-8 and one cursor move
// ("ESC [ row ; column H") for each run of changed cells in a row.
struct Least {
  std::vector<EmulatedCell> shown;
  long long bytes = 0;
  void Take(const PtyTerminal& terminal) {
    std::vector<EmulatedCell> now;
    for (int row = 1; row <= terminal.Rows(); ++row)
      for (int column = 1; column <= terminal.Columns(); ++column)
        now.push_back(terminal.At(column, row));
    // The first call finds no earlier screen and only stores one, at no cost; a screen of another
    // size is likewise only stored.
    if (shown.size() == now.size()) {
      for (int row = 0; row < terminal.Rows(); ++row) {
        bool inRun = false;
        for (int column = 0; column < terminal.Columns(); ++column) {
          const EmulatedCell& a = shown[std::size_t(row * terminal.Columns() + column)];
          const EmulatedCell& b = now[std::size_t(row * terminal.Columns() + column)];
          bool changed = a.character != b.character || a.foreground != b.foreground ||
                         a.background != b.background || a.bold != b.bold || a.reverse != b.reverse;
          // The 4 are ESC, [, ; and H; the digits come on top. Three changed ASCII cells from row
          // 5, column 12 cost 4 + 1 + 2 for the move and 3 for the text, 10 in all. Colour
          // sequences are not counted, though a change of colour alone makes a cell count as
          // changed.
          if (changed && !inRun)
            bytes += 4 + std::to_string(row + 1).size() + std::to_string(column + 1).size();
          if (changed) {
            char utf8[4];
            bytes += EncodeUtf8(b.character, utf8);
          }
          inRun = changed;
        }
      }
    }
    shown = std::move(now);
  }
};

void Bytes() {
  PtyTerminal terminal;
  if (!ReachMenu(terminal)) return std::puts("bytes: no menu"), void();
  terminal.Pump(2000, 300);
  Least least;
  // The screen before the run must be stored before the callback is set, or the first output would
  // only serve as the base and its changes would go uncounted.
  least.Take(terminal);
  // Comparing at every output, not just at the end, counts the passing states too: a lamp that
  // goes on and off again costs twice.
  terminal.onOutput = [&](std::string_view) { least.Take(terminal); };
  long long start = terminal.BytesRead();
  int steps = RunInstruction(terminal);
  terminal.Type("\x1b");
  terminal.WaitFor([&] { return AtMenu(terminal); });
  terminal.Pump(3000, 400);
  long long written = terminal.BytesRead() - start;
  std::printf(
      "bytes    one whole HENT run (%d steps, back at the menu): %lld bytes written, "
      "least %lld, ratio %.2f (goal <= 1.5)\n",
      steps, written, least.bytes, least.bytes ? double(written) / double(least.bytes) : 0.0);
}

void Memory() {
  PtyTerminal terminal;
  if (!ReachMenu(terminal)) return std::puts("memory: no menu"), void();
  RunInstruction(terminal);
  terminal.Type("\x1b");
  terminal.WaitFor([&] { return AtMenu(terminal); });
  // The peak comes from the child's end record, so the program has to quit before there is a
  // figure to print.
  Quit(terminal);
  ChildEnd end{};
  if (!terminal.WaitForEnd(end)) return std::puts("memory: did not end"), void();
  std::printf(
      "memory   peak resident memory over a whole session with one HENT run: %ld KB "
      "(goal < 8192 KB)\n",
      end.maxRssKb);
}

}  // namespace

int main(int argc, char** argv) {
  struct Entry {
    const char* name;
    void (*run)();
  } entries[] = {{"startup", Startup}, {"idle", Idle}, {"bytes", Bytes}, {"memory", Memory}};
  for (const Entry& entry : entries) {
    // Measurements run in the table's order, each at most once, whatever the order or repetition
    // of the arguments.
    bool wanted = argc == 1;
    for (int i = 1; i < argc; ++i) wanted |= std::strcmp(argv[i], entry.name) == 0;
    if (wanted) entry.run();
  }
  // Names are checked after the measurements, so a known name beside an unknown one still prints
  // its figures before the exit code 2.
  for (int i = 1; i < argc; ++i) {
    bool known = false;
    for (const Entry& entry : entries) known |= std::strcmp(argv[i], entry.name) == 0;
    if (!known) {
      std::fprintf(stderr, "usage: tobul_bench_terminal [startup|idle|bytes|memory]...\n");
      return 2;
    }
  }
}
