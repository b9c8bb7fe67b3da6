// The command-line options of both programs, parsed once, and the answers that need no screen.
#pragma once

#include "texts/texts.h"

enum class Program { terminal, window };

struct Options {
  enum Action { run, help, version, usageError } action = run;
  int screenType = -1;               // 0 to 3, or -1 where not given
  const char* screenshot = nullptr;  // the window's: a PNG of the last screen, no window
  const char* animate = nullptr;     // the window's: an animated GIF of the run, no window
  const char* keys = nullptr;  // the keys typed for --screenshot and --animate, in the key notation
  int keyDelayMs = -1;         // --animate's reading time before each key, or -1 where not given
  double speed = 1;            // every pause lasts its length divided by this, 0.25 to 4
  const Texts* language = &danish;  // --lang: the texts the program shows
  char error[256] = "";             // why the options were refused
};

// --help (-h), --version, --screen-type N (or =N), --speed F and --lang L for both programs;
// --screenshot FILE, --animate FILE, --keys KEYS and --key-delay MS for the window. Takes no
// other arguments.
Options ParseOptions(Program program, int argc, char* const* argv);

// Prints the help or the version (0, or 1 when the text cannot be written), or the reason and
// the usage line (2); -1 when the program is to run.
int AnswerOptions(Program program, const Options& options);
