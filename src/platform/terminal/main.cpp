// tobul: the program in a terminal, after the options shared with the window.
#include <unistd.h>

#include <cstdio>

#include "console/consolestate.h"
#include "platform/options.h"
#include "platform/terminal/terminal.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  Options options = ParseOptions(Program::terminal, argc, argv);
  if (int exitCode = AnswerOptions(Program::terminal, options); exitCode >= 0) return exitCode;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("tobul: needs an interactive terminal\n", stderr);
    return 2;
  }
  texts = options.language;
  static TerminalDevice device;
  if (const char* reason = device.Start(options.screenType)) {
    std::fprintf(stderr, "tobul: %s\n", reason);
    return 2;
  }
  StartConsole(device, placeholderFont.data(), options.speed);
  ProgramEntry();
}
