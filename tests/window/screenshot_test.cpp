// The tobul-window binary without a window: --screenshot PNGs and the platform options.
#include <gtest/gtest.h>

#include <unistd.h>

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

TEST(Screenshot, IsWrittenWhenTheProgramEndsBeforeTheKeysRunOut) {
  std::string path = TemporaryDirectory() + "/goodbye.png";
  ProcessResult run =
      RunProcess({binary, "--screenshot", path, "--keys", "xAj<space><space><space>"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  Image shot;
  ASSERT_TRUE(ReadPng(path, shot));
  Image expected = RenderProgram("xAj", 2);
  EXPECT_TRUE(shot.pixels == expected.pixels);
}

TEST(Screenshot, ReportsAFileItCannotWrite) {
  ProcessResult run =
      RunProcess({binary, "--screenshot", "/nonexistent-dir/shot.png", "--keys", "x"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot write /nonexistent-dir/shot.png"), std::string::npos)
      << run.output;
}

TEST(Window, SaysSoAndEndsWhenThereIsNoDisplay) {
  ProcessResult run =
      RunProcess({binary}, {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=/nonexistent"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("tobul-window: cannot open a window"), std::string::npos) << run.output;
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
    const char* says;
  } cases[] = {
      {{"--screen-type", "4"}, "tobul-window: --screen-type takes 0, 1, 2 or 3, not \"4\"\nusage:"},
      {{"--screen-type"}, "tobul-window: --screen-type needs a value\nusage:"},
      {{"--fast"}, "tobul-window: unknown option --fast\nusage:"},
      {{"extra"}, "tobul-window: takes no arguments, not \"extra\"\nusage:"},
      {{"--keys", "x"}, "tobul-window: --keys goes with --screenshot or --animate\nusage:"},
      {{"--screenshot", path, "--keys", "x<nope>"}, "bad key at position 2"},
      {{"--animate", gif, "--keys", "x<nope>"}, "bad key at position 2"},
      {{"--animate", gif, "--speed", "5"},
       "tobul-window: --speed takes a number from 0.25 to 4, not \"5\"\nusage:"},
      {{"--screenshot", path, "--speed", "2x"},
       "tobul-window: --speed takes a number from 0.25 to 4, not \"2x\"\nusage:"},
      {{"--animate", gif, "--key-delay", "-5"},
       "tobul-window: --key-delay takes whole milliseconds from 0 to 60000, not \"-5\"\nusage:"},
      {{"--screenshot", path, "--key-delay", "5"},
       "tobul-window: --key-delay goes with --animate\nusage:"},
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
