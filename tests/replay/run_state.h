// What a replay must give back exactly, taken whenever the program waits, and the devices that
// take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checked_device.h"
#include "console/consolestate.h"
#include "console/journaldevice.h"
#include "platform/headless/headless.h"

// The screen, the console's own state and everything the system keeps, each part as bytes.
struct RunState {
  enum Part {
    cells,
    cursor,
    glyphTable,
    consoleState,
    machineRecord,
    menuTable,
    lastKeyCode,
    colourScheme,
    lampGlyphs,
    journalRecord,
    predictRecord,
    partCount
  };
  std::string parts[partCount];
  std::string screenText;
};

RunState CaptureRunState();
// The first part that differs, named, with the rows that differ when it is the cells; "" when
// none does.
// The parts in skip (a bit for each) are not compared.
std::string Difference(const RunState& live, const RunState& replayed, unsigned skip = 0);

// The journal's keys for a message: each in the key notation, a typed-ahead one in brackets, a
// key without notation as its two codes.
std::string JournalText(const Journal& journal);

// The first keys of a journal in the key notation, as the page's Link writes them: the keys the
// program waited for, without the typed-ahead ones. A link need not carry those: the program
// only read them to throw them away, so they change nothing but lastKey, which the next key
// read sets before anything looks at it. Replaying the link with the journal's seed time gives
// the same screen and state (lastKey aside) at every prompt. Writes at most capacity - 1 bytes and
// a terminator; returns the whole notation's length (more than fits: cut), or -1 if a key has no
// notation.
int FormatJournal(const Journal& journal, int keys, char* out, std::size_t capacity);

// A copy of the run's journal, which the next run empties.
std::unique_ptr<Journal> CopyOfJournal();

// The headless device with the state taken before every key it hands out (index: the keys read
// so far, which the journal also counts) and at the end, and what it was asked to do.
class StateTakingDevice : public HeadlessDevice {
 public:
  explicit StateTakingDevice(uint8_t screenType = 0) : HeadlessDevice(screenType) {
    beforeKey = [this] {
      states.push_back(CaptureRunState());
      signatures.push_back(ScreenSignature(screen));
    };
  }
  void Present(Screen& shown) override;
  [[noreturn]] void End(int exitCode) override;

  std::vector<RunState> states;
  std::vector<uint32_t> signatures;  // ScreenSignature of the screen before each key
  RunState atEnd;
  int presents = 0;
  uint32_t firstPresentRows = 0;  // the change record the first Present got
};

// The keys of a byte stream in the fuzz corpus's format, and how they are typed.
struct Stream {
  StreamSetup setup;
  std::vector<Key> keys;
  bool predict = false;    // run, and replayed, in the predict mode
  StartNumbers numbers{};  // the live run's own, which only its journal or link gives a replay
};
Stream StreamFromBytes(const std::vector<uint8_t>& bytes);

// The system's records as a fresh process has them. Until the start-up sequence sets them up
// (after the title screen) they hold whatever the last run in this process left, which nothing
// reads but a comparison would.
void FreshProcess();
// Runs the program live on a state-taking device, in a fresh process.
RunResult RunLive(StateTakingDevice& device, const Stream& stream);
// Runs a replay in a fresh process on a fresh state-taking device with no keys of its own and a
// clock that shows another time, so that only the replay's seed time can give the live run's random
// values.
RunResult RunReplay(StateTakingDevice& device, const std::function<void()>& prepare);
