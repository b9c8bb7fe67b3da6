// The terminal device: the screen model drawn through ncursesw, keys read through its decoder.
#pragma once

#include "console/device.h"

class TerminalDevice final : public Device {
 public:
  // Takes over the terminal (full screen, raw keys, signals); screenType -1 chooses from the
  // terminal. Prints why and returns false when the terminal cannot be used.
  bool Start(int screenType);

  void Present(Screen& screen) override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  void Bell() override;
  [[noreturn]] void End(int exitCode) override;
};
