// The real window under a virtual X server: it opens, takes keys, shows what --screenshot shows,
// its close button ends the program with exit code 0 and a signal with 128 + n; it stays whole
// when made small, rings a bell without sound quietly, and names a display it cannot open.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/window/layout.h"

#include "support.h"
#include "xsession.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

// Each test has its own virtual X server; Open starts the program on it and finds its window.
class WindowSmoke : public testing::Test {
 protected:
  void SetUp() override {
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(x.Start()) << "no virtual X server could start";
  }

  // Starts the program with the environment given, its output going to the session's
  // window.log, and waits for its window.
  testing::AssertionResult Open(std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy"}) {
    environment.push_back("DISPLAY=" + x.display);
    program = StartProcess({binary}, environment, x.dir + "/window.log");
    if (program <= 0) return testing::AssertionFailure() << "the program did not start";
    id = x.FindWindow("TOBUL");
    if (id.empty()) return testing::AssertionFailure() << "no window appeared";
    return testing::AssertionSuccess();
  }

  XSession x;
  int program = -1;
  std::string id;  // the program's window
};

TEST_F(WindowSmoke, TakesKeysShowsTheScreenshotsPictureAndClosesWithExitZero) {
  ASSERT_TRUE(Open());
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

// At the menu the window waits for an event with no time limit (the cursor is hidden, nothing
// blinks): a signal must still end it at once.
TEST_F(WindowSmoke, ASignalEndsItWith128PlusTheSignal) {
  Image menu = RenderProgram("x", 2), shot;
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGPIPE, SIGALRM}) {
    ASSERT_TRUE(Open());
    Geometry window = x.GeometryOf(id);
    x.Run({"xdotool", "windowfocus", "--sync", id});
    x.Run({"xdotool", "key", "x"});
    EXPECT_TRUE(Eventually([&] {
      return ReadFramebuffer(x.Framebuffer(), shot) && Mismatches(shot, window, menu) == 0;
    })) << "no menu";
    kill(program, signal);
    int exitCode = -2;
    EXPECT_TRUE(Eventually([&] { return ProcessEnded(program, exitCode); }))
        << strsignal(signal) << ": still running";
    if (exitCode == -2) {
      kill(program, SIGKILL);
      StopProcess(program);
    }
    EXPECT_EQ(exitCode, 128 + signal) << strsignal(signal);
  }
}

// A window made smaller than the native frame comes back to the smallest size that shows every
// pixel row and column of it, and shows the picture whole there.
TEST_F(WindowSmoke, StaysLargeEnoughForEveryPixelRow) {
  ASSERT_TRUE(Open());
  int minimumWidth = 0, minimumHeight = 0;
  MinimumWindowSize(FrameWidth(2), minimumWidth, minimumHeight);
  Image title = RenderProgram("", 2), shot;
  for (auto [width, height] : {std::pair{300, 200}, {900, 400}, {500, 900}}) {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    x.Run({"xdotool", "windowsize", id, std::to_string(width), std::to_string(height)});
    Geometry window;
    EXPECT_TRUE(Eventually([&] {
      window = x.GeometryOf(id);
      return window.width >= minimumWidth && window.height >= minimumHeight &&
             ReadFramebuffer(x.Framebuffer(), shot) && Mismatches(shot, window, title) == 0;
    })) << size
        << ": the window is " << window.width << "x" << window.height << ", "
        << Mismatches(shot, window, title) << " pixels differ";
  }
  EXPECT_EQ(StopProcess(program), 128 + SIGTERM);
}

// Without a sound card the bell flashes the border, and the sound library says nothing. An
// empty sound configuration stands for the missing card, whatever this machine has.
TEST_F(WindowSmoke, ABellWithoutSoundFlashesWithoutComplaints) {
  std::string config = x.dir + "/no-sound.conf", log = x.dir + "/window.log";
  WriteWholeFile(config, "");
  ASSERT_TRUE(Open({"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + config}));
  Geometry window = x.GeometryOf(id);
  x.Run({"xdotool", "windowfocus", "--sync", id});
  // "q" means nothing in the instruction selection and rings the bell; ESC then closes it.
  x.Run({"xdotool", "key", "--delay", "30", "x", "S", "q", "Escape"});
  Image expected = RenderProgram("xSq<esc>", 2), shot;
  EXPECT_TRUE(Eventually([&] {
    return ReadFramebuffer(x.Framebuffer(), shot) && Mismatches(shot, window, expected) == 0;
  })) << "the keys after the bell were not taken";
  EXPECT_EQ(ReadWholeFile(log), "");
  EXPECT_EQ(StopProcess(program), 128 + SIGTERM);
}

// A display that is not there is named; with none at all the message says which to set. The
// runs with XDG_RUNTIME_DIR empty are those outside a desktop session, where the Wayland library
// would complain of it.
TEST(WindowDisplay, NamesTheDisplayItCannotOpen) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
  auto named = [](std::string prefix, int number) { return prefix += std::to_string(number); };
  int free = 100 + getpid() % 500;
  while (access(named("/tmp/.X11-unix/X", free).c_str(), F_OK) == 0) ++free;
  std::string absent = named(":", free), session = TemporaryDirectory();
  const std::string prefix = "tobul-window: cannot open a window: ";
  struct Case {
    std::vector<std::string> environment;
    std::string says;
  } cases[] = {
      {{"DISPLAY=" + absent, "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="},
       "no display \"" + absent + "\""},
      {{"DISPLAY=" + absent, "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + session},
       "no display \"" + absent + "\""},
      {{"DISPLAY=" + absent, "WAYLAND_DISPLAY=wayland-77", "XDG_RUNTIME_DIR=" + session},
       "no display \"" + absent + "\" nor \"wayland-77\""},
      {{"DISPLAY=", "WAYLAND_DISPLAY=wayland-77", "XDG_RUNTIME_DIR=" + session},
       "no display \"wayland-77\""},
      {{"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="},
       "no display (DISPLAY or WAYLAND_DISPLAY) to show it on"},
      {{"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=/nonexistent"},
       "no display (DISPLAY or WAYLAND_DISPLAY) to show it on"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> environment = c.environment;
    environment.push_back("SDL_VIDEODRIVER=");
    ProcessResult run = RunProcess({binary}, environment);
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_EQ(run.output, prefix + c.says + "\n");
  }
}

}  // namespace
