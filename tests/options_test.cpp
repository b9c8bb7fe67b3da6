// The options of both programs: what they choose, and why a bad one is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/options.h"
#include "texts/texts.h"

namespace {

struct OptionsCase {
  Program program;
  std::vector<const char*> arguments;
  Options::Action action;
  int screenType;
  const char* error;  // the reason given, for a refusal
};

Options Parse(Program program, const std::vector<const char*>& arguments) {
  std::vector<char*> argv = {const_cast<char*>("tobul")};
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  return ParseOptions(program, int(argv.size()) - 1, argv.data());
}

TEST(Options, ChooseOrRefuseWithTheReason) {
  constexpr Program terminal = Program::terminal, window = Program::window;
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
      {terminal, {"-x"}, Options::usageError, -1, "unknown option -x"},
      {terminal, {"extra"}, Options::usageError, -1, "takes no arguments, not \"extra\""},
      {terminal, {"--screenshot", "a.png"}, Options::usageError, -1, "unknown option --screenshot"},
      {window,
       {"--keys", "x"},
       Options::usageError,
       -1,
       "--keys goes with --screenshot or --animate"},
      {window, {"--screenshot"}, Options::usageError, -1, "--screenshot needs a value"},
      {terminal, {"--speed", "2"}, Options::run, -1, ""},
      {window, {"--speed=0.5", "--screen-type", "0"}, Options::run, 0, ""},
      {terminal, {"--speed"}, Options::usageError, -1, "--speed needs a value"},
      {terminal, {"--animate", "a.gif"}, Options::usageError, -1, "unknown option --animate"},
      {terminal, {"--key-delay", "10"}, Options::usageError, -1, "unknown option --key-delay"},
      {window, {"--animate"}, Options::usageError, -1, "--animate needs a value"},
      {window, {"--key-delay", "10"}, Options::usageError, -1, "--key-delay goes with --animate"},
      {window,
       {"--screenshot", "a.png", "--key-delay", "10"},
       Options::usageError,
       -1,
       "--key-delay goes with --animate"},
  };
  for (const OptionsCase& c : cases) {
    Options options = Parse(c.program, c.arguments);
    std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_STREQ(options.error, c.error) << shown;
    if (c.action == Options::run) {
      EXPECT_EQ(options.screenType, c.screenType) << shown;
    }
  }
}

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
  EXPECT_EQ(options.keyDelayMs, 250);
  EXPECT_EQ(options.speed, 1.0);
  EXPECT_EQ(Parse(Program::window, {"--animate", "run.gif"}).keyDelayMs, -1) << "not given";
}

// --speed takes a plain decimal from 0.25 to 4 in both programs, --key-delay whole milliseconds.
TEST(Options, SpeedAndKeyDelayTakeOnlyTheirNumbers) {
  const std::pair<const char*, double> speeds[] = {
      {"1", 1},       {"2", 2}, {"0.5", 0.5}, {"1.25", 1.25},
      {"0.25", 0.25}, {"4", 4}, {"4.000", 4}, {"00.75", 0.75},
  };
  for (Program program : {Program::terminal, Program::window})
    for (auto [text, value] : speeds) {
      Options options = Parse(program, {"--speed", text});
      EXPECT_EQ(options.action, Options::run) << text << ": " << options.error;
      EXPECT_EQ(options.speed, value) << text;
    }
  for (const char* text :
       {"2x",  "",    "nan", "inf", "0",  "-1",  "5",  "0.2", "0.24",  "4.01",  "0x2",
        "1e0", "2E0", "+2",  ".5",  "2.", "1,5", " 2", "2 ",  "1.2.3", "\u00bd"}) {
    Options options = Parse(Program::terminal, {"--speed", text});
    EXPECT_EQ(options.action, Options::usageError) << text;
    EXPECT_EQ(options.error,
              "--speed takes a number from 0.25 to 4, not \"" + std::string(text) + "\"");
  }

  const std::pair<const char*, int> delays[] = {
      {"0", 0}, {"1500", 1500}, {"60000", 60000}, {"007", 7}};
  for (auto [text, value] : delays) {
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

// --lang names one of the languages in both programs; Danish without it.
TEST(Options, LangChoosesTheTextsOrNamesTheKnownOnes) {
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
        EXPECT_EQ(options.language, c.language) << shown;
      }
    }
}

}  // namespace
