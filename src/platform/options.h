// The command-line options of both programs, parsed once, and the answers that need no screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/clock.h"
#include "console/device.h"
#include "console/journaldevice.h"
#include "texts/texts.h"

// The programs that take options: the page's program reads them from the page's address.
enum class Program { terminal, window, page };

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
  bool back = false;     // --back: Backspace at a micro-step's prompt goes back one step
  bool predict = false;  // --predict: the student guesses each micro-step's result first
  // --accumulator, --cell8, --input: the run's own numbers (StartNumbers), each where given.
  bool hasAccumulator = false, hasCell8 = false, hasInput = false;
  int accumulator = 0, cell8 = 0, input = 0;
  int keyDelayMs = -1;  // --animate's reading time before each key, or -1 where not given
  double speed = 1;     // every pause lasts its length divided by this, 0.25 to 4
  const Texts* language = &danish;  // --lang: the texts the program shows
  Refusal refusal;                  // why the options were refused
  char error[256] = "";             // the same in English
};

// What an option's value is, and so how it is read.
enum class OptionKind : uint8_t {
  action,  // no value: the program answers instead of running (--help, --version)
  // No value: given or not (--back). From the page's address it comes as 0 or 1, given as
  // --predict=0 or --predict=1, so that the program checks that value as it checks others.
  flag,
  // Digits from lowest to highest, after a "-" where lowest is below 0, and no more of them
  // than the larger bound has (so "03" is no screen type, and "007" is 7 ms).
  wholeNumber,
  decimal,    // digits with at most one point, no sign or exponent, from lowest to highest
  text,       // anything, as given (--keys, read once the options stand)
  fileName,   // a file to write, never empty
  language,   // a name of the languages list
  timeOfDay,  // eight digits HHMMSSCC
};

// Where the page gives the program an option it reads from its address.
enum class PageUse : uint8_t {
  none,      // the page does not take it
  setting,   // to every start of the program
  language,  // to every start, until the page's language switch replaces it
  numbers,   // to every start, until the page's form of numbers replaces them
  toggle,    // a flag, to every start, until the page's button for it replaces it
  moment,    // to the first start alone: the moment a link opens at
};

// Which programs take an option: bits of Program.
constexpr uint8_t ProgramBit(Program program) { return uint8_t(1u << unsigned(program)); }
constexpr uint8_t inTerminal = ProgramBit(Program::terminal);
constexpr uint8_t inWindow = ProgramBit(Program::window);
constexpr uint8_t inPage = ProgramBit(Program::page);

// One option: what the parser, the help and the page's reader of its address know of it. Its
// value goes into the field of Options that its kind names; the others stay null.
struct OptionEntry {
  const char* name;  // without its dashes: "screen-type"
  OptionKind kind;
  uint8_t programs;                       // inTerminal, inWindow, inPage
  Options::Action action = Options::run;  // an action's
  bool Options::*given = nullptr;         // set once it is given: a flag's whole value
  int Options::*wholeNumber = nullptr;
  double Options::*decimal = nullptr;
  const char* Options::*text = nullptr;  // a text's or a file name's
  const Texts* Options::*language = nullptr;
  TimeOfDay Options::*timeOfDay = nullptr;
  double lowest = 0, highest = 0;   // a number's range
  const char* takes = nullptr;      // what a value takes, for a refusal: "0, 1, 2 or 3"
  const char* needs = nullptr;      // the option it goes only with
  const char* parameter = nullptr;  // the page's address parameter for it
  PageUse pageUse = PageUse::none;
  // Its help: "  -L, --name ARGUMENT", then its lines from column 21 on, the program's own
  // first (each text's lines end in a newline).
  char letter = 0;                 // its one-letter form: -h
  const char* argument = nullptr;  // its value as the help names it ("N"), null for none
  const char* terminalHelp = nullptr;
  const char* windowHelp = nullptr;
  const char* help = nullptr;  // both programs'
};

// Every option, in the order the help lists them.
extern const std::span<const OptionEntry> optionTable;

// The option of that whole name, or null.
const OptionEntry* FindOption(const char* name);

// A whole number as OptionKind::wholeNumber reads it: false, leaving number, when text is
// none from lowest to highest.
bool ReadWholeNumber(const char* text, double lowest, double highest, int& number);

// --help (-h), --version, --screen-type N (or =N), --keys KEYS and the others of optionTable
// that the program takes. A long option may be shortened to any beginning that no other option
// shares. An option given twice must have the same value both times. Takes no other arguments:
// the first one that is no option, or all after "--", is refused.
Options ParseOptions(Program program, int argc, char* const* argv);

// Prints the help or the version (0, or 1 when the text cannot be written), or the reason and
// the usage line (2); -1 when the program is to run.
int AnswerOptions(Program program, const Options& options);

// The keys of --keys, parsed once into storage that lasts the run; none without the option.
// False, with why in reason (a key script's fault and the valid names), for a bad script.
bool ScriptKeys(const Options& options, std::span<const Key>& keys, char* reason,
                std::size_t capacity);

// The numbers of --accumulator, --cell8 and --input, as the journal device takes them.
StartNumbers NumbersOf(const Options& options);

// What the options ask of a run whose journal device has just been made: it starts with its own
// numbers (NumbersOf); it begins at the moment the keys lead to (replayed on the virtual clock,
// nothing shown, before the device takes over), or, typed, shows them in every wait with the
// reading time before each; it seeds from --time, else, with keys, from the scripted runs' fixed
// time of day; with --back a Backspace, typed or among the keys, steps back.
void StartAtMoment(const Options& options, std::span<const Key> keys, Pace pace = Pace::moment,
                   int readingMs = 0);

// What every device that takes --keys says at its end: warns on standard error of the keys the
// journal device replayed that did nothing, those the program never read, having ended first
// (ReplayKeysLeft), and those it read where they changed nothing (ReplayedKeysThatChangedNothing),
// such as keys for another language's menu, which the menu ignores: that warning names the hot
// keys of the language the program shows. Nothing for none.
void WarnOfUnusedReplayedKeys(Program program);
