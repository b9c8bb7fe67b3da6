// The scripted device: a keyboard of queued keys, pauses counted instead of slept, the end caught.
#include "platform/headless/headless.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "console/codepage.h"
#include "console/consolestate.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "startup/startup.h"

// Runs the program from scripted keys and gives back its outcome and screen as plain data. Type
// parses a script twice, first to count and check it, then to fill the vector, so a bad script
// throws before the queue changes. RunProgram starts the console, and ReadKey then takes keys from
// the queue until HeadlessStop ends the run.
void HeadlessDevice::Type(std::string_view script) {
  std::size_t errorAt = 0;
  int count = ParseKeys(script, nullptr, 0, &errorAt);
  if (count < 0)
    throw std::invalid_argument("bad key script at " + std::to_string(errorAt) + ": " +
                                std::string(script));
  std::vector<Key> parsed(static_cast<std::size_t>(count));
  ParseKeys(script, parsed.data(), count);
  keys.insert(keys.end(), parsed.begin(), parsed.end());
}

// Nothing to draw: the tests read the screen model itself.
void HeadlessDevice::Present(Screen& shown) { TakeDirtyRows(shown); }

Key HeadlessDevice::ReadKey() {
  // The hook runs before the empty check, so it can still queue the key about to be read.
  if (beforeKey) beforeKey();
  if (keys.empty()) throw HeadlessStop{-1, true};
  Key key = keys.front();
  keys.pop_front();
  if (waiting > 0) --waiting;
  ++keysRead;
  return key;
}

void HeadlessDevice::Pause(int ms) {
  clockMs += ms;
  // Each pause lets keysPerPause more keys count as waiting, capped by the queue: 2 waiting plus 2
  // with 3 queued gives 3.
  waiting = std::min(int(keys.size()), waiting + keysPerPause);
  if (recordPauses) pauses.push_back({keysRead, ms});
}

RunResult RunProgram(HeadlessDevice& device, double speed, const std::function<void()>& prepare) {
  // In static storage: the console keeps it as its device after the run, for a test that goes
  // on calling the system on the same headless device.
  static std::optional<JournalDevice> journaled;
  journaled.emplace(device);
  if (prepare) prepare();
  try {
    journaled->Run(ProgramEntry, placeholderFont.data(), speed);
  } catch (const HeadlessStop& stop) {
    return {!stop.keysExhausted, stop.exitCode};
  }
}

std::string RowText(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    char utf8[4];
    // Rows and columns count from 1, the cells from 0.
    text.append(utf8, std::size_t(EncodeUtf8(
                          ShownCharacter(screen, screen.cells[row - 1][column - 1].code), utf8)));
  }
  return text;
}

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) text += RowText(row) + '\n';
  return text;
}

std::string ScreenAttributes() {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string text;
  for (const auto& row : screen.cells) {
    for (const Cell& cell : row) {
      // High half first: attribute 0x1E becomes "1E".
      text += hex[cell.attribute >> 4];
      text += hex[cell.attribute & 0x0F];
    }
    text += '\n';
  }
  return text;
}
