// Steps that the pseudo-terminal tests share: reaching the menu, a micro-step, a whole run, the
// quit dialog, and how the program ended.
#pragma once

#include <string>

#include "pty_terminal.h"

inline constexpr const char* titlePrompt = "TRYK PÅ EN TAST";
inline constexpr const char* menuItem = "Skift Ordre";
inline constexpr const char* quitQuestion = "Ønsker du at afslutte";
inline constexpr const char* quitDialog = "TOBUL? (j/n)";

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

// From the menu to the executor's first prompt for the instruction in cell 4.
inline bool ReachStepPrompt(PtyTerminal& terminal) {
  terminal.Type("U");
  return terminal.WaitFor([&] { return AtStepPrompt(terminal); });
}

// At the prompt: the space bar, and the prompt gone while the step is animated.
inline bool StartStep(PtyTerminal& terminal) {
  terminal.Type(" ");
  return terminal.WaitFor([&] { return !AtStepPrompt(terminal); });
}

// From the menu into the first micro-step's animation, which waits in its pauses.
inline bool ReachFirstStep(PtyTerminal& terminal) {
  return ReachStepPrompt(terminal) && StartStep(terminal);
}

// From the menu: one whole run of the instruction in cell 4, every micro-step, until the
// executor says the instruction is over. Returns the number of steps, or -1.
inline int RunInstruction(PtyTerminal& terminal) {
  if (!ReachStepPrompt(terminal)) return -1;
  for (int steps = 1; steps <= 30; ++steps) {
    if (!StartStep(terminal)) return -1;
    // The prompt comes back, or the run is over: the final prompt's second row, as its first
    // may come in an earlier piece of output.
    if (!terminal.WaitFor(
            [&] { return AtStepPrompt(terminal) || terminal.Contains("Tryk på ESC"); }))
      return -1;
    if (terminal.Contains("Tryk på ESC")) return steps;
  }
  return -1;
}

// From the menu: the quit dialog, answered yes.
inline bool Quit(PtyTerminal& terminal) {
  terminal.Type("A");
  if (!terminal.WaitForText(quitDialog)) return false;
  terminal.Type("j");
  return true;
}

// What is left changed of the terminal the program was started in: "" when it is as found
// (the main screen, the cursor shown, the modes of the start).
inline std::string LeftChanged(const PtyTerminal& terminal) {
  std::string changed;
  if (terminal.AltScreen()) changed += " alternate screen still on;";
  if (!terminal.CursorVisible()) changed += " cursor still hidden;";
  if (!SameModes(terminal.Modes(), terminal.ModesAtStart())) changed += " modes not restored;";
  return changed;
}

// Waits for the program to end and says how: "exit N" or "signal N", followed by whatever it
// left changed of the terminal, or "still running" with the screen. So "exit 0" alone is a clean
// end with exit code 0.
inline std::string Ending(PtyTerminal& terminal) {
  ChildEnd end{};
  if (!terminal.WaitForEnd(end)) return "still running, on the screen:\n" + terminal.Text();
  return (end.exited ? "exit " : "signal ") + std::to_string(end.code) + LeftChanged(terminal);
}
