// The command-line options of both programs and the page, one table entry each, and a small
// parser of their own, so that a refusal names exactly what was given and comes in parts as
// well as in English.
#include "platform/options.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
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

// Both programs' --keys explain the key notation alike, after what each does with the keys.
constexpr char keyNotationHelp[] =
    "in the key notation: x<space>S<down><esc>; names: <enter>\n"
    "<esc> <space> <up> <down> <left> <right> <home> <end>\n"
    "<pgup> <pgdn> <ins> <del> <f1>..<f10> <backspace> <tab>\n"
    "<ctrl-a>..<ctrl-z> <lt>\n";

// The page's bit stays out of this mask: an entry joins the page with "| inPage", and IsComplete
// uses the mask alone to ask whether a terminal or window help must exist.
constexpr uint8_t bothPrograms = inTerminal | inWindow;

// What a number of one's own takes: any value of a 16-bit register.
constexpr char wordTakes[] = "a whole number from -32768 to 32767";

// One entry per option, in the order the help lists them: adding an option is adding its entry,
// a field of Options for its value, and the code that uses that.
constexpr OptionEntry entries[] = {
    {.name = "screen-type",
     .kind = OptionKind::wholeNumber,
     .programs = bothPrograms | inPage,
     .wholeNumber = &Options::screenType,
     .lowest = 0,
     .highest = 3,
     .takes = "0, 1, 2 or 3",
     .parameter = "screen-type",
     .pageUse = PageUse::setting,
     .argument = "N",
     .terminalHelp = "0 colour, 1 monochrome; without it 0, or 1 when NO_COLOR\n"
                     "is not empty or the terminal has fewer than 8 colours.\n"
                     "2 and 3 are 0 and 1 with the window's large character\n"
                     "cell, which a terminal does not show (3 draws the\n"
                     "captions bright)\n",
     .windowHelp = "0 colour and 1 monochrome with 8 x 10 cells, 2 colour (the\n"
                   "default) and 3 monochrome with 10 x 14 cells\n"},
    {.name = "screenshot",
     .kind = OptionKind::fileName,
     .programs = inWindow,
     .text = &Options::screenshot,
     .argument = "FILE",
     .help = "runs without a window on the --keys given, then writes the\n"
             "last screen as a PNG at native size (640 x 250 or\n"
             "800 x 350)\n"},
    {.name = "animate",
     .kind = OptionKind::fileName,
     .programs = inWindow,
     .text = &Options::animate,
     .argument = "FILE",
     .help = "runs without a window on the --keys given, then writes what\n"
             "the screen showed as a looping animated GIF; with\n"
             "--screenshot too the PNG is its last picture\n"},
    {.name = "key-delay",
     .kind = OptionKind::wholeNumber,
     .programs = inWindow,
     .wholeNumber = &Options::keyDelayMs,
     .lowest = 0,
     .highest = 60000,
     .takes = "whole milliseconds from 0 to 60000",
     .needs = "animate",
     .argument = "MS",
     .help = "with --animate: how long each screen that waits for a key\n"
             "is shown before the key arrives, 0 to 60000 ms; 1500\n"
             "without it\n"},
    {.name = "keys",
     .kind = OptionKind::text,
     .programs = bothPrograms | inPage,
     .text = &Options::keys,
     .parameter = "keys",
     .pageUse = PageUse::moment,
     .argument = "KEYS",
     .terminalHelp = "starts at the moment these keys lead to, then goes on live,\n",
     .windowHelp = "keys typed one at a time as the program asks (without\n"
                   "--screenshot or --animate the window starts at the moment\n"
                   "they lead to and goes on live),\n",
     .help = keyNotationHelp},
    {.name = "time",
     .kind = OptionKind::timeOfDay,
     .programs = bothPrograms | inPage,
     .given = &Options::hasSeedTime,
     .timeOfDay = &Options::seedTime,
     .takes = "a time of day as eight digits HHMMSSCC",
     .parameter = "t",
     .pageUse = PageUse::moment,
     .argument = "HHMMSSCC",
     .help = "the time of day the run seeds its random numbers from;\n"
             "without it a run on --keys seeds from 12:34:56.78\n"},
    {.name = "back",
     .kind = OptionKind::flag,
     .programs = bothPrograms,
     .given = &Options::back,
     .help = "Backspace at a micro-step's prompt goes back one step, and\n"
             "so does <backspace> in --keys\n"},
    {.name = "predict",
     .kind = OptionKind::flag,
     .programs = bothPrograms | inPage,
     .given = &Options::predict,
     .takes = "0 or 1",
     .parameter = "predict",
     .pageUse = PageUse::toggle,
     .help = "asks before each micro-step what it will put into a\n"
             "register or memory cell; 1 to 4 answer, space skips\n"},
    {.name = "accumulator",
     .kind = OptionKind::wholeNumber,
     .programs = bothPrograms | inPage,
     .given = &Options::hasAccumulator,
     .wholeNumber = &Options::accumulator,
     .lowest = -32768,
     .highest = 32767,
     .takes = wordTakes,
     .parameter = "accumulator",
     .pageUse = PageUse::numbers,
     .argument = "N",
     .help = "A from the start, -32768 to 32767, instead of its start\n"
             "value; choosing HNUL or HNEG still sets A as its entry says\n"},
    {.name = "cell8",
     .kind = OptionKind::wholeNumber,
     .programs = bothPrograms | inPage,
     .given = &Options::hasCell8,
     .wholeNumber = &Options::cell8,
     .lowest = -32768,
     .highest = 32767,
     .takes = wordTakes,
     .parameter = "cell8",
     .pageUse = PageUse::numbers,
     .argument = "N",
     .help = "memory cell 8, every instruction's operand, from the start,\n"
             "-32768 to 32767, instead of its start value\n"},
    {.name = "input",
     .kind = OptionKind::wholeNumber,
     .programs = bothPrograms | inPage,
     .given = &Options::hasInput,
     .wholeNumber = &Options::input,
     .lowest = -32768,
     .highest = 32767,
     .takes = wordTakes,
     .parameter = "input",
     .pageUse = PageUse::numbers,
     .argument = "N",
     .help = "the number the external device delivers at every I/O-port\n"
             "read (IND), -32768 to 32767, instead of a random one\n"},
    {.name = "speed",
     .kind = OptionKind::decimal,
     .programs = bothPrograms | inPage,
     .decimal = &Options::speed,
     .lowest = 0.25,
     .highest = 4,
     .takes = "a number from 0.25 to 4",
     .parameter = "speed",
     .pageUse = PageUse::setting,
     .argument = "F",
     .help = "every pause of the animation lasts its length divided by F,\n"
             "from 0.25 (four times as long) to 4; 1 without it\n"},
    {.name = "lang",
     .kind = OptionKind::language,
     .programs = bothPrograms | inPage,
     .language = &Options::language,
     .parameter = "lang",
     .pageUse = PageUse::language,
     .argument = "L",
     .help = "the language of the screen: da (Danish, the default) or en\n"
             "(English)\n"},
    {.name = "version",
     .kind = OptionKind::action,
     .programs = bothPrograms,
     .action = Options::version,
     .help = "prints the version\n"},
    {.name = "help",
     .kind = OptionKind::action,
     .programs = bothPrograms,
     .action = Options::help,
     .letter = 'h',
     .help = "prints this text\n"},
};

// What a table entry must hold to be read: its kind's field, a name the page can pass as it
// stands, the page's way with it exactly where the page takes it, help lines that end, the
// option it needs, and room for the candidates of an abbreviation of it.
constexpr bool IsPlainName(const char* name) {
  // The null test comes first because IsComplete passes entry.parameter as it stands, and an entry
  // without a parameter holds null there. An empty name fails too: ParseOptions could not tell it
  // from "--" alone.
  if (!name || !*name) return false;
  for (; *name; ++name)
    if (!(*name >= 'a' && *name <= 'z') && !(*name >= '0' && *name <= '9') && *name != '-')
      return false;
  return true;
}
// A missing help text passes, an empty one does not. AddHelp looks for the line feed of each line
// and computes with the pointer it finds, so a last line without one would give it null to
// subtract from.
constexpr bool EndsALine(const char* text) {
  if (!text) return true;
  std::string_view lines = text;
  return !lines.empty() && lines.back() == '\n';
}
// Guards the needs field against a misspelt name. ParseOptions looks the name up with FindOption
// and skips the check on null, so a wrong name would silently drop the requirement.
constexpr bool IsAnOption(const char* name) {
  for (const OptionEntry& entry : entries)
    if (std::string_view(entry.name) == name) return true;
  return false;
}
// An abbreviation's candidates all begin with its first letter; a refusal lists them in
// Refusal::others, null after the last.
constexpr bool FewSharingItsFirstLetter(const OptionEntry& entry) {
  // Counts the entry itself as well. With screen-type, screenshot and speed the letter s gives 3,
  // so others must have at least 4 places: three candidates and the null that ends them. The
  // comparison is strict for that last place.
  std::size_t sharing = 0;
  for (const OptionEntry& other : entries) sharing += other.name[0] == entry.name[0];
  return sharing < std::size(Refusal{}.others);
}
// Each element is one rule that must hold. The comparisons with == work both ways: an entry of the
// kind must have the field, and an entry of another kind must leave it empty, so that Take and
// SameSetting can follow the member pointer of an entry's kind without testing it.
constexpr bool IsComplete(const OptionEntry& entry) {
  using enum OptionKind;
  const bool fields[] = {
      entry.kind == action ? entry.action != Options::run : entry.action == Options::run,
      (entry.kind == wholeNumber) == (entry.wholeNumber != nullptr),
      (entry.kind == decimal) == (entry.decimal != nullptr),
      (entry.kind == text || entry.kind == fileName) == (entry.text != nullptr),
      (entry.kind == language) == (entry.language != nullptr),
      (entry.kind == timeOfDay) == (entry.timeOfDay != nullptr),
      entry.kind != flag || entry.given != nullptr,
      (entry.kind == wholeNumber || entry.kind == decimal) == (entry.lowest < entry.highest),
      ((entry.kind == action || entry.kind == flag) == (entry.argument == nullptr)),
      IsPlainName(entry.name),
      (entry.programs & inPage) ? IsPlainName(entry.parameter) && entry.pageUse != PageUse::none
                                : !entry.parameter && entry.pageUse == PageUse::none,
      entry.pageUse != PageUse::toggle || (entry.kind == flag && entry.takes),
      (entry.programs & bothPrograms) == 0 || entry.help || entry.terminalHelp || entry.windowHelp,
      EndsALine(entry.help) && EndsALine(entry.terminalHelp) && EndsALine(entry.windowHelp),
      !entry.needs || IsAnOption(entry.needs),
      FewSharingItsFirstLetter(entry),
      // So that no more digits than the bounds have can overflow.
      entry.kind != wholeNumber || (entry.lowest >= INT_MIN && entry.highest <= INT_MAX),
  };
  // The rules are evaluated as a whole before this loop, so they may not depend on an earlier one
  // having held; IsPlainName and EndsALine therefore take null themselves.
  for (bool field : fields)
    if (!field) return false;
  return true;
}
// Goes through the entries at compile time. IsComplete compares each entry with the whole table as
// well, for needs and for the shared first letter, so a new entry can make an old one fail.
constexpr bool AllComplete() {
  for (const OptionEntry& entry : entries)
    if (!IsComplete(entry)) return false;
  return true;
}
// A broken entry stops the build here, which is why the parser below follows the table's pointers
// without checks of its own.
static_assert(AllComplete(), "an option's entry lacks what its kind and programs need");

// Begins the messages on stderr and the version line. Whatever is not the window, the page
// included, gets the terminal program's name.
const char* Name(Program program) { return program == Program::window ? "tobul-window" : "tobul"; }

// Written by hand and not built from entries: an option added to the table appears in the help's
// option lines by itself, but in this summary only when it is added here too, in the text of each
// program that takes it.
const char* UsageLine(Program program) {
  return program == Program::window
             ? "usage: tobul-window [--screen-type N] [--speed F] [--screenshot FILE.png]\n"
               "                    [--animate FILE.gif [--key-delay MS]] [--keys KEYS]\n"
               "                    [--time HHMMSSCC] [--back] [--predict] [--accumulator N]\n"
               "                    [--cell8 N] [--input N] [--lang L] [--help] [--version]\n"
             : "usage: tobul [--screen-type N] [--speed F] [--keys KEYS] [--time HHMMSSCC]\n"
               "             [--back] [--predict] [--accumulator N] [--cell8 N] [--input N]\n"
               "             [--lang L] [--help] [--version]\n";
}

// AnswerOptions prints its parts end to end with nothing between them, so each constant carries
// its own line feeds. This one follows directly on the empty line that ends the option list or
// windowExitHelp.
constexpr char keysHelp[] =
    "Keys: on the menu bar left and right move, Enter runs the item, S, U and A run\n"
    "Skift Ordre (choose the instruction), Udfør ordre (run it) and Afslut (quit);\n"
    "ESC quits too. Choosing: up and down, ESC returns. Running: space for the next\n"
    "micro-step, ESC ends. Quitting: j (yes) or n (no). With --lang en: S, E and Q\n"
    "run Select, Execute and Quit; quitting takes y (yes) or n (no).\n";
// Continues the paragraph of keysHelp, so it has no empty line before it. For the terminal an
// empty string takes its place.
constexpr char windowKeysHelp[] = "In the window F11 or Alt+Enter toggles full screen.\n";
// The leading empty line separates this section from whatever stands before it, which is keysHelp
// in one program and windowKeysHelp in the other.
constexpr char predictHelp[] =
    "\n"
    "Predicting (--predict): rows 2 to 4 ask what the next micro-step will put into\n"
    "a register or a memory cell and offer four values; 1 to 4 answer, space skips.\n"
    "The step runs as ever, row 4 then says right or wrong, and after the last step\n"
    "it counts the right answers. In class, let everyone decide, on paper or in\n"
    "pairs, before the key is pressed, then talk about the wrong choices: each is a\n"
    "mistake students make (the old value, the address for the contents, the other\n"
    "cell, another ALU operation). The same --keys ask the same questions.\n";
constexpr char numbersHelp[] =
    "\n"
    "Numbers of your own (--accumulator, --cell8, --input) let a lesson show an\n"
    "instruction on the values it needs, from the first screen on: with\n"
    "--accumulator 7 --cell8 6 MULT ends with A = 42; with --input 300 IND reads 300\n"
    "into the I/O-port and then cell 8. Choosing HNUL or HNEG still sets A as its\n"
    "entry says (0, 1 to 64, -63 to -1, 0 to 64), whatever --accumulator gave.\n";

// The help of each program in its parts around the options' lines: what it is, and after them
// what only the window's says.
constexpr char terminalIntro[] =
    "\n"
    "Runs TOBUL in this terminal, which must be at least 80 x 25 characters.\n"
    "\n";
constexpr char windowIntro[] =
    "\n"
    "Runs TOBUL in a window that shows the screen pixel for pixel.\n"
    "\n";
constexpr char windowExitHelp[] =
    "With --screenshot or --animate the exit status is 0 once every file is written,\n"
    "however the program ended; 1 when one cannot be, 2 for a bad option or key, and\n"
    "128 + n for signal n.\n"
    "\n";

// The options' lines of the help: each option's name, and its lines from this column on.
constexpr int helpColumn = 21;

// Adds the entry's lines to the help in text, which has used of its capacity.
void AddHelp(Program program, const OptionEntry& entry, char* text, std::size_t capacity,
             std::size_t& used) {
  // The entry with the letter h gives "  -h, --help", and --speed gives "  --speed F". Without a
  // letter the part before the two dashes stays empty.
  char letter[8] = "", label[48];
  if (entry.letter) std::snprintf(letter, sizeof letter, "-%c, ", entry.letter);
  std::snprintf(label, sizeof label, "  %s--%s%s%s", letter, entry.name, entry.argument ? " " : "",
                entry.argument ? entry.argument : "");
  // The program's own lines come first and the shared ones after them. --keys needs that order:
  // its own text ends in a comma and the key notation in help completes the sentence.
  const char* own = program == Program::window ? entry.windowHelp : entry.terminalHelp;
  // Only the first line printed bears the label, whichever of the two texts it comes from; the
  // others get blanks up to helpColumn.
  bool first = true;
  for (const char* lines : {own, entry.help}) {
    // Takes one line at a time up to its line feed and goes on after it. Null texts are skipped by
    // the loop's condition. The search for the line feed cannot fail, since EndsALine has checked
    // each text at compile time.
    for (const char* line = lines; line && *line;) {
      const char* end = std::strchr(line, '\n');
      int n = std::snprintf(text + used, capacity - used, "%-*s%.*s\n", helpColumn,
                            first ? label : "", int(end - line), line);
      // snprintf returns the length it wanted, not what it wrote. Limiting used to capacity - 1
      // keeps capacity - used at 1 or more in the next round; otherwise the subtraction would wrap
      // round to a huge size. Lines beyond the buffer are cut off.
      used = std::min(capacity - 1, used + std::size_t(n > 0 ? n : 0));
      first = false;
      line = end + 1;
    }
  }
}

// The filter that the lookups, the list of candidates and the help all share: an option of another
// program counts as unknown here, and it does not make an abbreviation ambiguous.
bool ProgramTakes(Program program, const OptionEntry& entry) {
  return (entry.programs & ProgramBit(program)) != 0;
}

// The page's address gives a flag as 0 or 1 (predict=1), which it passes as --predict=1.
bool PageFlag(Program program, const OptionEntry& entry) {
  return program == Program::page && entry.kind == OptionKind::flag;
}

// A plain decimal number (2, 0.5, .5, 2., 1.25: no sign, exponent or letters) in its range, read
// digit by digit whatever the locale: its digits over a power of ten, one exact division.
bool ReadDecimal(const char* text, double lowest, double highest, double& number) {
  // 15 digits stay below 2 to the 53rd, and so does a scale of up to 10 to the 15th, so both
  // convert to double without rounding and the division rounds once. Leading and trailing zeros
  // count as digits too.
  constexpr int mostDigits = 15;  // exact in a double
  long long digits = 0, scale = 1;
  int count = 0;
  bool point = false;
  for (const char* p = text; *p; ++p) {
    // A second point falls through to the refusal, as does the 16th digit. "1.25" gives digits 125
    // and scale 100, thus 1.25; "2." leaves the scale at 1.
    if (*p == '.' && !point) {
      point = true;
    } else if (*p >= '0' && *p <= '9' && ++count <= mostDigits) {
      digits = digits * 10 + (*p - '0');
      if (point) scale *= 10;
    } else {
      return false;
    }
  }
  // Refuses the empty text and a point alone, which the loop lets through.
  if (count == 0) return false;
  double value = double(digits) / double(scale);
  if (value < lowest || value > highest) return false;
  // Written only on success, so a refused text leaves the caller's number as it was.
  number = value;
  return true;
}

// The name need not end where length says: in "--foo=3" it is the three characters before the
// equals sign. That is why it is copied by length and ended here; a name too long for the field is
// cut.
Refusal About(Refusal::Kind kind, const char* name, std::size_t length) {
  Refusal refusal;
  refusal.kind = kind;
  if (length >= sizeof refusal.option) length = sizeof refusal.option - 1;
  std::memcpy(refusal.option, name, length);
  refusal.option[length] = '\0';
  return refusal;
}

Refusal About(Refusal::Kind kind, const OptionEntry& entry) {
  return About(kind, entry.name, std::strlen(entry.name));
}

// The attribute lets the compiler check the arguments against the format. The options come by
// value, so the result holds what was read before the refusal plus the error, and the caller's own
// are unchanged. A message too long for the error field is cut.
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

// A text from outside as a refusal quotes it: cut where two of them would not leave the rest of
// the message room in Options::error.
const char* Quoted(std::string_view text) {
  // Several messages quote two texts in one call of Refuse, so the results of two calls must be
  // usable side by side. The assertion keeps 2 * 96 + 64 = 256 characters of room for them and the
  // fixed words.
  constexpr std::size_t quotedLimit = 96;
  static_assert(2 * quotedLimit + 64 <= sizeof Options::error);
  return Printable(text, quotedLimit);
}

// Takes the option's value into its field of options; false when the option does not take it.
bool Take(const OptionEntry& entry, const char* value, Options& options) {
  // The value is stored in the field that the entry points to, and for a text that is the pointer
  // itself, so the arguments must live as long as the options. A refused value may leave its field
  // changed, as an unknown language leaves null; ParseOptions therefore passes a copy.
  bool taken = true;
  switch (entry.kind) {
    case OptionKind::wholeNumber:
      taken = ReadWholeNumber(value, entry.lowest, entry.highest, options.*entry.wholeNumber);
      break;
    case OptionKind::decimal:
      taken = ReadDecimal(value, entry.lowest, entry.highest, options.*entry.decimal);
      break;
    case OptionKind::text:
    case OptionKind::fileName:
      options.*entry.text = value;
      break;
    case OptionKind::language:
      options.*entry.language = FindLanguage(value);
      taken = options.*entry.language != nullptr;
      break;
    case OptionKind::timeOfDay:
      taken = ParseTimeOfDay(value, options.*entry.timeOfDay);
      break;
    case OptionKind::flag:
      // On a command line the flag stands without a value and becomes true at the end of the
      // function.
      if (!value) break;  // the page's 0 or 1
      taken = std::strcmp(value, "0") == 0 || std::strcmp(value, "1") == 0;
      if (taken) options.*entry.given = value[0] == '1';
      // Returns before the common end because a flag's given field is its value: going on would
      // turn predict=0 into true.
      return taken;
    case OptionKind::action:
      break;
  }
  // Marks a value as given where the value cannot say so itself: --accumulator 0 and no
  // --accumulator could hold the same number.
  if (taken && entry.given) options.*entry.given = true;
  return taken;
}

// What an option takes, for its refusal: the languages' names as a list to read ("da or en",
// "da, de or en") for a language.
const char* Takes(const OptionEntry& entry) {
  if (entry.kind != OptionKind::language) return entry.takes;
  // One static buffer, overwritten by the next call, so a result must be used before another
  // language's refusal is composed.
  static char names[64];
  std::size_t used = 0, count = std::size(languages);
  for (std::size_t i = 0; i < count && used < sizeof names; ++i) {
    // The last name is joined with "or", those between with a comma, the first with nothing. The
    // last test comes after the first, so a single language would stand alone.
    const char* joint = i == 0 ? "" : i + 1 == count ? " or " : ", ";
    int n = std::snprintf(names + used, sizeof names - used, "%s%.*s", joint,
                          int(languages[i].name.size()), languages[i].name.data());
    // Grows by the length wanted even when the text was cut; used then reaches the buffer's size
    // and the loop's condition ends it before sizeof names - used could wrap.
    used += n > 0 ? std::size_t(n) : 0;
  }
  return names;
}

// What a refusal adds for a value that is nearly right: a decimal comma, where the number is
// written with a point whatever the locale, and the number with a point would be taken.
const char* Hint(const OptionEntry& entry, const char* value) {
  // Gives a hint only for digits with exactly one comma. For --speed, "1,5" becomes "1.5" and is
  // suggested; "9,5" becomes "9.5", which lies above 4, so no hint is given that would be refused
  // in turn. The limit of 32 characters lets the text and its end fit into corrected.
  std::string_view text = value;
  if (entry.kind != OptionKind::decimal || text.size() > 32 || text.find(',') == text.npos ||
      text.find(',') != text.rfind(',') || text.find_first_not_of("0123456789,") != text.npos)
    return "";
  char corrected[33];
  std::snprintf(corrected, sizeof corrected, "%s", value);
  corrected[text.find(',')] = '.';
  double number;
  if (!ReadDecimal(corrected, entry.lowest, entry.highest, number)) return "";
  static char hint[80];
  std::snprintf(hint, sizeof hint, " (the decimal point is \".\", as in \"%s\")", corrected);
  return hint;
}

// Whether the option is set the same in both: by the number for a number, so that 2 and 2.0
// are one speed.
bool SameSetting(const OptionEntry& entry, const Options& a, const Options& b) {
  // Called only when the option has been given before, so both sides hold a value and the texts
  // compared are not null. Values are compared after reading: 7 and 007 agree for --accumulator,
  // while texts and file names must match character for character.
  switch (entry.kind) {
    case OptionKind::wholeNumber:
      return a.*entry.wholeNumber == b.*entry.wholeNumber;
    case OptionKind::decimal:
      return a.*entry.decimal == b.*entry.decimal;
    case OptionKind::text:
    case OptionKind::fileName:
      return std::strcmp(a.*entry.text, b.*entry.text) == 0;
    case OptionKind::language:
      return a.*entry.language == b.*entry.language;
    case OptionKind::timeOfDay: {
      const TimeOfDay &x = a.*entry.timeOfDay, &y = b.*entry.timeOfDay;
      return x.hours == y.hours && x.minutes == y.minutes && x.seconds == y.seconds &&
             x.hundredths == y.hundredths;
    }
    case OptionKind::flag:
      return a.*entry.given == b.*entry.given;
    case OptionKind::action:
      return true;
  }
  return true;
}

// A long option by its name or by a beginning that no other option shares. The candidates come
// in the help's order, but for those that go only with another, last (--keys or --key-delay).
Options RefuseUnknownOrAmbiguous(const Options& options, Program program, const char* name,
                                 std::size_t length) {
  // Reached when FindLong found no single option, so there are either no candidates or at least
  // two. In the window "--s" lists --screen-type, --screenshot and --speed.
  Refusal refusal = About(Refusal::unknownOption, name, length);
  int candidates = 0;
  for (bool needing : {false, true})
    for (const OptionEntry& entry : entries)
      if (ProgramTakes(program, entry) && (entry.needs != nullptr) == needing && length > 0 &&
          std::strncmp(entry.name, name, length) == 0)
        refusal.others[candidates++] = entry.name;
  // "--foo=3" is reported as --foo. For "--=1" the length is 0, so the text is quoted to its end,
  // as --=1, rather than as nothing.
  if (candidates < 2)  // named without its value, unless it has no name ("--=1")
    return Refuse(options, refusal, "unknown option --%s",
                  Quoted({name, length ? length : std::strlen(name)}));
  refusal.kind = Refusal::ambiguousOption;
  // Built by appending, with the length measured anew each round; the size passed on leaves room
  // for the terminating null, so a longer list would be cut.
  char list[128] = "";
  for (int i = 0; i < candidates; ++i) {
    std::size_t used = std::strlen(list);
    const char* joint = i == 0 ? "" : i == candidates - 1 ? " or " : ", ";
    std::snprintf(list + used, sizeof list - used, "%s--%s", joint, refusal.others[i]);
  }
  return Refuse(options, refusal, "ambiguous option --%s: it could be %s", Quoted({name, length}),
                list);
}

// A whole name returns at once; a beginning counts only if it is the sole match among the options
// this program takes. "--key" fits key-delay and keys in the window and finds nothing, but in the
// terminal, which has no key-delay, it means --keys. Null leaves the caller to tell unknown from
// ambiguous.
const OptionEntry* FindLong(Program program, const char* name, std::size_t length) {
  const OptionEntry* found = nullptr;
  int matches = 0;
  for (const OptionEntry& entry : entries) {
    if (!ProgramTakes(program, entry) || std::strncmp(entry.name, name, length) != 0) continue;
    // The comparison above matched length characters, so the entry's name has at least that many
    // and this index lies within it or on its end.
    if (entry.name[length] == '\0') return &entry;  // the whole name wins over longer ones
    found = &entry, ++matches;
  }
  // An empty name is a beginning of every option and must not count as one.
  return length > 0 && matches == 1 ? found : nullptr;
}

const OptionEntry* FindLetter(Program program, char letter) {
  for (const OptionEntry& entry : entries)
    if (ProgramTakes(program, entry) && entry.letter && entry.letter == letter) return &entry;
  return nullptr;
}

// Writes the texts whole or says why it could not; 0 or 1.
int Print(Program program, std::initializer_list<const char*> texts) {
  // Stops writing at the first failure, so errno still tells of that one when the message is
  // printed.
  bool written = true;
  for (const char* text : texts) written = written && std::fputs(text, stdout) >= 0;
  // The flush belongs to the result: output is buffered, so a full disk or a closed pipe may show
  // itself only here.
  if (written && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", Name(program),
               std::strerror(errno));
  return 1;
}

}  // namespace

// The table itself is in the unnamed namespace; this view is how code outside this file reads it.
const std::span<const OptionEntry> optionTable = entries;

// Takes whole names only and does not ask which program has the option, unlike FindLong. An
// unknown name gives null.
const OptionEntry* FindOption(const char* name) {
  for (const OptionEntry& entry : entries)
    if (std::strcmp(entry.name, name) == 0) return &entry;
  return nullptr;
}

bool ReadWholeNumber(const char* text, double lowest, double highest, int& number) {
  // A minus counts as a sign only where the range goes below zero; for --screen-type it stays
  // among the digits and is refused there, so even -0 is no answer.
  const char* digits = lowest < 0 && text[0] == '-' ? text + 1 : text;
  int mostDigits = 1;
  // Counts the digits of the larger bound: 32768 is divided four times before it falls below 10,
  // which gives 5. A longer text is refused before it is added up, leading zeros included: 00007
  // is read, 000007 is not.
  for (double bound = std::max(-lowest, highest); bound >= 10; bound /= 10) ++mostDigits;
  std::size_t count = std::strlen(digits);
  if (count == 0 || count > std::size_t(mostDigits) || std::strspn(digits, "0123456789") != count)
    return false;
  long long value = 0;
  for (const char* p = digits; *p; ++p) value = value * 10 + (*p - '0');
  if (digits != text) value = -value;
  // The digit count still lets 99999 through for a 16-bit number; this test refuses it. The bounds
  // lie within int, as IsComplete has checked, so the conversion below loses nothing.
  if (value < lowest || value > highest) return false;
  number = int(value);
  return true;
}

// Reads the arguments from left to right and returns at the first that is refused or that asks for
// an action, so --help before a bad option shows the help and after it the refusal. Each value
// goes through FindLong or FindLetter, then Take, then the comparison with an earlier one. Rules
// between options wait until all are read, so their order on the command line does not matter.
Options ParseOptions(Program program, int argc, char* const* argv) {
  Options options;
  // Indexed like entries. Null means not given, which the later checks rely on; the text is kept
  // to quote the first value when a second contradicts it.
  const char* given[std::size(entries)] = {};  // each option's value as first given
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    bool endOfOptions = std::strcmp(argument, "--") == 0;
    // A closing "--" with nothing behind it is harmless and ignored; otherwise the argument after
    // it is the one refused, even if it looks like an option.
    if (endOfOptions && i + 1 == argc) break;
    // A lone "-" and an empty argument count as arguments too, not as options.
    if (endOfOptions || argument[0] != '-' || argument[1] == '\0') {
      Refusal refusal = About(Refusal::extraArgument, "", 0);
      refusal.value = endOfOptions ? argv[i + 1] : argument;
      return Refuse(options, refusal, "takes no arguments, not \"%s\"", Quoted(refusal.value));
    }

    const OptionEntry* known = nullptr;
    const char* value = nullptr;
    if (argument[1] != '-') {
      // A one-letter option; the first letter of a group decides, as -h ends the parse.
      known = FindLetter(program, argument[1]);
      if (!known) {
        // Steps over UTF-8 continuation bytes, which all begin with the bits 10, so that the
        // message does not quote half a character: a two-byte letter gives length 2. The
        // terminating null is no such byte and ends the loop.
        std::size_t length = 1;  // a letter outside ASCII whole
        while ((argument[1 + length] & 0xC0) == 0x80) ++length;
        return Refuse(options, About(Refusal::unknownOption, argument + 1, length),
                      "unknown option -%s", Quoted({argument + 1, length}));
      }
    } else {
      const char* name = argument + 2;
      // The first equals sign divides name and value, so a value may contain others, as in
      // --keys=a=b.
      const char* equals = std::strchr(name, '=');
      std::size_t length = equals ? std::size_t(equals - name) : std::strlen(name);
      known = FindLong(program, name, length);
      if (!known) return RefuseUnknownOrAmbiguous(options, program, name, length);
      if (equals) {
        value = equals + 1;
        // Covers the flags and actions, which have no argument: --back=1 is refused in the
        // terminal and the window, while the page's --predict=1 passes on to Take.
        if (!known->argument && !PageFlag(program, *known)) {
          Refusal refusal = About(Refusal::unexpectedValue, *known);
          refusal.value = value;
          return Refuse(options, refusal, "--%s takes no value, not \"%s\"", known->name,
                        Quoted(value));
        }
      }
    }

    // Before the value is sought: an action needs none, and whatever follows it is not looked at.
    if (known->kind == OptionKind::action) {
      options.action = known->action;
      return options;
    }
    const bool fileName = known->kind == OptionKind::fileName;
    if (!value && known->argument) {
      if (i + 1 == argc)
        return Refuse(options, About(Refusal::missingValue, *known), "--%s needs %s", known->name,
                      fileName ? "a file name" : "a value");
      // The next argument is taken whatever it looks like. That makes --accumulator -5 work, and
      // it also means that --keys --back replays the text "--back".
      value = argv[++i];
    }
    // An empty name could only fail when the file is opened, as if it were a name not found.
    if (fileName && value[0] == '\0')
      return Refuse(options, About(Refusal::missingValue, *known), "--%s needs a file name",
                    known->name);
    // Read into a copy, so that options still holds the earlier value for SameSetting and, after a
    // bad value, is returned as it was.
    Options taken = options;
    if (!Take(*known, value, taken)) {
      Refusal refusal = About(Refusal::badValue, *known);
      refusal.value = value;
      refusal.lowest = known->lowest, refusal.highest = known->highest;
      refusal.wholeNumbers = known->kind == OptionKind::wholeNumber;
      return Refuse(options, refusal, "--%s takes %s, not \"%s\"%s", known->name, Takes(*known),
                    Quoted(value), Hint(*known, value));
    }
    // A reference into given, so that the assignment below fills the option's own place; the
    // entry's distance from the table's start is its index.
    const char*& first = given[known - entries];
    // Repeating a setting is allowed: --speed 2 --speed 2.0 passes, --speed 2 --speed 3 is refused
    // with both texts.
    if (first && !SameSetting(*known, options, taken)) {
      Refusal refusal = About(Refusal::givenTwice, *known);
      refusal.value = value, refusal.otherValue = first;
      return Refuse(options, refusal, "--%s is given twice, as \"%s\" and as \"%s\"", known->name,
                    Quoted(first), Quoted(value));
    }
    // A flag without a value is stored as an empty text, since null would mean that it was not
    // given.
    if (!first) first = value ? value : "";
    options = taken;
  }

  for (const OptionEntry& entry : entries) {
    const OptionEntry* needed = entry.needs ? FindOption(entry.needs) : nullptr;
    // Checked after the loop, so --key-delay 500 may come before --animate. It asks whether the
    // other option was given, not what value it has.
    if (needed && given[&entry - entries] && !given[needed - entries]) {
      Refusal refusal = About(Refusal::needsOption, entry);
      refusal.others[0] = needed->name;
      return Refuse(options, refusal, "--%s goes with --%s", entry.name, needed->name);
    }
  }
  // Written one after the other, the second would replace the first.
  for (const OptionEntry& one : entries)
    for (const OptionEntry* other = &one + 1; other != std::end(entries); ++other) {
      // The inner loop starts after the outer entry, so each pair is compared once and no option
      // with itself. An output that was not asked for has no name and is passed over.
      if (one.kind != OptionKind::fileName || other->kind != OptionKind::fileName) continue;
      const char *oneFile = options.*one.text, *otherFile = options.*other->text;
      if (!oneFile || !otherFile || !SameOutputFile(oneFile, otherFile)) continue;
      Refusal refusal = About(Refusal::sameOutput, one);
      refusal.value = oneFile;
      refusal.others[0] = other->name;
      refusal.otherValue = otherFile;
      return Refuse(options, refusal, "--%s \"%s\" and --%s \"%s\" name the same file", one.name,
                    Quoted(oneFile), other->name, Quoted(otherFile));
    }
  return options;
}

// Returns the exit status when the options have settled the matter: 0 or 1 from Print for help and
// version, 2 for a usage error. -1 tells the caller to run the program. Errors go to stderr, so
// that the output of --help can be piped on its own.
int AnswerOptions(Program program, const Options& options) {
  switch (options.action) {
    case Options::help: {
      static char optionLines[4096];
      // Starts from 0 at each call, so a second call writes the lines anew over the old ones in
      // the static buffer.
      std::size_t used = 0;
      for (const OptionEntry& entry : entries)
        if (ProgramTakes(program, entry))
          AddHelp(program, entry, optionLines, sizeof optionLines, used);
      bool window = program == Program::window;
      return Print(program, {UsageLine(program), window ? windowIntro : terminalIntro, optionLines,
                             "\n", window ? windowExitHelp : "", keysHelp,
                             window ? windowKeysHelp : "", predictHelp, numbersHelp});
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

// Turns --keys into keys before the run. Without the option the result is true with no keys; for a
// bad script it is false, with the explanation in reason and keys left empty.
bool ScriptKeys(const Options& options, std::span<const Key>& keys, char* reason,
                std::size_t capacity) {
  keys = {};
  if (!options.keys) return true;
  std::string_view script = options.keys;
  if (DescribeBadKeys(script, reason, capacity, Printable)) return false;
  static std::vector<Key> parsed;  // before the program runs, for the whole run
  // The first call has no room to write and only counts; the second fills the vector resized to
  // that count. The count cannot be -1, since a bad script has already been refused above.
  parsed.resize(std::size_t(ParseKeys(script, nullptr, 0)));
  ParseKeys(script, parsed.data(), int(parsed.size()));
  // The span looks into the static vector, so a further call that reads a script would change or
  // invalidate the keys handed out by this one.
  keys = parsed;
  return true;
}

StartNumbers NumbersOf(const Options& options) {
  // Filled by position: first the three flags, then the three values in the same order. The table
  // limits the values to -32768 to 32767, so the narrowing to 16 bits keeps them.
  return {options.hasAccumulator,       options.hasCell8,       options.hasInput,
          int16_t(options.accumulator), int16_t(options.cell8), int16_t(options.input)};
}

// Hands over everything the run starts from: its numbers, the keys to replay, the check for
// Backspace and the seed time. The keys are those that ScriptKeys made from the same options.
void StartAtMoment(const Options& options, std::span<const Key> keys, Pace pace, int readingMs) {
  SetStartNumbers(NumbersOf(options));
  if (!keys.empty()) ReplayKeys(keys.data(), int(keys.size()), pace, readingMs);
  SetKeyCheck(options.back ? StepBack : nullptr);
  // A given --time comes first. Otherwise the test is whether --keys was given, not whether it
  // holds keys, so an empty script also gets the fixed time and repeats the same random numbers.
  // With neither option no seed time is set here.
  if (options.hasSeedTime)
    SetSeedTime(options.seedTime);
  else if (options.keys)
    SetSeedTime(scriptedTimeOfDay);
}

// Gives up to two warnings on stderr, independent of each other: one for keys the program did not
// get to, one for keys it read without effect. It belongs after the run, whose counts and language
// it reads.
void WarnOfUnusedReplayedKeys(Program program) {
  const Key* unchanged;
  const int unchangedCount = ReplayedKeysThatChangedNothing(unchanged);
  if (const int left = ReplayKeysLeft(); left > 0)
    std::fprintf(stderr, "%s: warning: --keys: %d %s typed after the program ended %s not used.\n",
                 Name(program), left, left == 1 ? "key" : "keys", left == 1 ? "was" : "were");
  if (unchangedCount <= 0) return;
  // The keys in the notation, as many as were kept, for a line a reader takes in at once.
  char named[unchangedKeysKept * (keyNotationLimit + 1) + sizeof " and more"] = "";
  std::size_t used = 0;
  // The count covers all such keys, but the array holds no more than unchangedKeysKept of them;
  // reading up to the count would run past its end. The rest is summed up as "and more".
  const int listed = std::min(unchangedCount, unchangedKeysKept);
  for (int i = 0; i < listed; ++i) {
    char notation[keyNotationLimit + 1];
    // FormatKey returns the length and leaves the end to the caller, hence the extra place in the
    // array. A length of 0 makes an empty text, shown below as a question mark.
    notation[FormatKey(unchanged[i], notation)] = '\0';
    // A space written as itself in the script would read as nothing between the others.
    const char* shown = !notation[0] ? "?" : std::strcmp(notation, " ") == 0 ? "<space>" : notation;
    used +=
        std::size_t(std::snprintf(named + used, sizeof named - used, "%s%s", i ? " " : "", shown));
  }
  if (listed < unchangedCount) std::snprintf(named + used, sizeof named - used, " and more");
  // Keys written for another language's menu are read there and ignored: its hot keys say so.
  char hotKeys[3][5];
  // The first character of each of the three menu labels, turned from its code page code into
  // UTF-8. The cast to uint8_t matters for codes above 127, which would be negative indexes where
  // char is signed. Five bytes hold the longest UTF-8 character and its end.
  for (int i = 0; i < 3; ++i)
    hotKeys[i][EncodeUtf8(cp865Unicode[uint8_t(texts->menuLabels[i][0])], hotKeys[i])] = '\0';
  char hotKeyList[32];
  std::snprintf(hotKeyList, sizeof hotKeyList, "%s, %s and %s", hotKeys[0], hotKeys[1], hotKeys[2]);
  // Stays empty for Danish, the default, and the sentence then begins with "The". For English it
  // becomes "With --lang en the", which tells the reader which language's hot keys are listed.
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
