// The options of both programs: what they choose, and why a bad one is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/options.h"
#include "texts/texts.h"

namespace {

// One row of the big table in ChooseOrRefuseWithTheReason. The arguments leave out the program's
// name, which Parse puts in front. A screenType of -1 means that --screen-type was not given, and
// an accepted row has "" as its error, not nullptr.
struct OptionsCase {
  Program program;
  std::vector<const char*> arguments;
  Options::Action action;
  int screenType;
  const char* error;  // the reason given, for a refusal
};

// Lays the arguments out as main receives them: a program name first, then the words, then a
// closing null pointer. {"--speed", "2"} thus becomes four entries with a count of 3. The vector
// of pointers is gone on return, but the texts they point to belong to the caller, who has to keep
// them alive for as long as the result's pointers are read.
Options Parse(Program program, const std::vector<const char*>& arguments) {
  std::vector<char*> argv = {const_cast<char*>("tobul")};
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  // The C++ standard gives main a null argv[argc], and a parser may rely on it. It is an entry of
  // the array but not an argument, hence the 1 taken off the count below.
  argv.push_back(nullptr);
  return ParseOptions(program, int(argv.size()) - 1, argv.data());
}

// Besides single options, the rows pin down which rule wins when several apply. Words are handled
// from left to right: "-hx" answers help before it reaches x, and "extra --help" is refused at
// "extra". The second value of "--screen-type 1 --screen-type 9" is refused for its range, not as
// a repeat. Repeats pass when their values are equal as numbers, so "2" and "2.0" agree while the
// keys "x" and "xx" do not.
TEST(Options, ChooseOrRefuseWithTheReason) {
  constexpr Program terminal = Program::terminal, window = Program::window;
  // The program matters in each row, as the window knows options the terminal does not: "--s"
  // could be two options in the terminal and three in the window, and --animate is unknown to the
  // terminal.
  const OptionsCase cases[] = {
      {terminal, {}, Options::run, -1, ""},
      {terminal, {"--help"}, Options::help, -1, ""},
      {window, {"-h"}, Options::help, -1, ""},
      {terminal, {"--version"}, Options::version, -1, ""},
      {terminal, {"--screen-type", "0"}, Options::run, 0, ""},
      {window, {"--screen-type", "3"}, Options::run, 3, ""},
      {terminal, {"--screen-type=2"}, Options::run, 2, ""},
      {window, {"--screen-type=1"}, Options::run, 1, ""},
      {terminal,
       {"--screen-type", "7"},
       Options::usageError,
       -1,
       "--screen-type takes 0, 1, 2 or 3, not \"7\""},
      {terminal,
       {"--screen-type", "-1"},
       Options::usageError,
       -1,
       "--screen-type takes 0, 1, 2 or 3, not \"-1\""},
      {window,
       {"--screen-type", "1x"},
       Options::usageError,
       -1,
       "--screen-type takes 0, 1, 2 or 3, not \"1x\""},
      {terminal,
       {"--screen-type="},
       Options::usageError,
       -1,
       "--screen-type takes 0, 1, 2 or 3, not \"\""},
      {terminal, {"--screen-type"}, Options::usageError, -1, "--screen-type needs a value"},
      {terminal, {"--colour"}, Options::usageError, -1, "unknown option --colour"},
      {terminal, {"--colour=1"}, Options::usageError, -1, "unknown option --colour"},
      {terminal, {"-x"}, Options::usageError, -1, "unknown option -x"},
      {terminal, {"-xy"}, Options::usageError, -1, "unknown option -x"},
      {window, {"-\u00f8"}, Options::usageError, -1, "unknown option -\u00f8"},
      {terminal, {"-hx"}, Options::help, -1, ""},
      {terminal, {"--he"}, Options::help, -1, ""},
      {window, {"--sp", "2", "--screen-t=1"}, Options::run, 1, ""},
      {terminal,
       {"--s"},
       Options::usageError,
       -1,
       "ambiguous option --s: it could be --screen-type or --speed"},
      {window,
       {"--k", "x"},
       Options::usageError,
       -1,
       "ambiguous option --k: it could be --keys or --key-delay"},
      {window,
       {"--s=1"},
       Options::usageError,
       -1,
       "ambiguous option --s: it could be --screen-type, --screenshot or --speed"},
      {terminal, {"--=1"}, Options::usageError, -1, "unknown option --=1"},
      {terminal, {"--help=1"}, Options::usageError, -1, "--help takes no value, not \"1\""},
      {terminal,
       {"--screen-type", "1", "--screen-type=2"},
       Options::usageError,
       -1,
       "--screen-type is given twice, as \"1\" and as \"2\""},
      {terminal, {"--screen-type", "1", "--screen-type=1"}, Options::run, 1, ""},
      {terminal, {"--speed", "2", "--speed", "2.0"}, Options::run, -1, ""},
      {terminal,
       {"--screen-type", "1", "--screen-type", "9"},
       Options::usageError,
       -1,
       "--screen-type takes 0, 1, 2 or 3, not \"9\""},
      {window,
       {"--screenshot", "a.png", "--keys", "x", "--keys", "xx"},
       Options::usageError,
       -1,
       "--keys is given twice, as \"x\" and as \"xx\""},
      {terminal, {"--"}, Options::run, -1, ""},
      {terminal, {"--", "--help"}, Options::usageError, -1, "takes no arguments, not \"--help\""},
      {terminal, {"-"}, Options::usageError, -1, "takes no arguments, not \"-\""},
      {terminal, {"extra", "--help"}, Options::usageError, -1, "takes no arguments, not \"extra\""},
      {window,
       {"--keys", "--help", "--animate", "a.gif"},
       Options::run,
       -1,
       ""},  // a value, whatever it looks like
      {terminal, {"extra"}, Options::usageError, -1, "takes no arguments, not \"extra\""},
      {terminal, {"--screenshot", "a.png"}, Options::usageError, -1, "unknown option --screenshot"},
      {window, {"--keys", "x"}, Options::run, -1, ""},  // the window starts at that moment
      {terminal, {"--keys", "x", "--back"}, Options::run, -1, ""},
      {terminal, {"--back=1"}, Options::usageError, -1, "--back takes no value, not \"1\""},
      {window, {"--back", "--back"}, Options::run, -1, ""},
      {terminal, {"--predict=1"}, Options::usageError, -1, "--predict takes no value, not \"1\""},
      {terminal, {"--time", "12345678"}, Options::run, -1, ""},
      {window,
       {"--time", "1234567"},
       Options::usageError,
       -1,
       "--time takes a time of day as eight digits HHMMSSCC, not \"1234567\""},
      {terminal,
       {"--time=24000000"},
       Options::usageError,
       -1,
       "--time takes a time of day as eight digits HHMMSSCC, not \"24000000\""},
      {terminal,
       {"--time", "12345678", "--time", "12345679"},
       Options::usageError,
       -1,
       "--time is given twice, as \"12345678\" and as \"12345679\""},
      {window, {"--screenshot"}, Options::usageError, -1, "--screenshot needs a file name"},
      {window, {"--screenshot", ""}, Options::usageError, -1, "--screenshot needs a file name"},
      {window, {"--animate="}, Options::usageError, -1, "--animate needs a file name"},
      {terminal, {"--speed", "2"}, Options::run, -1, ""},
      {window, {"--speed=0.5", "--screen-type", "0"}, Options::run, 0, ""},
      {terminal, {"--speed"}, Options::usageError, -1, "--speed needs a value"},
      {terminal, {"--animate", "a.gif"}, Options::usageError, -1, "unknown option --animate"},
      {terminal, {"--key-delay", "10"}, Options::usageError, -1, "unknown option --key-delay"},
      {window, {"--animate"}, Options::usageError, -1, "--animate needs a file name"},
      {window, {"--key-delay", "10"}, Options::usageError, -1, "--key-delay goes with --animate"},
      {window,
       {"--screenshot", "a.png", "--key-delay", "10"},
       Options::usageError,
       -1,
       "--key-delay goes with --animate"},
  };
  for (const OptionsCase& c : cases) {
    Options options = Parse(c.program, c.arguments);
    // Names the row in a failure. "(none)" stays only where the row has no arguments.
    std::string shown = "(none)";
    // The first word empties the text before it is added, which drops "(none)"; each later word
    // gets a space in front. Both branches yield the string itself, so the last += works on it:
    // {"--speed", "2"} becomes "--speed 2".
    for (std::size_t i = 0; i < c.arguments.size(); ++i)
      (i ? shown += " " : shown = "") += c.arguments[i];
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_STREQ(options.error, c.error) << shown;
    // Only an accepted run has its screen type compared. The -1 in the help, version and refusal
    // rows just fills the column, so these rows say nothing about what the field holds then.
    if (c.action == Options::run) {
      EXPECT_EQ(options.screenType, c.screenType) << shown;
    }
  }
}

// What a front end words in its own language: each kind of refusal with the option, the values
// and the other options it names.
TEST(Options, RefusalsComeInParts) {
  // The expected parts of one refusal. A nullptr means that the refusal must carry no such part,
  // which differs from an empty text: the plain argument "x" has the option "", as it belongs to
  // none.
  struct Case {
    Program program;
    std::vector<const char*> arguments;
    Refusal::Kind kind;
    // The name without its dashes. A beginning that fits one option comes back in full, "--scr" as
    // "screen-type"; an ambiguous or unknown one stays as typed, "s" or "colour".
    const char* option;
    // The value at fault. An unknown option reports none even if it was given one, as "--colour=1"
    // shows.
    const char* value;
    // For a repeat this is the earlier value, and value is the later one: "--speed=2 --speed 3"
    // gives "3" as value and "2" here. For two outputs in one file it is the other option's file
    // name.
    const char* otherValue;
    // The options to name beside the first, in the order expected: the candidates for an ambiguous
    // beginning, the one that is needed, or the one with the same file.
    std::vector<std::string> others;
  } cases[] = {
      {Program::terminal, {"-xy"}, Refusal::unknownOption, "x", nullptr, nullptr, {}},
      {Program::terminal, {"--colour=1"}, Refusal::unknownOption, "colour", nullptr, nullptr, {}},
      {Program::window,
       {"--s"},
       Refusal::ambiguousOption,
       "s",
       nullptr,
       nullptr,
       {"screen-type", "screenshot", "speed"}},
      {Program::terminal, {"--speed"}, Refusal::missingValue, "speed", nullptr, nullptr, {}},
      {Program::terminal, {"--version=2"}, Refusal::unexpectedValue, "version", "2", nullptr, {}},
      {Program::terminal, {"--scr", "5"}, Refusal::badValue, "screen-type", "5", nullptr, {}},
      {Program::terminal,
       {"--speed=2", "--speed", "3"},
       Refusal::givenTwice,
       "speed",
       "3",
       "2",
       {}},
      {Program::terminal, {"--time", "99"}, Refusal::badValue, "time", "99", nullptr, {}},
      {Program::window,
       {"--screenshot", "a.png", "--key-delay", "0"},
       Refusal::needsOption,
       "key-delay",
       nullptr,
       nullptr,
       {"animate"}},
      {Program::window,
       {"--animate", "a", "--screenshot", "a"},
       Refusal::sameOutput,
       "screenshot",
       "a",
       "a",
       {"animate"}},
      {Program::terminal, {"--", "x"}, Refusal::extraArgument, "", "x", nullptr, {}},
  };
  for (const Case& c : cases) {
    Options options = Parse(c.program, c.arguments);
    const Refusal& r = options.refusal;
    // The checks below carry no label of their own, so the full message tells which row failed.
    SCOPED_TRACE(options.error);
    EXPECT_EQ(options.action, Options::usageError);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_STREQ(r.option, c.option);
    // EXPECT_STREQ counts two null pointers as equal and a null pointer as different from "". A
    // nullptr in the table is therefore a real check.
    EXPECT_STREQ(r.value, c.value);
    EXPECT_STREQ(r.otherValue, c.otherValue);
    // Gathers the names into strings, so that they compare by their letters and not by their
    // addresses. Null entries are skipped, which leaves just the names that were filled in.
    std::vector<std::string> others;
    for (const char* other : r.others)
      if (other) others.push_back(other);
    EXPECT_EQ(others, c.others);
  }
  // Without a refusal the kind has to be none, since a front end can tell by it that there is
  // nothing to word.
  EXPECT_EQ(Parse(Program::terminal, {}).refusal.kind, Refusal::none);
}

// A bad number comes with the range its option takes.
TEST(Options, ABadNumberComesWithItsRange) {
  // The bounds are doubles because --speed starts at 0.25. wholeNumbers separates an option that
  // takes fractions from one that takes only integers, which the bounds alone cannot show: 0 to 3
  // would fit both.
  struct Case {
    std::vector<const char*> arguments;
    double lowest, highest;
    bool wholeNumbers;
  } cases[] = {
      {{"--screen-type", "4"}, 0, 3, true},
      {{"--speed", "9"}, 0.25, 4, false},
      {{"--animate", "a.gif", "--key-delay", "-1"}, 0, 60000, true},
  };
  for (const Case& c : cases) {
    // Window is the program here because --key-delay and --animate exist only there. The
    // --key-delay row also gives --animate, so that the number is the only thing wrong with it.
    Refusal r = Parse(Program::window, c.arguments).refusal;
    EXPECT_EQ(r.kind, Refusal::badValue) << c.arguments[0];
    // Comparing doubles exactly is sound here: 0.25 and the whole bounds have exact binary forms.
    EXPECT_EQ(r.lowest, c.lowest) << c.arguments[0];
    EXPECT_EQ(r.highest, c.highest) << c.arguments[0];
    EXPECT_EQ(r.wholeNumbers, c.wholeNumbers) << c.arguments[0];
  }
}

// The second file written would replace the first, however the two names reach it.
TEST(Options, TwoOutputsOfOneFileAreRefused) {
  // mkdtemp writes the name it finds over the six X's, so this has to be a writable array and not
  // a pointer to a literal. One row below cuts off "/tmp/" with substr(5) to get the directory's
  // own name; another place for the directory needs another number there.
  char pattern[] = "/tmp/tobul-options-test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  // The unnamed stream is closed at the end of its statement, so the file is there before the
  // links to it are made.
  std::ofstream(dir + "/old.png") << "old";
  std::ofstream(dir + "/other.gif") << "other";
  // A hard link is a second name for one file. Neither path leads to the other, so comparing
  // resolved paths cannot find this pair; the files themselves have to be compared.
  ASSERT_EQ(link((dir + "/old.png").c_str(), (dir + "/hard.gif").c_str()), 0);
  // A relative target is looked up from the directory of the link, not from the one the test runs
  // in.
  ASSERT_EQ(symlink("old.png", (dir + "/soft.gif").c_str()), 0);
  // Links to names not made yet: an open to write makes the file they point to.
  ASSERT_EQ(symlink("new.gif", (dir + "/dangling.png").c_str()), 0);
  // Two links in a row before the missing file, the first with an absolute target and the second
  // with a relative one. Following only one of them would end at dangling.png and miss that it is
  // new.gif.
  ASSERT_EQ(symlink((dir + "/dangling.png").c_str(), (dir + "/chain.png").c_str()), 0);
  // Leads out of the directory, to a new.gif beside it. It must therefore differ from the new.gif
  // inside, and equal the one reached as "/../new.gif".
  ASSERT_EQ(symlink("../new.gif", (dir + "/up.png").c_str()), 0);
  // A link to itself leads to no file. The row with it expects an accepted run, so following links
  // has to come to an end and must not take the failure for a match.
  ASSERT_EQ(symlink("loop.png", (dir + "/loop.png").c_str()), 0);
  // With same set, the pair must be refused. The false rows guard against refusing too much: a
  // name that merely begins like the other, equal names in different directories, and /dev/null,
  // where a second write replaces nothing.
  struct Case {
    std::string png, gif;
    bool same;
  } cases[] = {
      {dir + "/new", dir + "/new", true},
      {dir + "/new", dir + "/./new", true},
      {dir + "/new", dir + "/../" + dir.substr(5) + "/new", true},
      {dir + "/old.png", dir + "/hard.gif", true},
      {dir + "/old.png", dir + "/soft.gif", true},
      {dir + "/old.png", dir + "/other.gif", false},
      {dir + "/new.png", dir + "/new.gif", false},
      {dir + "/old.png", dir + "/./old.png.gif", false},
      {dir + "/new", dir + "/missing/new", false},
      {dir + "/dangling.png", dir + "/new.gif", true},
      {dir + "/new.gif", dir + "/./dangling.png", true},
      {dir + "/chain.png", dir + "/new.gif", true},
      {dir + "/dangling.png", dir + "/other.gif", false},
      {dir + "/up.png", dir + "/new.gif", false},
      {dir + "/up.png", dir + "/../new.gif", true},
      {dir + "/loop.png", dir + "/new.gif", false},
      {"/dev/null", "/dev/null", false},
  };
  for (const Case& c : cases) {
    // The two strings live in the table, so their c_str() pointers stay good while options is
    // read.
    Options options =
        Parse(Program::window, {"--screenshot", c.png.c_str(), "--animate", c.gif.c_str()});
    EXPECT_EQ(options.action, c.same ? Options::usageError : Options::run)
        << c.png << " " << c.gif << ": " << options.error;
    if (c.same) {
      // The message quotes both names as they were typed, not as resolved, so that the user
      // recognizes them.
      EXPECT_EQ(options.error, "--screenshot \"" + c.png + "\" and --animate \"" + c.gif +
                                   "\" name the same file");
    }
  }
  // Removes the links themselves and not what they point to, so up.png does not take anything
  // outside the directory with it. The rows use EXPECT, so a failed one still gets here.
  std::filesystem::remove_all(dir);
}

// A live run's moment: its keys, the time it seeds from and the step back.
TEST(Options, KeysTimeAndBackForALiveRun) {
  for (Program program : {Program::terminal, Program::window}) {
    // The time is read two digits at a time: 08150042 is 08, 15, 00 and 42 hundredths. The leading
    // zeros must not turn 08 into an octal number.
    Options options = Parse(program, {"--keys", "xU<space>", "--time=08150042", "--back"});
    ASSERT_EQ(options.action, Options::run) << options.error;
    // The keys come back as typed; "<space>" is not yet turned into a key at this stage.
    EXPECT_STREQ(options.keys, "xU<space>");
    ASSERT_TRUE(options.hasSeedTime);
    EXPECT_EQ(options.seedTime.hours, 8);
    EXPECT_EQ(options.seedTime.minutes, 15);
    EXPECT_EQ(options.seedTime.seconds, 0);
    EXPECT_EQ(options.seedTime.hundredths, 42);
    EXPECT_TRUE(options.back);
    // With no --time the flag is off, and seedTime then holds no chosen time. The flag has to be
    // asked first, as midnight, 00000000, would look like a time not given.
    Options plain = Parse(program, {});
    EXPECT_FALSE(plain.hasSeedTime);
    EXPECT_FALSE(plain.back);
  }
}

// The predict mode in both programs, with the window's pictures too; a beginning of its name is
// enough, as no other option starts so.
TEST(Options, PredictForBothProgramsAndThePictures) {
  // The beginnings "--p" and "--pre" hold only while no other option starts with them; a new
  // option in p would make them ambiguous. Repeating the flag is allowed, as it has no value that
  // could differ.
  const struct {
    Program program;
    std::vector<const char*> arguments;
  } cases[] = {
      {Program::terminal, {"--predict"}},
      {Program::terminal, {"--p", "--keys", "xU"}},
      {Program::window, {"--predict", "--predict"}},
      {Program::window, {"--screenshot", "a.png", "--keys", "xU1", "--predict"}},
      {Program::window, {"--animate", "a.gif", "--keys", "xU1", "--pre"}},
  };
  for (const auto& c : cases) {
    Options options = Parse(c.program, c.arguments);
    ASSERT_EQ(options.action, Options::run) << options.error;
    EXPECT_TRUE(options.predict);
  }
  // The mode is off unless asked for, and the step back does not switch it on.
  EXPECT_FALSE(Parse(Program::terminal, {}).predict);
  EXPECT_FALSE(Parse(Program::window, {"--back"}).predict);
}

// The page's address gives the mode as 0 or 1, checked as any value; the programs' flag takes
// none.
TEST(Options, PredictFromThePagesAddressIsZeroOrOne) {
  // The page differs from the programs in taking a value, but the bare flag still means on there.
  // Equal repeats pass and different ones are refused, as with other values. The last row gives
  // the terminal the same "--predict=1", which it must refuse.
  const struct {
    Program program;
    std::vector<const char*> arguments;
    bool predict;
    Refusal::Kind refusal;
    const char* error;
  } cases[] = {
      {Program::page, {"--predict=1"}, true, Refusal::none, ""},
      {Program::page, {"--predict=0"}, false, Refusal::none, ""},
      {Program::page, {"--predict"}, true, Refusal::none, ""},
      {Program::page, {"--predict=1", "--predict=1"}, true, Refusal::none, ""},
      {Program::page,
       {"--predict=yes"},
       false,
       Refusal::badValue,
       "--predict takes 0 or 1, not \"yes\""},
      {Program::page, {"--predict="}, false, Refusal::badValue, "--predict takes 0 or 1, not \"\""},
      {Program::page,
       {"--predict=1", "--predict=0"},
       false,
       Refusal::givenTwice,
       "--predict is given twice, as \"1\" and as \"0\""},
      {Program::terminal,
       {"--predict=1"},
       false,
       Refusal::unexpectedValue,
       "--predict takes no value, not \"1\""},
  };
  for (const auto& c : cases) {
    Options options = Parse(c.program, c.arguments);
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(options.refusal.kind, c.refusal);
    EXPECT_STREQ(options.error, c.error);
    // After a refusal the mode is not compared; the false in those rows only fills the column.
    if (c.refusal == Refusal::none) {
      EXPECT_EQ(options.predict, c.predict);
    }
  }
}

// The order of the options does not matter, nor whether a value follows "=" or stands as the next
// word.
TEST(Options, ScreenshotTakesItsFileAndKeys) {
  Options options =
      Parse(Program::window, {"--keys=x<space>", "--screenshot", "a.png", "--screen-type", "1"});
  ASSERT_EQ(options.action, Options::run) << options.error;
  EXPECT_STREQ(options.screenshot, "a.png");
  EXPECT_STREQ(options.keys, "x<space>");
  EXPECT_EQ(options.screenType, 1);
}

TEST(Options, AnimateTakesItsFileKeysAndKeyDelayWithTheScreenshot) {
  Options options = Parse(Program::window, {"--animate", "run.gif", "--keys", "xU<space>",
                                            "--key-delay=250", "--screenshot", "a.png"});
  ASSERT_EQ(options.action, Options::run) << options.error;
  EXPECT_STREQ(options.animate, "run.gif");
  EXPECT_STREQ(options.screenshot, "a.png");
  EXPECT_STREQ(options.keys, "xU<space>");
  // The number is in milliseconds and is already converted, while the file names and keys stay
  // text.
  EXPECT_EQ(options.keyDelayMs, 250);
  EXPECT_EQ(options.speed, 1.0);
  // -1 lies outside the 0 to 60000 the option takes, so a delay of 0 remains a choice that can be
  // told from none.
  EXPECT_EQ(Parse(Program::window, {"--animate", "run.gif"}).keyDelayMs, -1) << "not given";
}

// --speed takes a plain decimal from 0.25 to 4 in both programs, --key-delay whole milliseconds.
// A decimal comma is refused with the point it is written with.
TEST(Options, SpeedAndKeyDelayTakeOnlyTheirNumbers) {
  // These values are sums of powers of two, so each has an exact double and EXPECT_EQ may compare
  // them. Zeros around the number and a missing digit on one side of the point are accepted.
  const std::pair<const char*, double> speeds[] = {
      {"1", 1},     {"2", 2},        {"0.5", 0.5}, {"1.25", 1.25}, {"0.25", 0.25}, {"4", 4},
      {"4.000", 4}, {"00.75", 0.75}, {".5", 0.5},  {"1.", 1},      {"2.", 2},
  };
  for (Program program : {Program::terminal, Program::window})
    for (auto [text, value] : speeds) {
      Options options = Parse(program, {"--speed", text});
      EXPECT_EQ(options.action, Options::run) << text << ": " << options.error;
      EXPECT_EQ(options.speed, value) << text;
    }
  // A comma whose point would not be taken either (9.5, 0.1, ".") gets no hint.
  for (const char* text :
       {"2x",  "",    ".",  "nan", "inf", "0",     "-1",    "5",      "0.2", "0.24", "4.01", "0x2",
        "1e0", "2E0", "+2", " 2",  "2 ",  "1.2.3", "1,2,5", "\u00bd", "9,5", "0,1",  ","}) {
    // The texts cover forms that a library's number reader may take, such as "nan", "0x2", "1e0",
    // "+2" and a leading space, and the values just outside the range, 0.24 and 4.01. The full
    // message is compared, so an unwanted hint fails too.
    Options options = Parse(Program::terminal, {"--speed", text});
    EXPECT_EQ(options.action, Options::usageError) << text;
    EXPECT_EQ(options.error,
              "--speed takes a number from 0.25 to 4, not \"" + std::string(text) + "\"");
  }
  // The hint is the typed text with its comma made a point, and it appears only where that would
  // be accepted: "0,5" suggests "0.5", whereas "9,5" would become 9.5, which is above 4.
  for (auto [text, hint] : {std::pair{"0,5", "0.5"}, {"1,", "1."}, {",75", ".75"}}) {
    Options options = Parse(Program::window, {"--speed", text});
    EXPECT_EQ(options.action, Options::usageError) << text;
    EXPECT_EQ(options.error, "--speed takes a number from 0.25 to 4, not \"" + std::string(text) +
                                 "\" (the decimal point is \".\", as in \"" + hint + "\")");
  }

  // Both ends of the range are taken, and "007" is 7: leading zeros are allowed within the five
  // digits of 60000.
  const std::pair<const char*, int> delays[] = {
      {"0", 0}, {"1500", 1500}, {"60000", 60000}, {"007", 7}};
  for (auto [text, value] : delays) {
    // Given without --animate, even a good delay is refused, so the option comes along in each of
    // these calls.
    Options options = Parse(Program::window, {"--animate", "a.gif", "--key-delay", text});
    EXPECT_EQ(options.action, Options::run) << text << ": " << options.error;
    EXPECT_EQ(options.keyDelayMs, value) << text;
  }
  for (const char* text : {"", "-1", "60001", "100000", "1.5", "1e3", "10ms", " 10", "+10"}) {
    Options options = Parse(Program::window, {"--animate", "a.gif", "--key-delay", text});
    EXPECT_EQ(options.action, Options::usageError) << text;
    EXPECT_EQ(options.error, "--key-delay takes whole milliseconds from 0 to 60000, not \"" +
                                 std::string(text) + "\"");
  }
}

// Each program's --help as it stands, byte for byte (help/), however its option lines are put
// together.
TEST(Options, TheHelpOfEachProgramAsItStands) {
  for (auto [program, file] : {std::pair{Program::terminal, "tobul.txt"},
                               std::pair{Program::window, "tobul-window.txt"}}) {
    // Binary mode keeps the line ends as they are in the file, which a comparison byte for byte
    // needs.
    std::ifstream in(std::string(TOBUL_HELP_DIR) + "/" + file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // Reads the whole file, white space included; the empty braces make the end-of-stream
    // iterator. With parentheses the line could be taken for the declaration of a function.
    std::string expected{std::istreambuf_iterator<char>(in), {}};
    // Capturing has to start before AnswerOptions prints, and GetCapturedStdout ends it, so each
    // turn of the loop needs its own pair.
    testing::internal::CaptureStdout();
    int exitCode = AnswerOptions(program, Parse(program, {"--help"}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected) << file;
    EXPECT_EQ(exitCode, 0) << file;
  }
}

// A whole number in its range, negative ones too where the range has them: a sign only then,
// and no more digits than its bounds have.
TEST(Options, WholeNumbersInTheirRange) {
  const struct {
    const char* text;
    double lowest, highest;
    // 99 can mark a refusal because no accepted row yields it. The lowest int is written as
    // -2147483647 - 1, since 2147483648 by itself does not fit an int.
    int number;  // or 99 for a refusal
  } cases[] = {
      {"-32768", -32768, 32767, -32768},
      {"32767", -32768, 32767, 32767},
      {"0", -32768, 32767, 0},
      {"-0", -32768, 32767, 0},
      {"-00012", -32768, 32767, -12},
      {"00012", -32768, 32767, 12},
      {"-32769", -32768, 32767, 99},
      {"32768", -32768, 32767, 99},
      {"99999", -32768, 32767, 99},
      {"000001", -32768, 32767, 99},
      {"-000001", -32768, 32767, 99},
      {"+1", -32768, 32767, 99},
      {"--1", -32768, 32767, 99},
      {"-", -32768, 32767, 99},
      {"", -32768, 32767, 99},
      {"1-", -32768, 32767, 99},
      {" 1", -32768, 32767, 99},
      {"1e3", -32768, 32767, 99},
      {"-1", 0, 3, 99},
      {"03", 0, 3, 99},
      {"3", 0, 3, 3},
      {"-5", -9, -2, -5},
      {"-1", -9, -2, 99},
      {"9999999999", -2147483648.0, 2147483647, 99},
      {"-2147483648", -2147483648.0, 2147483647, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    // Starts at the refusal mark. A refused text must leave the variable alone, so the second
    // check below finds 99 there, while a number written before the refusal would show. "03" from
    // 0 to 3 is such a refusal: it has two digits where the bounds have one.
    int number = 99;
    bool read = ReadWholeNumber(c.text, c.lowest, c.highest, number);
    EXPECT_EQ(read, c.number != 99) << '"' << c.text << "\" from " << c.lowest;
    EXPECT_EQ(number, c.number) << '"' << c.text << "\" from " << c.lowest;
  }
}

// The numbers of one's own in both programs: any 16-bit number, each only where given, by any
// beginning of its name that no other option shares; anything else is refused with the option
// named.
TEST(Options, OwnNumbersTakeAnySixteenBitNumber) {
  // The numbers are three flags followed by the accumulator, cell 8 and the input. A flag is
  // needed beside each number because 0 may be given: "--i 0" sets the flag, while leaving the
  // option out keeps it off with the same 0.
  const struct {
    Program program;
    std::vector<const char*> arguments;
    StartNumbers numbers;
  } taken[] = {
      {Program::terminal, {}, {}},
      {Program::terminal, {"--accumulator", "7", "--cell8=6"}, {true, true, false, 7, 6, 0}},
      {Program::window, {"--input", "300"}, {false, false, true, 0, 0, 300}},
      {Program::terminal,
       {"--a", "-32768", "--c", "32767", "--i", "0"},
       {true, true, true, -32768, 32767, 0}},
      {Program::window, {"--acc=-1", "--in", "-0"}, {true, false, true, -1, 0, 0}},
      {Program::window, {"--cell8", "7", "--cell8", "07"}, {false, true, false, 0, 7, 0}},
  };
  for (const auto& c : taken) {
    const Options options = Parse(c.program, c.arguments);
    ASSERT_EQ(options.action, Options::run) << options.error;
    const StartNumbers n = NumbersOf(options), &e = c.numbers;  // 0 where not given
    // The tuples compare the flags and the numbers in one check, so a number stored under the
    // wrong option fails as well as a wrong value.
    EXPECT_EQ(
        std::tuple(n.hasAccumulator, n.hasCell8, n.hasInput, n.accumulator, n.cell8, n.input),
        std::tuple(e.hasAccumulator, e.hasCell8, e.hasInput, e.accumulator, e.cell8, e.input));
  }

  // Each bad value is tried with each option in both programs. "-32769" and "--5" begin like
  // options but are taken as values because of where they stand. The last value is one text, the
  // typographic minus sign U+2212 followed by 7, which is not the "-" of the keyboard.
  for (Program program : {Program::terminal, Program::window})
    for (const char* option : {"accumulator", "cell8", "input"})
      for (const char* value :
           {"32768", "-32769", "1.5", "0x10", "", "+1", " 7", "1e3", "--5", "000001",
            "\u2212"
            "7"}) {
        // Kept in a variable because Parse is given a pointer into it, and the expected message
        // uses it again.
        const std::string name = std::string("--") + option;
        const Options options = Parse(program, {name.c_str(), value});
        EXPECT_EQ(options.action, Options::usageError) << name << " " << value;
        EXPECT_EQ(options.error,
                  name + " takes a whole number from -32768 to 32767, not \"" + value + "\"");
        EXPECT_EQ(options.refusal.kind, Refusal::badValue);
        EXPECT_STREQ(options.refusal.option, option);
      }

  EXPECT_STREQ(Parse(Program::terminal, {"--input", "1", "--input=2"}).error,
               "--input is given twice, as \"1\" and as \"2\"");
  // The terminal takes the same "--a" above, as it has no --animate. A shortened name can thus
  // work in one program and be ambiguous in the other.
  EXPECT_STREQ(Parse(Program::window, {"--a", "1"}).error,
               "ambiguous option --a: it could be --animate or --accumulator");
}

// --lang names one of the languages in both programs; Danish without it.
TEST(Options, LangChoosesTheTextsOrNamesTheKnownOnes) {
  // Both halves of a row depend on language: with a pointer the run is accepted, and with nullptr
  // the message must match instead. Upper case and longer names such as "en_GB" are refused, not
  // matched loosely.
  struct Case {
    std::vector<const char*> arguments;
    const Texts* language;  // nullptr for a refusal
    const char* error;
  };
  const Case cases[] = {
      {{}, &danish, ""},
      {{"--lang", "en"}, &english, ""},
      {{"--lang=da"}, &danish, ""},
      {{"--lang", "da", "--speed", "2"}, &danish, ""},
      {{"--lang", "EN"}, nullptr, "--lang takes da or en, not \"EN\""},
      {{"--lang", "en_GB"}, nullptr, "--lang takes da or en, not \"en_GB\""},
      {{"--lang="}, nullptr, "--lang takes da or en, not \"\""},
      {{"--lang"}, nullptr, "--lang needs a value"},
  };
  for (Program program : {Program::terminal, Program::window})
    for (const Case& c : cases) {
      std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
      Options options = Parse(program, c.arguments);
      EXPECT_EQ(options.action, c.language ? Options::run : Options::usageError) << shown;
      EXPECT_STREQ(options.error, c.error) << shown;
      if (c.language) {
        // Compares addresses: the option has to point to the very danish or english object, not to
        // a copy with the same texts.
        EXPECT_EQ(options.language, c.language) << shown;
      }
    }
}

// A value too long for the message is cut a whole character or escape at a time, and the
// message keeps its closing quote.
TEST(Options, ALongValueIsCutWithinItsMessage) {
  const std::string prefix = "--lang takes da or en, not \"";
  // Each pair is the value and what one of its characters looks like in the message. A byte 0x9b
  // is no character by itself in UTF-8 and is shown as the four characters \x9b, so 100 of them
  // would take 400.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(300, 'x'), "x"}, {std::string(100, '\x9b'), "\\x9b"},  // each byte escaped
  };
  for (const auto& [value, unit] : cases) {
    const std::string error = Parse(Program::terminal, {"--lang", value.c_str()}).error;
    ASSERT_TRUE(error.starts_with(prefix) && error.ends_with("...\"")) << error;
    // What is left of the value, without the prefix and the four closing characters, three points
    // and a quote.
    const std::string kept = error.substr(prefix.size(), error.size() - prefix.size() - 4);
    // Less than the full 300 or 400 characters must be left, which proves that something was cut
    // off.
    EXPECT_LT(kept.size(), unit.size() * value.size());
    // The length must be a multiple of the unit: a cut inside an escape, leaving "\x9" at the end,
    // would give a remainder when divided by 4. The loop after it checks that each piece is the
    // unit itself.
    EXPECT_TRUE(!kept.empty() && kept.size() % unit.size() == 0) << kept;
    for (std::size_t at = 0; at + unit.size() <= kept.size(); at += unit.size())
      ASSERT_EQ(kept.substr(at, unit.size()), unit) << kept;
  }
}

}  // namespace
