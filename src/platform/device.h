// The one interface a device implements: keys, time, bell, presenting the screen, ending.
#pragma once

#include <cstdint>

// A key as the PC keyboard gives it: a character code, or code 0 and the scan code of an
// extended key (arrows, function keys). Ctrl-C and Ctrl-Break both arrive as code 3.
struct Key {
  uint8_t code;
  uint8_t scan;
};

struct TimeOfDay {
  uint8_t hours, minutes, seconds, hundredths;
};

// Every waiting call presents the screen model first, so the screen is shown whenever the
// system waits and never after each write. Waiting blocks in the operating system.
class Device {
 public:
  virtual ~Device() = default;
  virtual uint8_t ScreenType() = 0;  // 0 to 3: colour or monochrome, small or large cells
  virtual Key ReadKey() = 0;         // blocks until a key arrives
  virtual bool KeyWaiting() = 0;     // consumes nothing
  virtual void Pause(int ms) = 0;    // keys typed meanwhile stay queued
  virtual void Bell() = 0;
  virtual TimeOfDay Now() = 0;
  // Restores whatever the device changed and ends the run with the exit code.
  [[noreturn]] virtual void End(int exitCode) = 0;
};
