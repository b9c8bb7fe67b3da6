// The real window under a virtual X server: it opens, takes keys, shows what --screenshot shows,
// and its close button ends the program with exit code 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/window/layout.h"
#include "support.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

uint32_t BigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
         uint32_t(bytes[at + 3]);
}

// The virtual server's screen, which it keeps as an XWD file: 24-bit ZPixmap, 32 bits a pixel.
bool ReadFramebuffer(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return false;
  uint32_t headerSize = BigEndian(bytes, 0), width = BigEndian(bytes, 16);
  uint32_t height = BigEndian(bytes, 20), byteOrder = BigEndian(bytes, 28);
  uint32_t bitsPerPixel = BigEndian(bytes, 44), bytesPerLine = BigEndian(bytes, 48);
  uint32_t colours = BigEndian(bytes, 76);
  std::size_t start = headerSize + colours * 12;
  if (bitsPerPixel != 32 || bytes.size() < start + std::size_t(bytesPerLine) * height) return false;
  image.width = int(width), image.height = int(height);
  image.pixels.resize(std::size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &bytes[start + y * bytesPerLine + x * 4];
      uint32_t v = byteOrder == 0 ? uint32_t(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
                                  : uint32_t(p[3] | p[2] << 8 | p[1] << 16 | p[0] << 24);
      image.pixels[y * width + x] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 0xFF};
    }
  return true;
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Pixels where the window shows the frame differently, sampled at the middle of every source
// pixel as the 4:3 picture scales it; the border must be black.
int Mismatches(const Image& screenImage, const Geometry& window, const Image& frame) {
  PictureRect picture = PictureIn(window.width, window.height);
  int wrong = 0;
  for (int sy = 0; sy < frame.height; ++sy)
    for (int sx = 0; sx < frame.width; ++sx) {
      int dx = picture.x + int((sx + 0.5) * picture.width / frame.width);
      int dy = picture.y + int((sy + 0.5) * picture.height / frame.height);
      wrong += !(screenImage.At(window.x + dx, window.y + dy) == frame.At(sx, sy));
    }
  wrong += !(screenImage.At(window.x + 1, window.y + 1) == palette[0]);
  return wrong;
}

// Repeats the check every 100 ms until it holds or the generous limit passes; a slow machine
// only makes the test slower, never makes it fail.
template <typename Check>
bool Eventually(Check check, int seconds = 60) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!check()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

struct XSession {
  std::string dir = TemporaryDirectory();
  std::string display;
  int server = -1;

  bool Start() {
    for (int n = 100 + getpid() % 500; n < 1000; ++n) {
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(socket.c_str(), F_OK) == 0) continue;
      display = ":" + std::to_string(n);
      server = StartProcess(
          {"Xvfb", display, "-screen", "0", "1920x1200x24", "-fbdir", dir, "-nolisten", "tcp"}, {},
          dir + "/xvfb.log");
      if (Eventually([&] { return access(socket.c_str(), F_OK) == 0; }, 20)) return true;
      StopProcess(server);
    }
    return false;
  }
  ProcessResult Run(std::vector<std::string> argv) {
    return RunProcess(argv, {"DISPLAY=" + display});
  }
  ~XSession() {
    if (server > 0) StopProcess(server);
  }
};

TEST(WindowSmoke, TakesKeysShowsTheScreenshotsPictureAndClosesWithExitZero) {
  if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  XSession x;
  ASSERT_TRUE(x.Start()) << "no virtual X server could start";

  int program = StartProcess({binary}, {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy"},
                             x.dir + "/window.log");
  ASSERT_GT(program, 0);
  std::string id;
  ASSERT_TRUE(Eventually([&] {
    ProcessResult search = x.Run({"xdotool", "search", "--name", "^TOBUL$"});
    id = search.exitCode == 0 ? search.output.substr(0, search.output.find('\n')) : "";
    return !id.empty();
  })) << "no window appeared";

  Geometry window;
  ProcessResult geometry = x.Run({"xdotool", "getwindowgeometry", "--shell", id});
  std::istringstream lines(geometry.output);
  for (std::string line; std::getline(lines, line);)
    std::sscanf(line.c_str(), "X=%d", &window.x), std::sscanf(line.c_str(), "Y=%d", &window.y),
        std::sscanf(line.c_str(), "WIDTH=%d", &window.width),
        std::sscanf(line.c_str(), "HEIGHT=%d", &window.height);
  ASSERT_GT(window.width, 800) << geometry.output;

  // The title screen first, then the title key and the selection of "ADD".
  Image title = RenderProgram("", 2), panel = RenderProgram("xS<down><down><esc>", 2), shot;
  std::string framebuffer = x.dir + "/Xvfb_screen0";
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

}  // namespace
