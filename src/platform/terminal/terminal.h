// The terminal device: the screen model drawn through ncursesw, keys read through its decoder.
#pragma once

#include "platform/device.h"

class TerminalDevice final : public Device {
 public:
  // Takes over the terminal (full screen, raw keys, signals); screenType -1 chooses from the
  // terminal. Prints why and returns false when the terminal cannot be used.
  bool Start(int screenType);

  uint8_t ScreenType() override { return screenType; }
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  void Bell() override;
  TimeOfDay Now() override;
  [[noreturn]] void End(int exitCode) override;

 private:
  uint8_t screenType = 0;
};
