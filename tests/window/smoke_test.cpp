// The real window under a virtual X server: it opens, takes keys, shows what --screenshot shows,
// its close button ends the program with exit code 0 and a signal with 128 + n.
#include <gtest/gtest.h>
#include <signal.h>

#include "support.h"
#include "xsession.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

TEST(WindowSmoke, TakesKeysShowsTheScreenshotsPictureAndClosesWithExitZero) {
  if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  XSession x;
  ASSERT_TRUE(x.Start()) << "no virtual X server could start";

  int program = StartProcess({binary}, {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy"},
                             x.dir + "/window.log");
  ASSERT_GT(program, 0);
  std::string id = x.FindWindow("TOBUL");
  ASSERT_FALSE(id.empty()) << "no window appeared";
  Geometry window = x.GeometryOf(id);
  ASSERT_GT(window.width, 800);

  // The title screen first, then the title key and the selection of "ADD".
  Image title = RenderProgram("", 2), panel = RenderProgram("xS<down><down><esc>", 2), shot;
  std::string framebuffer = x.Framebuffer();
  EXPECT_TRUE(Eventually([&] {
    return ReadFramebuffer(framebuffer, shot) && Mismatches(shot, window, title) == 0;
  })) << "title screen: "
      << Mismatches(shot, window, title) << " pixels differ";

  x.Run({"xdotool", "windowfocus", "--sync", id});
  x.Run({"xdotool", "key", "--delay", "30", "x", "S", "Down", "Down", "Escape"});
  std::string path = x.dir + "/shot.png";
  ProcessResult screenshot =
      RunProcess({binary, "--screenshot", path, "--keys", "xS<down><down><esc>"});
  ASSERT_EQ(screenshot.exitCode, 0) << screenshot.output;
  Image expected;
  ASSERT_TRUE(ReadPng(path, expected));
  EXPECT_TRUE(expected.pixels == panel.pixels);
  EXPECT_TRUE(Eventually([&] {
    return ReadFramebuffer(framebuffer, shot) && Mismatches(shot, window, expected) == 0;
  })) << "panel: "
      << Mismatches(shot, window, expected) << " pixels differ";

  ASSERT_TRUE(PressCloseButton(x.display, std::stoul(id)));
  int exitCode = -2;
  EXPECT_TRUE(Eventually([&] { return ProcessEnded(program, exitCode); })) << "still running";
  if (exitCode == -2) StopProcess(program);
  EXPECT_EQ(exitCode, 0);
}

TEST(WindowSmoke, ASignalEndsItWith128PlusTheSignal) {
  if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  XSession x;
  ASSERT_TRUE(x.Start()) << "no virtual X server could start";
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    int program = StartProcess({binary}, {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy"},
                               x.dir + "/window.log");
    ASSERT_GT(program, 0);
    ASSERT_FALSE(x.FindWindow("TOBUL").empty()) << "no window appeared";
    kill(program, signal);
    int exitCode = -2;
    EXPECT_TRUE(Eventually([&] { return ProcessEnded(program, exitCode); })) << "still running";
    if (exitCode == -2) StopProcess(program);
    EXPECT_EQ(exitCode, 128 + signal) << strsignal(signal);
  }
}

}  // namespace
