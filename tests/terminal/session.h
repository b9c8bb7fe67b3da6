// Steps that the pseudo-terminal tests share: reaching the menu, a whole run, the quit dialog.
#pragma once

#include <string>

#include "pty_terminal.h"

inline constexpr const char* titlePrompt = "TRYK PÅ EN TAST";
inline constexpr const char* menuItem = "Skift Ordre";
inline constexpr const char* quitQuestion = "Ønsker du at afslutte";

inline bool RowHas(const PtyTerminal& terminal, int row, const std::string& text) {
  return terminal.Row(row).find(text) != std::string::npos;
}

// The menu bar with the whole panel under it. The terminal draws top to bottom, so the last
// frame line complete means everything above it has arrived too. left and top place the
// screen in a larger terminal.
inline bool AtMenu(const PtyTerminal& terminal, int left = 0, int top = 0) {
  return RowHas(terminal, 3 + top, menuItem) &&
         terminal.At(19 + left, 22 + top).character == U'╬' &&
         terminal.At(80 + left, 22 + top).character == U'═' && !terminal.Contains(titlePrompt);
}

// From the title screen to the panel with the menu bar.
inline bool ReachMenu(PtyTerminal& terminal) {
  if (!terminal.WaitForText(titlePrompt)) return false;
  terminal.Type(" ");
  return terminal.WaitFor([&] { return AtMenu(terminal); });
}

// At the executor's prompt, the row 23 that asks for the space bar.
inline bool AtStepPrompt(const PtyTerminal& terminal) {
  return terminal.Row(23).rfind("MELLEMRUM:", 0) == 0;
}

// From the menu: one whole run of the instruction in cell 4, every micro-step, until the
// executor says the instruction is over. Returns the number of steps, or -1.
inline int RunInstruction(PtyTerminal& terminal) {
  terminal.Type("U");
  if (!terminal.WaitFor([&] { return AtStepPrompt(terminal); })) return -1;
  for (int steps = 1; steps <= 30; ++steps) {
    terminal.Type(" ");
    // The prompt goes while the step is animated and comes back, or the run is over.
    if (!terminal.WaitFor([&] { return !AtStepPrompt(terminal); })) return -1;
    // The final prompt's second row: its first may come in an earlier piece of output.
    if (!terminal.WaitFor(
            [&] { return AtStepPrompt(terminal) || terminal.Contains("Tryk på ESC"); }))
      return -1;
    if (terminal.Contains("Tryk på ESC")) return steps;
  }
  return -1;
}
