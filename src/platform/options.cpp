// The command-line options of both programs, read with getopt_long.
#include "platform/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

enum OptionCode {
  screenTypeOption = 256,
  versionOption,
  screenshotOption,
  keysOption,
  speedOption,
  animateOption,
  keyDelayOption,
  langOption,
};

constexpr option terminalOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, versionOption},
    {"screen-type", required_argument, nullptr, screenTypeOption},
    {"speed", required_argument, nullptr, speedOption},
    {"lang", required_argument, nullptr, langOption},
    {nullptr, 0, nullptr, 0},
};

constexpr option windowOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, versionOption},
    {"screen-type", required_argument, nullptr, screenTypeOption},
    {"screenshot", required_argument, nullptr, screenshotOption},
    {"keys", required_argument, nullptr, keysOption},
    {"speed", required_argument, nullptr, speedOption},
    {"animate", required_argument, nullptr, animateOption},
    {"key-delay", required_argument, nullptr, keyDelayOption},
    {"lang", required_argument, nullptr, langOption},
    {nullptr, 0, nullptr, 0},
};

const char* Name(Program program) { return program == Program::window ? "tobul-window" : "tobul"; }

const char* UsageLine(Program program) {
  return program == Program::window
             ? "usage: tobul-window [--screen-type N] [--speed F] [--screenshot FILE.png]\n"
               "                    [--animate FILE.gif [--key-delay MS]] [--keys KEYS]\n"
               "                    [--lang L] [--help] [--version]\n"
             : "usage: tobul [--screen-type N] [--speed F] [--lang L] [--help] [--version]\n";
}

constexpr char keysHelp[] =
    "Keys: on the menu bar left and right move, Enter runs the item, S, U and A run Skift\n"
    "Ordre (choose the instruction), Udfør ordre (run it) and Afslut (quit); ESC quits too.\n"
    "Choosing: up and down, ESC returns. Running: space for the next micro-step, ESC ends.\n"
    "Quitting: j (yes) or n (no). With --lang en: S, E and Q run Select, Execute and\n"
    "Quit; quitting takes y (yes) or n (no).\n";
constexpr char windowKeysHelp[] = "In the window F11 or Alt+Enter toggles full screen.\n";

constexpr char terminalHelp[] =
    "\n"
    "Runs TOBUL in this terminal, which must be at least 80 x 25 characters.\n"
    "\n"
    "  --screen-type N  0 colour, 1 monochrome; without it 0, or 1 when NO_COLOR is set\n"
    "                   or the terminal has fewer than 8 colours. 2 and 3 are 0 and 1\n"
    "                   with the window's large character cell, which a terminal does\n"
    "                   not show (3 draws the captions bright)\n"
    "  --speed F        every pause of the animation lasts its length divided by F,\n"
    "                   from 0.25 (four times as long) to 4; 1 without it\n"
    "  --lang L         the language of the screen: da (Danish, the default) or en\n"
    "                   (English)\n"
    "  --version        prints the version\n"
    "  -h, --help       prints this text\n"
    "\n";

constexpr char windowHelp[] =
    "\n"
    "Runs TOBUL in a window that shows the screen pixel for pixel.\n"
    "\n"
    "  --screen-type N     0 colour and 1 monochrome with 8 x 10 cells, 2 colour (the\n"
    "                      default) and 3 monochrome with 10 x 14 cells\n"
    "  --screenshot FILE   runs without a window on the --keys given, then writes the\n"
    "                      last screen as a PNG at native size (640 x 250 or 800 x 350)\n"
    "  --keys KEYS         keys typed one at a time as the program asks, in the key\n"
    "                      notation: x<space>S<down><esc> (names: <enter> <esc> <space>\n"
    "                      <up> <down> <left> <right> <home> <end> <pgup> <pgdn> <ins>\n"
    "                      <del> <f1>..<f10> <backspace> <tab> <ctrl-a>..<ctrl-z> <lt>)\n"
    "  --animate FILE      runs without a window on the --keys given, then writes what the\n"
    "                      screen showed as a looping animated GIF; with --screenshot too\n"
    "                      the PNG is its last picture\n"
    "  --key-delay MS      with --animate: how long each screen that waits for a key is\n"
    "                      shown before the key arrives, 0 to 60000 ms; 1500 without it\n"
    "  --speed F           every pause of the animation lasts its length divided by F,\n"
    "                      from 0.25 (four times as long) to 4; 1 without it\n"
    "  --lang L            the language of the screen: da (Danish, the default) or en\n"
    "                      (English)\n"
    "  --version           prints the version\n"
    "  -h, --help          prints this text\n"
    "\n";

bool ScreenTypeValue(const char* text, int& type) {
  if (text[0] < '0' || text[0] > '3' || text[1] != '\0') return false;
  type = text[0] - '0';
  return true;
}

// A plain decimal number (2, 0.5, 1.25: no sign, exponent or letters) from 0.25 to 4, read
// digit by digit whatever the locale: its digits over a power of ten, one exact division.
bool SpeedValue(const char* text, double& speed) {
  constexpr int mostDigits = 15;  // exact in a double
  long long digits = 0, scale = 1;
  int count = 0;
  bool point = false, digitSincePoint = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '.' && !point && count > 0) {
      point = true;
    } else if (*p >= '0' && *p <= '9' && ++count <= mostDigits) {
      digits = digits * 10 + (*p - '0');
      if (point) scale *= 10, digitSincePoint = true;
    } else {
      return false;
    }
  }
  if (count == 0 || (point && !digitSincePoint)) return false;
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

// The languages' names as a list to read: "da or en", "da, de or en".
void LanguageNames(char* out, std::size_t size) {
  std::size_t used = 0;
  constexpr std::size_t count = std::size(languages);
  for (std::size_t i = 0; i < count; ++i) {
    const char* separator = i == 0 ? "" : i + 1 == count ? " or " : ", ";
    int n = std::snprintf(out + used, size - used, "%s%.*s", separator,
                          int(languages[i].name.size()), languages[i].name.data());
    if (n < 0 || used + std::size_t(n) >= size) return;
    used += std::size_t(n);
  }
}

Options Refuse(Options options, const char* format, const char* what) {
  options.action = Options::usageError;
  std::snprintf(options.error, sizeof options.error, format, what);
  return options;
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
  const option* table = program == Program::window ? windowOptions : terminalOptions;
  Options options;
  optind = 0;  // a fresh scan, also when called more than once
  opterr = 0;  // the reasons below replace getopt's own messages
  for (;;) {
    int code = getopt_long(argc, argv, "+:h", table, nullptr);
    if (code == -1) break;
    const char* value = optarg;
    switch (code) {
      case 'h':
        options.action = Options::help;
        return options;
      case versionOption:
        options.action = Options::version;
        return options;
      case screenTypeOption:
        if (!ScreenTypeValue(value, options.screenType))
          return Refuse(options, "--screen-type takes 0, 1, 2 or 3, not \"%s\"", value);
        break;
      case screenshotOption:
        options.screenshot = value;
        break;
      case keysOption:
        options.keys = value;
        break;
      case speedOption:
        if (!SpeedValue(value, options.speed))
          return Refuse(options, "--speed takes a number from 0.25 to 4, not \"%s\"", value);
        break;
      case animateOption:
        options.animate = value;
        break;
      case langOption:
        options.language = FindLanguage(value);
        if (!options.language) {
          char names[64];
          LanguageNames(names, sizeof names);
          options.action = Options::usageError;
          std::snprintf(options.error, sizeof options.error, "--lang takes %s, not \"%s\"", names,
                        value);
          return options;
        }
        break;
      case keyDelayOption:
        if (!KeyDelayValue(value, options.keyDelayMs))
          return Refuse(options, "--key-delay takes whole milliseconds from 0 to 60000, not \"%s\"",
                        value);
        break;
      case ':':
        return Refuse(options, "%s needs a value", argv[optind - 1]);
      default:
        return Refuse(options, "unknown option %s", argv[optind - 1]);
    }
  }
  if (optind < argc) return Refuse(options, "takes no arguments, not \"%s\"", argv[optind]);
  if (options.keys && !options.screenshot && !options.animate)
    return Refuse(options, "%s goes with --screenshot or --animate", "--keys");
  if (options.keyDelayMs >= 0 && !options.animate)
    return Refuse(options, "%s goes with --animate", "--key-delay");
  return options;
}

int AnswerOptions(Program program, const Options& options) {
  switch (options.action) {
    case Options::help: {
      bool window = program == Program::window;
      return Print(program, {UsageLine(program), window ? windowHelp : terminalHelp, keysHelp,
                             window ? windowKeysHelp : ""});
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
