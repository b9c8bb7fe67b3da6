// The command-line options of both programs: a small parser of their own, so that a refusal
// names exactly what was given and comes in parts as well as in English.
#include "platform/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "console/codepage.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "platform/outputfile.h"
#include "platform/printable.h"
#include "platform/stepback.h"

namespace {

enum OptionCode {
  helpOption,
  versionOption,
  screenTypeOption,
  screenshotOption,
  keysOption,
  speedOption,
  animateOption,
  keyDelayOption,
  langOption,
  timeOption,
  backOption,
  optionCodes,
};

struct KnownOption {
  const char* name;
  OptionCode code;
  bool takesValue;
  // For a number: what it takes, in English and as its range.
  const char* takes = nullptr;
  double lowest = 0, highest = 0;
  bool wholeNumbers = false;
  bool fileName = false;  // the value names a file to write, and cannot be empty
};

constexpr KnownOption help{"help", helpOption, false};
constexpr KnownOption version{"version", versionOption, false};
constexpr KnownOption screenType{"screen-type", screenTypeOption, true, "0, 1, 2 or 3", 0, 3, true};
constexpr KnownOption speed{"speed", speedOption, true, "a number from 0.25 to 4", 0.25, 4, false};
constexpr KnownOption screenshot{
    .name = "screenshot", .code = screenshotOption, .takesValue = true, .fileName = true};
constexpr KnownOption keys{"keys", keysOption, true};
constexpr KnownOption animate{
    .name = "animate", .code = animateOption, .takesValue = true, .fileName = true};
constexpr KnownOption keyDelay{
    "key-delay", keyDelayOption, true, "whole milliseconds from 0 to 60000", 0, 60000, true};
constexpr KnownOption lang{"lang", langOption, true};  // takes a name of the languages list
constexpr KnownOption seedTime{"time", timeOption, true, "a time of day as eight digits HHMMSSCC"};
constexpr KnownOption back{"back", backOption, false};

// In the order the help lists them, which is also the order of an ambiguity's candidates.
constexpr KnownOption terminalOptions[] = {help,     version, screenType, keys,
                                           seedTime, back,    speed,      lang};
constexpr KnownOption windowOptions[] = {help, version, screenType, screenshot, keys, seedTime,
                                         back, speed,   animate,    keyDelay,   lang};

const char* Name(Program program) { return program == Program::window ? "tobul-window" : "tobul"; }

const char* UsageLine(Program program) {
  return program == Program::window
             ? "usage: tobul-window [--screen-type N] [--speed F] [--screenshot FILE.png]\n"
               "                    [--animate FILE.gif [--key-delay MS]] [--keys KEYS]\n"
               "                    [--time HHMMSSCC] [--back] [--lang L] [--help] [--version]\n"
             : "usage: tobul [--screen-type N] [--speed F] [--keys KEYS] [--time HHMMSSCC]\n"
               "             [--back] [--lang L] [--help] [--version]\n";
}

constexpr char keysHelp[] =
    "Keys: on the menu bar left and right move, Enter runs the item, S, U and A run\n"
    "Skift Ordre (choose the instruction), Udfør ordre (run it) and Afslut (quit);\n"
    "ESC quits too. Choosing: up and down, ESC returns. Running: space for the next\n"
    "micro-step, ESC ends. Quitting: j (yes) or n (no). With --lang en: S, E and Q\n"
    "run Select, Execute and Quit; quitting takes y (yes) or n (no).\n";
constexpr char windowKeysHelp[] = "In the window F11 or Alt+Enter toggles full screen.\n";

// The help of each program in its parts: what only one of them takes, and what both do.
constexpr char terminalIntro[] =
    "\n"
    "Runs TOBUL in this terminal, which must be at least 80 x 25 characters.\n"
    "\n"
    "  --screen-type N    0 colour, 1 monochrome; without it 0, or 1 when NO_COLOR\n"
    "                     is set or the terminal has fewer than 8 colours. 2 and 3\n"
    "                     are 0 and 1 with the window's large character cell, which\n"
    "                     a terminal does not show (3 draws the captions bright)\n"
    "  --keys KEYS        starts at the moment these keys lead to, then goes on live,\n";

constexpr char windowIntro[] =
    "\n"
    "Runs TOBUL in a window that shows the screen pixel for pixel.\n"
    "\n"
    "  --screen-type N    0 colour and 1 monochrome with 8 x 10 cells, 2 colour (the\n"
    "                     default) and 3 monochrome with 10 x 14 cells\n"
    "  --screenshot FILE  runs without a window on the --keys given, then writes the\n"
    "                     last screen as a PNG at native size (640 x 250 or\n"
    "                     800 x 350)\n"
    "  --animate FILE     runs without a window on the --keys given, then writes what\n"
    "                     the screen showed as a looping animated GIF; with\n"
    "                     --screenshot too the PNG is its last picture\n"
    "  --key-delay MS     with --animate: how long each screen that waits for a key\n"
    "                     is shown before the key arrives, 0 to 60000 ms; 1500\n"
    "                     without it\n"
    "  --keys KEYS        keys typed one at a time as the program asks (without\n"
    "                     --screenshot or --animate the window starts at the moment\n"
    "                     they lead to and goes on live),\n";

constexpr char sharedHelp[] =
    "                     in the key notation: x<space>S<down><esc>; names: <enter>\n"
    "                     <esc> <space> <up> <down> <left> <right> <home> <end>\n"
    "                     <pgup> <pgdn> <ins> <del> <f1>..<f10> <backspace> <tab>\n"
    "                     <ctrl-a>..<ctrl-z> <lt>\n"
    "  --time HHMMSSCC    the time of day the run seeds its random numbers from;\n"
    "                     without it a run on --keys seeds from 12:34:56.78\n"
    "  --back             Backspace at a micro-step's prompt goes back one step, and\n"
    "                     so does <backspace> in --keys\n"
    "  --speed F          every pause of the animation lasts its length divided by F,\n"
    "                     from 0.25 (four times as long) to 4; 1 without it\n"
    "  --lang L           the language of the screen: da (Danish, the default) or en\n"
    "                     (English)\n"
    "  --version          prints the version\n"
    "  -h, --help         prints this text\n"
    "\n";

constexpr char windowExitHelp[] =
    "With --screenshot or --animate the exit status is 0 once every file is written,\n"
    "however the program ended; 1 when one cannot be, 2 for a bad option or key, and\n"
    "128 + n for signal n.\n"
    "\n";

bool ScreenTypeValue(const char* text, int& type) {
  if (text[0] < '0' || text[0] > '3' || text[1] != '\0') return false;
  type = text[0] - '0';
  return true;
}

// A plain decimal number (2, 0.5, .5, 2., 1.25: no sign, exponent or letters) from 0.25 to 4,
// read digit by digit whatever the locale: its digits over a power of ten, one exact division.
bool SpeedValue(const char* text, double& speed) {
  constexpr int mostDigits = 15;  // exact in a double
  long long digits = 0, scale = 1;
  int count = 0;
  bool point = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '.' && !point) {
      point = true;
    } else if (*p >= '0' && *p <= '9' && ++count <= mostDigits) {
      digits = digits * 10 + (*p - '0');
      if (point) scale *= 10;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  double value = double(digits) / double(scale);
  if (value < 0.25 || value > 4) return false;
  speed = value;
  return true;
}

// Whole milliseconds from 0 to 60000, digits only.
bool KeyDelayValue(const char* text, int& ms) {
  std::size_t length = std::strlen(text);
  if (length == 0 || length > 5 || std::strspn(text, "0123456789") != length) return false;
  int value = std::atoi(text);
  if (value > 60000) return false;
  ms = value;
  return true;
}

Refusal About(Refusal::Kind kind, const char* name, std::size_t length) {
  Refusal refusal;
  refusal.kind = kind;
  if (length >= sizeof refusal.option) length = sizeof refusal.option - 1;
  std::memcpy(refusal.option, name, length);
  refusal.option[length] = '\0';
  return refusal;
}

Refusal About(Refusal::Kind kind, const KnownOption& known) {
  return About(kind, known.name, std::strlen(known.name));
}

[[gnu::format(printf, 3, 4)]] Options Refuse(Options options, const Refusal& refusal,
                                             const char* format, ...) {
  options.action = Options::usageError;
  options.refusal = refusal;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(options.error, sizeof options.error, format, arguments);
  va_end(arguments);
  return options;
}

// Takes the option's value into options; false when the option does not take it.
bool Take(const KnownOption& known, const char* value, Options& options) {
  switch (known.code) {
    case screenTypeOption:
      return ScreenTypeValue(value, options.screenType);
    case speedOption:
      return SpeedValue(value, options.speed);
    case keyDelayOption:
      return KeyDelayValue(value, options.keyDelayMs);
    case screenshotOption:
      options.screenshot = value;
      return true;
    case keysOption:
      options.keys = value;
      return true;
    case animateOption:
      options.animate = value;
      return true;
    case langOption:
      options.language = FindLanguage(value);
      return options.language != nullptr;
    case timeOption:
      return options.hasSeedTime = ParseTimeOfDay(value, options.seedTime);
    case backOption:
      options.back = true;
      return true;
    default:
      return true;
  }
}

// What an option takes, for its refusal: the languages' names as a list to read ("da or en",
// "da, de or en") for --lang.
const char* Takes(const KnownOption& known) {
  if (known.code != langOption) return known.takes;
  static char names[64];
  std::size_t used = 0, count = std::size(languages);
  for (std::size_t i = 0; i < count && used < sizeof names; ++i) {
    const char* joint = i == 0 ? "" : i + 1 == count ? " or " : ", ";
    int n = std::snprintf(names + used, sizeof names - used, "%s%.*s", joint,
                          int(languages[i].name.size()), languages[i].name.data());
    used += n > 0 ? std::size_t(n) : 0;
  }
  return names;
}

// What a refusal adds for a value that is nearly right: a decimal comma, where the number is
// written with a point whatever the locale.
const char* Hint(const KnownOption& known, const char* value) {
  std::string_view text = value;
  if (known.code != speedOption || text.size() > 32 || text.find(',') == text.npos ||
      text.find(',') != text.rfind(',') || text.find_first_not_of("0123456789,") != text.npos)
    return "";
  static char hint[80];
  const int at = std::snprintf(hint, sizeof hint, " (the decimal point is \".\", as in \"");
  std::snprintf(hint + at, sizeof hint - std::size_t(at), "%s\")", value);
  hint[std::size_t(at) + text.find(',')] = '.';
  return hint;
}

// Whether the option is set the same in both: by the number for a number, so that 2 and 2.0
// are one speed.
bool SameSetting(OptionCode code, const Options& a, const Options& b) {
  switch (code) {
    case screenTypeOption:
      return a.screenType == b.screenType;
    case speedOption:
      return a.speed == b.speed;
    case keyDelayOption:
      return a.keyDelayMs == b.keyDelayMs;
    case screenshotOption:
      return std::strcmp(a.screenshot, b.screenshot) == 0;
    case keysOption:
      return std::strcmp(a.keys, b.keys) == 0;
    case animateOption:
      return std::strcmp(a.animate, b.animate) == 0;
    case langOption:
      return a.language == b.language;
    case timeOption:
      return a.seedTime.hours == b.seedTime.hours && a.seedTime.minutes == b.seedTime.minutes &&
             a.seedTime.seconds == b.seedTime.seconds &&
             a.seedTime.hundredths == b.seedTime.hundredths;
    default:
      return true;
  }
}

// A long option by its name or by a beginning that no other option shares.
Options RefuseUnknownOrAmbiguous(const Options& options, std::span<const KnownOption> table,
                                 const char* name, std::size_t length) {
  Refusal refusal = About(Refusal::unknownOption, name, length);
  int candidates = 0;
  for (const KnownOption& known : table)
    if (length > 0 && std::strncmp(known.name, name, length) == 0)
      refusal.others[candidates++] = known.name;
  if (candidates < 2)  // named without its value, unless it has no name ("--=1")
    return Refuse(options, refusal, "unknown option --%s",
                  Printable({name, length ? length : std::strlen(name)}));
  refusal.kind = Refusal::ambiguousOption;
  char list[128] = "";
  for (int i = 0; i < candidates; ++i) {
    std::size_t used = std::strlen(list);
    const char* joint = i == 0 ? "" : i == candidates - 1 ? " or " : ", ";
    std::snprintf(list + used, sizeof list - used, "%s--%s", joint, refusal.others[i]);
  }
  return Refuse(options, refusal, "ambiguous option --%s: it could be %s",
                Printable({name, length}), list);
}

const KnownOption* FindLong(std::span<const KnownOption> table, const char* name,
                            std::size_t length) {
  const KnownOption* found = nullptr;
  int matches = 0;
  for (const KnownOption& known : table) {
    if (std::strncmp(known.name, name, length) != 0) continue;
    if (known.name[length] == '\0') return &known;  // the whole name wins over longer ones
    found = &known, ++matches;
  }
  return length > 0 && matches == 1 ? found : nullptr;
}

// Writes the texts whole or says why it could not; 0 or 1.
int Print(Program program, std::initializer_list<const char*> texts) {
  bool written = true;
  for (const char* text : texts) written = written && std::fputs(text, stdout) >= 0;
  if (written && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", Name(program),
               std::strerror(errno));
  return 1;
}

}  // namespace

Options ParseOptions(Program program, int argc, char* const* argv) {
  std::span<const KnownOption> table = program == Program::window
                                           ? std::span<const KnownOption>(windowOptions)
                                           : std::span<const KnownOption>(terminalOptions);
  Options options;
  const char* given[optionCodes] = {};  // each option's value as first given
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    bool endOfOptions = std::strcmp(argument, "--") == 0;
    if (endOfOptions && i + 1 == argc) break;
    if (endOfOptions || argument[0] != '-' || argument[1] == '\0') {
      Refusal refusal = About(Refusal::extraArgument, "", 0);
      refusal.value = endOfOptions ? argv[i + 1] : argument;
      return Refuse(options, refusal, "takes no arguments, not \"%s\"", Printable(refusal.value));
    }

    const KnownOption* known = nullptr;
    const char* value = nullptr;
    if (argument[1] != '-') {
      // The one short option; the first letter of a group decides, as -h ends the parse.
      if (argument[1] != 'h') {
        std::size_t length = 1;  // a letter outside ASCII whole
        while ((argument[1 + length] & 0xC0) == 0x80) ++length;
        return Refuse(options, About(Refusal::unknownOption, argument + 1, length),
                      "unknown option -%s", Printable({argument + 1, length}));
      }
      known = &help;
    } else {
      const char* name = argument + 2;
      const char* equals = std::strchr(name, '=');
      std::size_t length = equals ? std::size_t(equals - name) : std::strlen(name);
      known = FindLong(table, name, length);
      if (!known) return RefuseUnknownOrAmbiguous(options, table, name, length);
      if (equals) {
        value = equals + 1;
        if (!known->takesValue) {
          Refusal refusal = About(Refusal::unexpectedValue, *known);
          refusal.value = value;
          return Refuse(options, refusal, "--%s takes no value, not \"%s\"", known->name,
                        Printable(value));
        }
      }
    }

    if (known->code == helpOption || known->code == versionOption) {
      options.action = known->code == helpOption ? Options::help : Options::version;
      return options;
    }
    if (!value && known->takesValue) {
      if (i + 1 == argc)
        return Refuse(options, About(Refusal::missingValue, *known), "--%s needs %s", known->name,
                      known->fileName ? "a file name" : "a value");
      value = argv[++i];
    }
    // An empty name could only fail when the file is opened, as if it were a name not found.
    if (known->fileName && value[0] == '\0')
      return Refuse(options, About(Refusal::missingValue, *known), "--%s needs a file name",
                    known->name);
    Options taken = options;
    if (!Take(*known, value, taken)) {
      Refusal refusal = About(Refusal::badValue, *known);
      refusal.value = value;
      refusal.lowest = known->lowest, refusal.highest = known->highest;
      refusal.wholeNumbers = known->wholeNumbers;
      return Refuse(options, refusal, "--%s takes %s, not \"%s\"%s", known->name, Takes(*known),
                    Printable(value), Hint(*known, value));
    }
    if (const char* first = given[known->code];
        first && !SameSetting(known->code, options, taken)) {
      Refusal refusal = About(Refusal::givenTwice, *known);
      refusal.value = value, refusal.otherValue = first;
      return Refuse(options, refusal, "--%s is given twice, as \"%s\" and as \"%s\"", known->name,
                    Printable(first), Printable(value));
    }
    if (!given[known->code]) given[known->code] = value;
    options = taken;
  }

  if (options.keyDelayMs >= 0 && !options.animate) {
    Refusal refusal = About(Refusal::needsOption, keyDelay);
    refusal.others[0] = animate.name;
    return Refuse(options, refusal, "--%s goes with --%s", keyDelay.name, animate.name);
  }
  // Written one after the other, the second would replace the first.
  if (options.screenshot && options.animate &&
      SameOutputFile(options.screenshot, options.animate)) {
    Refusal refusal = About(Refusal::sameOutput, screenshot);
    refusal.value = options.screenshot;
    refusal.others[0] = animate.name;
    refusal.otherValue = options.animate;
    return Refuse(options, refusal, "--screenshot \"%s\" and --animate \"%s\" name the same file",
                  Printable(options.screenshot), Printable(options.animate));
  }
  return options;
}

int AnswerOptions(Program program, const Options& options) {
  switch (options.action) {
    case Options::help: {
      bool window = program == Program::window;
      return Print(program, {UsageLine(program), window ? windowIntro : terminalIntro, sharedHelp,
                             window ? windowExitHelp : "", keysHelp, window ? windowKeysHelp : ""});
    }
    case Options::version: {
      char text[64];
      std::snprintf(text, sizeof text, "%s %s\n", Name(program), TOBUL_VERSION);
      return Print(program, {text});
    }
    case Options::usageError:
      std::fprintf(stderr, "%s: %s\n%s", Name(program), options.error, UsageLine(program));
      return 2;
    case Options::run:
      break;
  }
  return -1;
}

bool ScriptKeys(const Options& options, std::span<const Key>& keys, char* reason,
                std::size_t capacity) {
  keys = {};
  if (!options.keys) return true;
  std::string_view script = options.keys;
  if (DescribeBadKeys(script, reason, capacity, Printable)) return false;
  static std::vector<Key> parsed;  // before the program runs, for the whole run
  parsed.resize(std::size_t(ParseKeys(script, nullptr, 0)));
  ParseKeys(script, parsed.data(), int(parsed.size()));
  keys = parsed;
  return true;
}

void StartAtMoment(const Options& options, std::span<const Key> keys, Pace pace, int readingMs) {
  if (!keys.empty()) ReplayKeys(keys.data(), int(keys.size()), pace, readingMs);
  SetKeyCheck(options.back ? StepBack : nullptr);
  if (options.hasSeedTime)
    SetSeedTime(options.seedTime);
  else if (options.keys)
    SetSeedTime(scriptedTimeOfDay);
}

void WarnOfUnusedReplayedKeys(Program program) {
  const Key* unchanged;
  const int unchangedCount = ReplayedKeysThatChangedNothing(unchanged);
  if (const int left = ReplayKeysLeft(); left > 0)
    std::fprintf(stderr, "%s: warning: --keys: %d %s typed after the program ended %s not used.\n",
                 Name(program), left, left == 1 ? "key" : "keys", left == 1 ? "was" : "were");
  if (unchangedCount <= 0) return;
  // The keys in the notation, as many as were kept, for a line a reader takes in at once.
  char named[unchangedKeysKept * (keyNotationLimit + 1) + 8] = "";
  std::size_t used = 0;
  const int listed = std::min(unchangedCount, unchangedKeysKept);
  for (int i = 0; i < listed; ++i) {
    char notation[keyNotationLimit + 1];
    notation[FormatKey(unchanged[i], notation)] = '\0';
    used += std::size_t(std::snprintf(named + used, sizeof named - used, "%s%s", i ? " " : "",
                                      notation[0] ? notation : "?"));
  }
  if (listed < unchangedCount) std::snprintf(named + used, sizeof named - used, " ...");
  // Keys written for another language's menu are read there and ignored: its hot keys say so.
  char hotKeys[3][5];
  for (int i = 0; i < 3; ++i)
    hotKeys[i][EncodeUtf8(cp865Unicode[uint8_t(texts->menuLabels[i][0])], hotKeys[i])] = '\0';
  char hotKeyList[32];
  std::snprintf(hotKeyList, sizeof hotKeyList, "%s, %s and %s", hotKeys[0], hotKeys[1], hotKeys[2]);
  char language[32] = "";
  for (const Language& each : languages)
    if (each.texts == texts && each.texts != &danish)
      std::snprintf(language, sizeof language, "With --lang %.*s the", int(each.name.size()),
                    each.name.data());
  std::fprintf(stderr,
               "%s: warning: --keys: %d %s nothing where %s typed: %s. %s menu's hot keys are "
               "%s.\n",
               Name(program), unchangedCount, unchangedCount == 1 ? "key did" : "keys did",
               unchangedCount == 1 ? "it was" : "they were", PrintableUtf8(named),
               language[0] ? language : "The", PrintableUtf8(hotKeyList));
}
