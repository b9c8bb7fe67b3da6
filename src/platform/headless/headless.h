// The scripted device of the tests: keys typed on its keyboard, a virtual clock, a bell counter,
// a caught end.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"

// Thrown out of the program by End and by a ReadKey with no key left; RunProgram catches it.
struct HeadlessStop {
  int exitCode;        // the code given to End, or -1
  bool keysExhausted;  // the program asked for a key the keyboard did not hold
};

class HeadlessDevice : public Device {
 public:
  struct PauseRecord {
    int keysRead;  // keys handed out before the pause began
    int ms;
  };

  explicit HeadlessDevice(uint8_t screenType = 0) : Device(screenType) {}
  using Device::screenType;  // a test may change it before it starts the console

  // Appends the keys of a script in the key notation; a bad script fails loudly.
  void Type(std::string_view script);
  void Press(Key key) { keys.push_back(key); }

  void Present(Screen& screen) override;
  Key ReadKey() override;
  bool KeyWaiting() override { return waiting > 0; }
  void Pause(int ms) override;
  void Bell() override { ++bells; }
  TimeOfDay Now() override { return timeOfDay; }
  [[noreturn]] void End(int exitCode) override { throw HeadlessStop{exitCode, false}; }

  TimeOfDay timeOfDay = scriptedTimeOfDay;
  // The keyboard, a live one as a terminal's is: the keys a test types arrive one at a time as
  // the program waits for them, so none is waiting while the program runs; keysPerPause models
  // a fast typist: each pause lets that many of the next keys arrive, and they wait in the
  // keyboard buffer. Keys that arrive with the program's pauses are a keyboard's, not a
  // replay's, and they make the live runs that replays are checked against; keys to replay go
  // to the journal device (RunProgram's prepare).
  std::deque<Key> keys;
  int keysPerPause = 0;
  int waiting = 0;
  int keysRead = 0;
  int bells = 0;
  long long clockMs = 0;  // virtual time that the pauses took
  bool recordPauses = true;
  std::vector<PauseRecord> pauses;
  // Called before each key is handed out (and once when none is left), e.g. to check
  // what must hold whenever the program waits for a key.
  std::function<void()> beforeKey;
};

struct RunResult {
  bool ended;    // the program ended by itself
  int exitCode;  // when it ended
};

// Runs the program on the device inside a journal device, as a device's main does, with the
// speed of its pauses: prepare gives the run what it replays first and how its keys are checked
// (ReplayJournal, ReplayKeys, SetSeedTime, SetKeyCheck), and the program runs from its entry
// until it ends or asks the keyboard for a key it does not hold. A key check's restart starts it
// again from the journal, and the keyboard's keys go on after the one checked.
RunResult RunProgram(HeadlessDevice& device, double speed = 1,
                     const std::function<void()>& prepare = {});

// The screen as 25 lines of 80 Unicode characters (UTF-8), each ending in a line feed.
std::string ScreenText();
// One row (1 to 25) as Unicode text; columns from first to last, 1-based and inclusive.
std::string RowText(int row, int first = 1, int last = 80);
// The attributes as 25 lines of 80 pairs of hex digits (background, text colour).
std::string ScreenAttributes();
