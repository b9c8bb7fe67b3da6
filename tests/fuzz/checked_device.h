// The headless device with the program's standing rules checked before every key it hands out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

// Turns raw bytes into keys: byte 0 and the byte after it are an extended key with that scan
// code (any scan code, since a device may report keys the system has no use for; a 0 at the
// very end is dropped), byte 3 is Ctrl-C, 13 Enter, 27 ESC, 32 space, any other byte the key
// with that character code.
std::vector<Key> KeysFromBytes(const uint8_t* data, std::size_t size);

// How a byte stream is typed: its first byte chooses the typing speed (bits 0-1: keys that
// arrive during each pause), the screen type (bits 2-3) and the clock's seconds (bits 4-7);
// the rest are the keys.
struct StreamSetup {
  int keysPerPause;
  uint8_t screenType;
  TimeOfDay timeOfDay;
};
StreamSetup SetupFromByte(uint8_t header);

// Checks, whenever the program asks for a key: attributes without bit 7, cursor and window on
// the screen; once the title is gone also the machine's rules (cells 5 to 7 keep 37, 38, 39,
// cell 4 holds the selected entry's word, the entry stays 0 to 14, P is 4, 5 or 8 and LAR 4, 8
// or its start value 110, P is 4 outside the executor, no typed-ahead key waits at the
// executor's prompts) and, whenever the menu bar waits, that the executor is over, the window
// is the full screen, the bus is idle, the panel shows what the machine holds and the left
// column lists the selected entry. Between two keys the program may pause only a few times:
// it waits for the user. A violation prints what broke and aborts, so that a fuzzer reports
// it.
class CheckedDevice : public HeadlessDevice {
 public:
  explicit CheckedDevice(uint8_t screenType = 0) : HeadlessDevice(screenType) {}

  Key ReadKey() override;
  void Pause(int ms) override;

  // Checks how the run ended: exit 0 only by a yes key at the quit question, with the cursor
  // shown and every glyph restored; 255 only by Ctrl-C as the first key, at the title.
  void CheckEnd(const RunResult& result) const;

  bool checking = true;  // off: only the key bookkeeping, for timing the program alone
  // What the screen showed when the last key was handed out.
  bool quitQuestionAtLastKey = false;
  bool titleAtLastKey = false;
  Key lastKey{};
  int pausesSinceKey = 0;
  long checks = 0;
};

[[noreturn]] void FailCheck(const std::string& what);

// Where the screen says the program is; read from the screen, as a user would.
bool MenuBarShown();
bool ExecutorRunning();  // its captions stand on rows 23 to 25 for the whole run
bool QuitQuestionShown();
bool SelectionShown();
bool ProgrammingErrorShown();
// Whether the row shows the code page 865 text from the column on, or anywhere for column 0.
bool RowShows(int row, int column, std::string_view text);

// Runs the program on a checked device with a byte stream (setup byte first); aborts on any
// violation. Returns how the run ended.
RunResult RunCheckedBytes(const uint8_t* data, std::size_t size);
