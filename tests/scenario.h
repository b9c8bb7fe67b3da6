// Helpers of the whole-program tests: runs on the headless device and reading lamps back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/consolestate.h"
#include "display/lamps.h"
#include "platform/headless/headless.h"

// The keys to DIV's prompt before its division by 0: on the way down the selection "HNUL med
// A=0" gives A = 0, "GEM" stores it in cell 8, and DIV's last step divides by it. The same keys
// in every language; one space more shows the error, which waits for a key.
inline const std::string beforeDivisionByZero =
    "xs<down><down><down><down><down><down><down><down><down><up><up><up><up><up><up><up><up>"
    "<esc><enter>       <esc>s<down><down><down><down><esc><enter>        ";

inline const Cell& CellAt(int column, int row) { return screen.cells[row - 1][column - 1]; }
inline uint8_t AttributeAt(int column, int row) { return CellAt(column, row).attribute; }

// The value that nibbles lamp groups show from the column on, or -1 if a cell is no lamp.
inline int LampValue(int column, int row, int nibbles) {
  int value = 0;
  for (int n = 0; n < nibbles; ++n) {
    int high = CellAt(column + 3 * n, row).code - firstLampCode;
    int low = CellAt(column + 3 * n + 2, row).code - (firstLampCode + 8);
    if (high < 0 || high > 3 || low < 0 || low > 3) return -1;
    value = value << 4 | high << 2 | low;
  }
  return value;
}
inline int WordAt(int column, int row) { return LampValue(column, row, 4); }
inline int ByteAt(int column, int row) { return LampValue(column, row, 2); }

// The program run on the headless device until it ends or runs out of keys.
struct Session {
  HeadlessDevice device;
  RunResult result{};

  explicit Session(const std::string& script, uint8_t screenType = 0) : device(screenType) {
    device.Type(script);
    result = RunProgram(device);
  }
  // Pauses taken after the given number of keys had been read.
  std::vector<int> PausesAfterKey(int keysRead) const {
    std::vector<int> ms;
    for (const auto& pause : device.pauses)
      if (pause.keysRead == keysRead) ms.push_back(pause.ms);
    return ms;
  }
};

// Runs the rest of the program's code path from the current state: for tests that set up the
// machine first and then call a dialog directly with more keys.
template <typename Action>
RunResult Continue(HeadlessDevice& device, const std::string& script, Action action) {
  device.keys.clear();
  device.Type(script);
  try {
    action();
  } catch (const HeadlessStop& stop) {
    return {!stop.keysExhausted, stop.exitCode};
  }
  return {false, -2};  // the action returned
}
