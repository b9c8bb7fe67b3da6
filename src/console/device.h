// The one interface a device implements: showing the screen, keys, time, bell, ending.
#pragma once

#include <cstdint>

#include "console/clock.h"

struct Screen;

// A key as the PC keyboard gives it: a character code, or code 0 and the scan code of an
// extended key (arrows, function keys). Ctrl-C and Ctrl-Break both arrive as code 3.
struct Key {
  uint8_t code;
  uint8_t scan;
};

// The console calls Present before every wait (ReadKey, KeyWaiting, Pause, End), so the screen
// is shown whenever the system waits and never after each write. Waiting blocks in the
// operating system.
class Device {
 public:
  explicit Device(uint8_t screenType = 0) : screenType(screenType) {}
  virtual ~Device() = default;
  uint8_t ScreenType() const { return screenType; }  // 0 to 3: colour or monochrome, cell size
  // Draws what changed on the screen and takes those rows off its change record. A device that
  // redraws while it waits (a blinking cursor, a resized window) keeps the screen it was shown.
  virtual void Present(Screen& screen) = 0;
  virtual Key ReadKey() = 0;       // blocks until a key arrives
  virtual bool KeyWaiting() = 0;   // consumes nothing
  virtual void Pause(int ms) = 0;  // keys typed meanwhile stay queued
  virtual void Bell() = 0;
  virtual TimeOfDay Now() { return LocalTimeOfDay(); }
  // Restores whatever the device changed and ends the run with the exit code.
  [[noreturn]] virtual void End(int exitCode) = 0;

 protected:
  uint8_t screenType;
};
