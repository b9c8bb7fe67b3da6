// The terminal program's own options and the choice of screen type.
#include "platform/terminal/options.h"

#include <cstring>

namespace {

// Reads the command line and settles the screen type. Parsing stops at the first help, version or
// faulty argument, so later ones are not looked at; of several valid screen types the last one
// stays. A type left at -1 is then chosen from NO_COLOR and the terminal's colours.
int ScreenTypeArgument(const char* text) {
  if (text && text[0] >= '0' && text[0] <= '3' && text[1] == '\0') return text[0] - '0';
  return -1;
}

}  // namespace

TerminalOptions ParseOptions(int argc, const char* const* argv) {
  TerminalOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Stays negative for an unknown argument, which then fails the same test as a bad type.
    int type = -2;
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      options.action = TerminalOptions::help;
      return options;
    } else if (std::strcmp(arg, "--version") == 0) {
      options.action = TerminalOptions::version;
      return options;
    } else if (std::strcmp(arg, "--screen-type") == 0) {
      // As the last argument it has no value, and nullptr yields -1.
      type = ScreenTypeArgument(i + 1 < argc ? argv[++i] : nullptr);
    } else if (std::strncmp(arg, "--screen-type=", 14) == 0) {
      type = ScreenTypeArgument(arg + 14);
    }
    if (type < 0) {
      options.action = TerminalOptions::usageError;
      return options;
    }
    options.screenType = type;
  }
  return options;
}

int ChooseScreenType(int requested, const char* noColor, int terminalColours) {
  if (requested >= 0) return requested;
  if ((noColor && noColor[0]) || terminalColours < 8) return 1;
  return 0;
}
