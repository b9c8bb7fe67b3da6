// tobul: the program in a terminal, after the options shared with the window.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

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
  // The screen goes out in UTF-8 whatever the locale's character set.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  texts = options.language;
  static TerminalDevice device;
  if (!device.Start(options.screenType)) return 2;
  StartConsole(device, placeholderFont.data(), options.speed);
  ProgramEntry();
}
