// The devices' start and end in this process: a start that fails says why and returns, leaving
// nothing behind; the window's end leaves no thread of its own running.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/window/screenshot.h"
#include "platform/window/window.h"
#ifdef TOBUL_WINDOW_GIF
#include "platform/window/animation.h"
#endif

#include "support.h"
#include "xsession.h"

namespace {

TEST(DeviceStart, AFailedStartSaysWhyAndReturns) {
  std::string dir = TemporaryDirectory();
  std::string window = InChild([] {
    setenv("DISPLAY", "", 1);
    setenv("WAYLAND_DISPLAY", "", 1);
    setenv("XDG_RUNTIME_DIR", "", 1);
    unsetenv("SDL_VIDEODRIVER");
    auto device = std::make_unique<WindowDevice>(2);
    const char* failure = device->Start();
    return std::string(failure ? failure : "started");
  });
  EXPECT_EQ(window, "cannot open a window: no display (DISPLAY or WAYLAND_DISPLAY) to show it on");

  std::string png = dir + "/missing/shot.png";
  std::string screenshot = InChild([&] {
    auto device = std::make_unique<ScreenshotDevice>(2, png.c_str());
    const char* failure = device->Start();
    return std::string(failure ? failure : "started");
  });
  EXPECT_EQ(screenshot, "cannot write \"" + png + "\": " + std::strerror(ENOENT));
#ifdef TOBUL_WINDOW_GIF
  // The GIF, opened first, is removed again when the PNG cannot be opened.
  std::string gif = dir + "/run.gif";
  std::string animation = InChild([&] {
    auto device = std::make_unique<AnimationDevice>(2, png.c_str(), gif.c_str());
    const char* failure = device->Start();
    return std::string(failure ? failure : "started");
  });
  EXPECT_EQ(animation, screenshot);
#endif
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{});
}

int exitReport = -1;

// How many threads the process has as it exits. It then ends at once: a sanitizer build's leak
// check, which would come next, blames the system libraries under SDL for what they keep.
void ReportThreadsAtExit() {
  std::string count = std::to_string(DirectoryEntries("/proc/self/task").size());
  _exit(write(exitReport, count.data(), count.size()) < 0 ? 3 : 0);
}

// The thread that hands signals to the event wait is joined before SDL shuts down, so that it
// cannot push an event into a queue that is going away.
TEST(DeviceStart, TheWindowsEndLeavesNoThreadRunning) {
  if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  XSession x;
  ASSERT_TRUE(x.Start()) << "no virtual X server could start";
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    exitReport = channel[1];
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static WindowDevice device{2};
    if (device.Start()) _exit(2);
    if (DirectoryEntries("/proc/self/task").size() < 2) _exit(4);  // the signal thread runs
    std::atexit(ReportThreadsAtExit);
    device.End(0);
  }
  close(channel[1]);
  std::string threads;
  char buffer[64];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) threads.append(buffer, n);
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no window, 4: no signal thread";
  EXPECT_EQ(threads, "1");
}

}  // namespace
