// tobul: the program in a terminal, with the terminal's own options.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "frame/startup.h"
#include "platform/screen.h"
#include "platform/terminal/options.h"
#include "platform/terminal/terminal.h"

namespace {

const char helpText[] =
    "usage: tobul [--help] [--version] [--screen-type N]\n"
    "\n"
    "Runs TOBUL in this terminal, which must be at least 80 x 25 characters.\n"
    "\n"
    "  --screen-type N  0 colour, 1 monochrome, 2 colour with large cells,\n"
    "                   3 monochrome with large cells; without it 0, or 1 when\n"
    "                   NO_COLOR is set or the terminal has fewer than 8 colours\n"
    "  --version        prints the version\n"
    "  --help           prints this text\n";

}  // namespace

int main(int argc, char** argv) {
  TerminalOptions options = ParseOptions(argc, argv);
  switch (options.action) {
    case TerminalOptions::help:
      std::fputs(helpText, stdout);
      return 0;
    case TerminalOptions::version:
      std::printf("tobul %s\n", TOBUL_VERSION);
      return 0;
    case TerminalOptions::usageError:
      std::fprintf(stderr, "%s\n", usageLine);
      return 2;
    case TerminalOptions::run:
      break;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("tobul: needs an interactive terminal\n", stderr);
    return 2;
  }
  // The screen goes out in UTF-8 whatever the locale's character set.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  static TerminalDevice device;
  if (!device.Start(options.screenType)) return 2;
  StartConsole(device);
  ProgramEntry();
}
