// The program entry (an early stand-in until the whole start-up sequence lands).
#include "frame/startup.h"

#include "display/console.h"

void ShowTitleScreen() {
  SetBackground(1);
  ClearWindow();
  MoveCursor(23, 4);
  WriteText("TOBUL");
  if (ReadKey() == 0) ReadKey();
}

void ProgramEntry() {
  ShowTitleScreen();
  SetBreakCheck(false);
  SetBackground(0);
  ClearWindow();
  for (;;) {
    uint8_t key = ReadKey();
    if (key == 'q') EndProgram(0);
    WriteText(key == 0 ? Text("<ext>") : Text(reinterpret_cast<const char*>(&key), 1));
    Pause(100);
  }
}
