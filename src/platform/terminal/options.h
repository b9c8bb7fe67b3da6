// The terminal program's own options and the choice of screen type.
#pragma once

struct TerminalOptions {
  enum Action { run, help, version, usageError } action = run;
  int screenType = -1;  // 0 to 3, or -1 to choose from the terminal
};

TerminalOptions ParseOptions(int argc, const char* const* argv);

// The screen type given by --screen-type, else 0 (colour), or 1 (monochrome) when NO_COLOR
// is set and not empty or the terminal shows fewer than 8 colours.
int ChooseScreenType(int requested, const char* noColor, int terminalColours);

inline constexpr const char* usageLine = "usage: tobul [--help] [--version] [--screen-type N]";
