// The command-line options of both programs, parsed once, and the answers that need no screen.
#pragma once

#include <cstddef>
#include <span>

#include "console/clock.h"
#include "console/device.h"
#include "console/journaldevice.h"
#include "texts/texts.h"

enum class Program { terminal, window };

// Why the options were refused, in parts, so that a front end can word it in its own language
// and under its own names for the options; Options::error has it in English. Option names are
// written without their dashes ("screen-type"); the values point into the arguments.
struct Refusal {
  enum Kind {
    none,
    unknownOption,    // option: as given ("x" of -xy, "colour" of --colour=1)
    ambiguousOption,  // option: the abbreviation given; others: the options it could be
    missingValue,     // option needs a value and was given none
    unexpectedValue,  // option takes no value and was given value (--help=1)
    badValue,         // value is not one option takes: lowest to highest (wholeNumbers: only)
    givenTwice,       // option was given otherValue first, then value
    needsOption,      // option goes only with one of others, which were not given
    sameOutput,       // option's value and others[0]'s otherValue name the same file
    extraArgument,    // value is an argument that is no option
  } kind = none;
  char option[32] = "";
  const char* value = nullptr;
  const char* otherValue = nullptr;
  const char* others[8] = {};  // null after the last
  double lowest = 0, highest = 0;
  bool wholeNumbers = false;
};

struct Options {
  enum Action { run, help, version, usageError } action = run;
  int screenType = -1;               // 0 to 3, or -1 where not given
  const char* screenshot = nullptr;  // the window's: a PNG of the last screen, no window
  const char* animate = nullptr;     // the window's: an animated GIF of the run, no window
  // The keys typed for --screenshot and --animate, or the moment a live run starts at, in the
  // key notation.
  const char* keys = nullptr;
  bool hasSeedTime = false;  // --time: the time of day the run seeds from
  TimeOfDay seedTime{};
  bool back = false;    // --back: Backspace at a micro-step's prompt goes back one step
  int keyDelayMs = -1;  // --animate's reading time before each key, or -1 where not given
  double speed = 1;     // every pause lasts its length divided by this, 0.25 to 4
  const Texts* language = &danish;  // --lang: the texts the program shows
  Refusal refusal;                  // why the options were refused
  char error[256] = "";             // the same in English
};

// --help (-h), --version, --screen-type N (or =N), --keys KEYS, --time HHMMSSCC, --back,
// --speed F and --lang L for both programs; --screenshot FILE, --animate FILE and
// --key-delay MS for the window. A long
// option may be shortened to any beginning that no other option shares. An option given twice
// must have the same value both times. Takes no other arguments: the first one that is no
// option, or all after "--", is refused.
Options ParseOptions(Program program, int argc, char* const* argv);

// Prints the help or the version (0, or 1 when the text cannot be written), or the reason and
// the usage line (2); -1 when the program is to run.
int AnswerOptions(Program program, const Options& options);

// The keys of --keys, parsed once into storage that lasts the run; none without the option.
// False, with why in reason (a key script's fault and the valid names), for a bad script.
bool ScriptKeys(const Options& options, std::span<const Key>& keys, char* reason,
                std::size_t capacity);

// What the options ask of a run whose journal device has just been made: it begins at the moment
// the keys lead to (replayed on the virtual clock, nothing shown, before the device takes over),
// or, typed, shows them in every wait with the reading time before each; it seeds from --time,
// else, with keys, from the scripted runs' fixed time of day; with --back a Backspace, typed or
// among the keys, steps back.
void StartAtMoment(const Options& options, std::span<const Key> keys, Pace pace = Pace::moment,
                   int readingMs = 0);

// What every device that takes --keys says at its end: warns on standard error of the keys the
// journal device replayed that did nothing, those the program never read, having ended first
// (ReplayKeysLeft), and those it read where they changed nothing (ReplayedKeysThatChangedNothing),
// such as keys for another language's menu, which the menu ignores: that warning names the hot
// keys of the language the program shows. Nothing for none.
void WarnOfUnusedReplayedKeys(Program program);
