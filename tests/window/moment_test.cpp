// The real window started at a moment: --keys opens it where --screenshot of the same keys ends,
// Backspace with --back goes back a step, and keys left over at the end are a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenario.h"
#include "support.h"
#include "xsession.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

class WindowMoment : public testing::Test {
 protected:
  void SetUp() override {
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(x.Start()) << "no virtual X server could start";
  }

  void TearDown() override {
    if (program > 0) StopProcess(program);
  }

  // Starts the program with the options and waits for its window.
  testing::AssertionResult Open(std::vector<std::string> options) {
    options.insert(options.begin(), binary);
    program = StartProcess(options, {"SDL_AUDIODRIVER=dummy", "DISPLAY=" + x.display},
                           x.dir + "/window.log");
    if (program <= 0) return testing::AssertionFailure() << "the program did not start";
    id = x.FindWindow("TOBUL");
    if (id.empty()) return testing::AssertionFailure() << "no window appeared";
    window = x.GeometryOf(id);
    x.Run({"xdotool", "windowfocus", "--sync", id});
    return testing::AssertionSuccess();
  }

  // Waits until the window shows the picture --screenshot makes of the keys.
  testing::AssertionResult Shows(const std::string& keys) {
    std::string path = x.dir + "/expected.png";
    ProcessResult screenshot = RunProcess({binary, "--screenshot", path, "--keys", keys});
    Image expected, shot;
    if (screenshot.exitCode != 0 || !ReadPng(path, expected))
      return testing::AssertionFailure()
             << "no screenshot of " << keys << ": " << screenshot.output;
    if (Eventually([&] {
          return ReadFramebuffer(x.Framebuffer(), shot) && Mismatches(shot, window, expected) == 0;
        }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the window does not show " << keys << ": "
                                       << Mismatches(shot, window, expected) << " pixels differ";
  }

  XSession x;
  int program = -1;
  std::string id;  // the program's window
  Geometry window;
};

TEST_F(WindowMoment, OpensAtTheKeysMomentAndStepsBackWithBack) {
  ASSERT_TRUE(Open({"--back", "--keys", "xU<space><space><space>"}));
  EXPECT_TRUE(Shows("xU<space><space><space>"));
  x.Run({"xdotool", "key", "BackSpace"});
  EXPECT_TRUE(Shows("xU<space><space>"));
  x.Run({"xdotool", "key", "BackSpace"});
  EXPECT_TRUE(Shows("xU<space>"));
  x.Run({"xdotool", "key", "space"});
  EXPECT_TRUE(Shows("xU<space><space>"));
}

// From the final prompt after a division's error Backspace goes to the error, and from the error
// to the prompt its step began at: never as the error's press-a-key, which would lead back to
// the final prompt. A Backspace in the keys steps back as a typed one does.
TEST_F(WindowMoment, BackspaceFromADivisionsErrorGoesToThePromptItsStepBeganAt) {
  const std::string error = beforeDivisionByZero + " ";
  ASSERT_TRUE(Open({"--back", "--keys", error + "x<backspace>"}));
  EXPECT_TRUE(Shows(error));
  x.Run({"xdotool", "key", "BackSpace"});
  EXPECT_TRUE(Shows(beforeDivisionByZero));
  x.Run({"xdotool", "key", "space"});
  EXPECT_TRUE(Shows(error));
}

TEST_F(WindowMoment, WithoutBackBackspaceChangesNothing) {
  ASSERT_TRUE(Open({"--keys", "xU<space>"}));
  EXPECT_TRUE(Shows("xU<space>"));
  x.Run({"xdotool", "key", "--delay", "30", "BackSpace", "space"});
  EXPECT_TRUE(Shows("xU<space><space>"));
}

// The program ends during the keys: those it never read, and those that did nothing, are counted
// as --screenshot counts them.
TEST_F(WindowMoment, KeysLeftOverAtTheEndAreAWarning) {
  ProcessResult ended = x.Run({binary, "--keys", "xAjxx"});
  EXPECT_EQ(ended.exitCode, 0);
  EXPECT_EQ(ended.output,
            "tobul-window: warning: --keys: 2 keys typed after the program ended were not used.\n");
  ProcessResult clean = x.Run({binary, "--keys", "xAj"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.output, "");
  // Keys for the Danish menu, read by the English one, which ignores them.
  ProcessResult english = x.Run({binary, "--lang", "en", "--keys", "xU<space>Qy"});
  EXPECT_EQ(english.exitCode, 0);
  EXPECT_EQ(english.output,
            "tobul-window: warning: --keys: 2 keys did nothing where they were typed: U <space>. "
            "With --lang en the menu's hot keys are S, E and Q.\n");
  // Spaces written as themselves are named; past the keys kept, the list says there were more.
  ProcessResult spaces = x.Run({binary, "--keys", "x         Aj"});
  EXPECT_EQ(spaces.exitCode, 0);
  EXPECT_EQ(spaces.output,
            "tobul-window: warning: --keys: 9 keys did nothing where they were typed: <space> "
            "<space> <space> <space> <space> <space> <space> <space> and more. The menu's hot keys "
            "are S, U and A.\n");
}

}  // namespace
