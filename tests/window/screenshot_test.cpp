// The tobul-window binary without a window: --screenshot PNGs, how a run ends, the options.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "../scenario.h"
#include "support.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

TEST(Screenshot, WritesTheScreenTheKeysLeadToAtNativeSize) {
  std::string dir = TemporaryDirectory();
  struct Case {
    uint8_t screenType;
    const char* keys;
    int width, height;
  } cases[] = {
      {0, "x", 640, 250},
      {1, "xS<down><down><esc>", 640, 250},
      {2, "xS<down><down><esc>", 800, 350},
      {3, "xU<space><space>", 800, 350},
      {2, "", 800, 350},  // the title screen with its redefined glyphs
  };
  for (const Case& c : cases) {
    std::string path = dir + "/shot.png";
    ProcessResult run = RunProcess({binary, "--screen-type", std::to_string(c.screenType),
                                    "--screenshot", path, "--keys", c.keys});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image shot;
    ASSERT_TRUE(ReadPng(path, shot)) << c.keys;
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    // The same picture as the program run in this process on the scripted device.
    Image expected = RenderProgram(c.keys, c.screenType);
    EXPECT_TRUE(shot.pixels == expected.pixels)
        << "type " << int(c.screenType) << " keys " << c.keys;
  }
}

// With --back a Backspace among the keys steps back where a typed one would, and the keys after
// it go on from there; without it the program reads it, where it changes nothing, which is a
// warning.
TEST(Screenshot, ABackspaceInTheKeysStepsBackWithBack) {
  const std::string error = beforeDivisionByZero + " ";
  struct Case {
    std::string keys;
    bool back;
    std::string shows;  // the keys whose screen the picture shows
    const char* says;
  } cases[] = {
      {"xU<space><space><backspace>", true, "xU<space>", ""},
      {"xU<space><space><space><backspace><backspace><space>", true, "xU<space><space>", ""},
      {error + "<backspace>", true, beforeDivisionByZero, ""},
      {error + "x<backspace><backspace>", true, beforeDivisionByZero, ""},
      {"xU<space><space><backspace>", false, "xU<space><space>",
       "tobul-window: warning: --keys: 1 key did nothing where it was typed: <backspace>. The "
       "menu's hot keys are S, U and A.\n"},
  };
  const std::string path = TemporaryDirectory() + "/shot.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::vector<std::string> argv = {binary, "--screenshot", path, "--keys", c.keys};
    if (c.back) argv.push_back("--back");
    ProcessResult run = RunProcess(argv);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, c.says);
    Image shot;
    ASSERT_TRUE(ReadPng(path, shot));
    EXPECT_TRUE(shot.pixels == RenderProgram(c.shows, 2).pixels);
  }
}

// A written picture is exit 0 however the program ended, Ctrl-C at the title screen (the
// program's own 255) included; keys the program never read are a warning.
TEST(Screenshot, IsWrittenWithExit0WhereverTheProgramEnds) {
  struct Case {
    const char* keys;
    const char* shownKeys;  // what the program had read when it ended
    const char* says;
  } cases[] = {
      {"xU<space>", "xU<space>", ""},  // the keys run out
      {"xAj", "xAj", ""},              // the quit dialog on the last key
      {"xAj<space><space><space>", "xAj",
       "tobul-window: warning: --keys: 3 keys typed after the program ended were not used.\n"},
      {"<ctrl-c>", "<ctrl-c>", ""},
      {"<ctrl-c>x", "<ctrl-c>",
       "tobul-window: warning: --keys: 1 key typed after the program ended was not used.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string dir = TemporaryDirectory(), path = dir + "/end.png";
    ProcessResult run = RunProcess({binary, "--screenshot", path, "--keys", c.keys});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, c.says);
    Image shot;
    ASSERT_TRUE(ReadPng(path, shot));
    EXPECT_TRUE(shot.pixels == RenderProgram(c.shownKeys, 2).pixels);
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"end.png"});
  }
}

// A name that says another type is written all the same, with a warning; one that says none
// (a device, say) or the right one in any case is not warned of.
TEST(Screenshot, WarnsOfANameThatSaysAnotherType) {
  struct Case {
    std::vector<std::string> arguments;  // the files' names in the test's directory
    std::vector<std::string> warnings;   // each "TYPE name"
  } cases[] = {
      {{"--screenshot", "o.gif"}, {"PNG o.gif"}},
      {{"--screenshot", "o.PNG"}, {}},
      {{"--screenshot", "picture"}, {}},
      {{"--screenshot", ".png"}, {}},
      {{"--screenshot", "o.png.tmp"}, {"PNG o.png.tmp"}},
#ifdef TOBUL_WINDOW_GIF
      {{"--animate", "o.png"}, {"GIF o.png"}},
      {{"--animate", "o.Gif", "--screenshot", "o.jpg"}, {"PNG o.jpg"}},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    std::string dir = TemporaryDirectory(), expected;
    std::vector<std::string> argv = {binary, "--keys", "x"}, written;
    for (const std::string& argument : c.arguments) {
      bool option = argument.rfind("--", 0) == 0;
      argv.push_back(option ? argument : dir + "/" + argument);
      if (!option) written.push_back(argument);
    }
    for (const std::string& warning : c.warnings)
      expected += "tobul-window: warning: \"" + dir + "/" + warning.substr(4) +
                  "\" is named as another type, but is written as a " + warning.substr(0, 3) +
                  " file\n";
    ProcessResult run = RunProcess(argv);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, expected);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(DirectoryEntries(dir), written);
  }
}

TEST(Options, HelpAndVersion) {
  ProcessResult version = RunProcess({binary, "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "tobul-window " TOBUL_VERSION "\n");
  ProcessResult help = RunProcess({binary, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.output.rfind("usage: tobul-window", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
  EXPECT_NE(help.output.find("--animate"), std::string::npos);
  EXPECT_NE(help.output.find("--speed"), std::string::npos);
}

TEST(Options, RejectsWrongUseWithTheUsageLine) {
  std::string dir = TemporaryDirectory(), path = dir + "/never.png", gif = dir + "/never.gif";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      // The options' own refusals, each in the options' tests, reach the user this way.
      {{"--animate", gif, "--speed", "5"},
       "tobul-window: --speed takes a number from 0.25 to 4, not \"5\"\nusage: tobul-window "},
      {{"--screenshot", path, "--input", "1.5"},
       "tobul-window: --input takes a whole number from -32768 to 32767, not \"1.5\"\nusage: "
       "tobul-window "},
      {{"--screenshot", path, "--a", "1"},
       "tobul-window: ambiguous option --a: it could be --animate or --accumulator\nusage: "
       "tobul-window "},
      {{"--animate", path, "--screenshot", path},
       "tobul-window: --screenshot \"" + path + "\" and --animate \"" + path +
           "\" name the same file\nusage: tobul-window "},
      // The key script's, which the program reads itself.
      {{"--screenshot", path, "--keys", "x<Space>S<down><spcae><esc>"},
       "tobul-window: --keys: unknown key name at position 16: \"...<down><spcae><esc>\"\n"
       "valid key names: enter esc space "},
      {{"--animate", gif, "--keys", "x<nope>"},
       "tobul-window: --keys: unknown key name at position 2: "},
      // An empty name is no name, not one that cannot be written.
      {{"--screenshot", ""}, "tobul-window: --screenshot needs a file name\nusage: tobul-window "},
      {{"--animate=", "--screenshot", path},
       "tobul-window: --animate needs a file name\nusage: tobul-window "},
      // A name's control characters are shown as escapes.
      {{"--animate", dir + "/a\x1b[2J\n.gif", "--screenshot", dir + "/a\x1b[2J\n.gif"},
       "tobul-window: --screenshot \"" + dir + "/a\\x1b[2J\\n.gif\" and --animate \"" + dir +
           "/a\\x1b[2J\\n.gif\" name the same file\nusage: tobul-window "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProcessResult run = RunProcess(argv);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{});  // a refusal writes nothing
}

}  // namespace
