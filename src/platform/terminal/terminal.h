// The terminal device: the screen model drawn through ncursesw, keys read through its decoder.
#pragma once

#include <termios.h>

#include <cstdio>

#include "console/device.h"
#include "platform/keyqueue.h"

class TerminalDevice final : public Device {
 public:
  // Takes over the terminal (UTF-8 output, full screen, raw keys, signals); screenType -1
  // chooses from the terminal. Returns nullptr, or why the terminal cannot be used, for main to
  // say; then nothing has been drawn and the terminal is as it was.
  const char* Start(int screenType);

  void Present(Screen& screen) override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  void Bell() override;
  [[noreturn]] void End(int exitCode) override;

  // What gives the terminal back where a crash leaves no time for the library: filled at the
  // start, then only read, by plain writes that a signal handler may make.
  struct Restore {
    termios modes;
    bool haveModes;
    char text[256];  // the terminal's strings that leave full-screen mode
    int length;
  };

 private:
  void AppendRestore(const char* capability);
  [[noreturn]] void Finish(int exitCode, const char* message, FILE* to = stdout);
  void Layout();
  int PairFor(uint8_t attribute, short foreground, short background);
  void DrawCell(const Screen& screen, int row, int column);
  void DrawNotice();
  void Draw();
  void Resize();
  void Suspend();
  void Resume();
  void Push(Key key);
  void Drain();
  void HandleSignals();
  void Wait(int timeoutMs);

  Restore restore{};
  int colours = 0;
  bool colourOn = false;
  bool linuxConsole = false;  // draws only what the Linux console's font has
  short pairs[128] = {};      // the colour pair made for each attribute, 0 while none is
  int nextPair = 1;
  bool tooSmall = false, fullRedraw = false, noticeShown = false;
  int left = 0, top = 0;    // the terminal cell of the screen's top left corner
  Screen* shown = nullptr;  // the screen the console last handed over, drawn again after a resize
  bool canSuspend = false;  // the terminal has a suspend character (Ctrl-Z), read as suspendKey
  Key suspendKey{};
  KeyQueue<4096> keys;
  char reason[192] = {};  // why Start failed, where the text is made up
};
