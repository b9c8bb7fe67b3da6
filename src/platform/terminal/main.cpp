// tobul: the program in a terminal inside the journal device, after the options shared with
// the window.
#include <unistd.h>

#include <cstdio>
#include <span>

#include "console/journaldevice.h"
#include "machine/predict.h"
#include "platform/options.h"
#include "platform/terminal/terminal.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  Options options = ParseOptions(Program::terminal, argc, argv);
  // A negative code means carry on; zero or more ends here, before the terminal check, so these
  // answers also work with output piped.
  if (int exitCode = AnswerOptions(Program::terminal, options); exitCode >= 0) return exitCode;
  std::span<const Key> keys;
  char reason[1024];
  if (!ScriptKeys(options, keys, reason, sizeof reason)) {
    std::fprintf(stderr, "tobul: --keys: %s\n", reason);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("tobul: needs an interactive terminal\n", stderr);
    return 2;
  }
  // Set before the device starts, since its size notice and goodbye line read texts.
  texts = options.language;
  predictMode = options.predict;
  // Static because the crash handler keeps a pointer into the device, and std::exit in Finish
  // leaves main without unwinding it.
  static TerminalDevice device;
  // Null means started; a failure comes back before the library has taken the screen, so plain
  // stderr still works.
  if (const char* failure = device.Start(options.screenType)) {
    std::fprintf(stderr, "tobul: %s\n", failure);
    return 2;
  }
  static JournalDevice journaled{device};
  StartAtMoment(options, keys);
  journaled.Run(ProgramEntry, placeholderFont.data(), options.speed);
}
