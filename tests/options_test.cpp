// The options of both programs: what they choose, and why a bad one is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/options.h"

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
      {window, {"--keys", "x"}, Options::usageError, -1, "--keys goes with --screenshot"},
      {window, {"--screenshot"}, Options::usageError, -1, "--screenshot needs a value"},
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

}  // namespace
