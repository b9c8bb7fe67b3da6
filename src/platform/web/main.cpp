// tobul-web: the options the page passes from its address, then the program in the page.
#include "console/consolestate.h"
#include "platform/basefont.h"
#include "platform/options.h"
#include "platform/web/web.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  // The page passes only --screen-type and --speed, which the terminal takes as well.
  Options options = ParseOptions(Program::terminal, argc, argv);
  if (options.action == Options::usageError) RefuseOptions(options.error);
  if (int exitCode = AnswerOptions(Program::terminal, options); exitCode >= 0) return exitCode;
  uint8_t screenType = uint8_t(options.screenType < 0 ? 2 : options.screenType);

  static WebDevice device{screenType};
  StartConsole(device, BaseFontFor(screenType), options.speed);
  ProgramEntry();
}
