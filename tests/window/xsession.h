// A virtual X server for the window's smoke test and benchmarks: its screen, windows and keys.
#pragma once

#include <string>

#include "support.h"

// Reads the virtual server's screen, which it keeps as an XWD file (24-bit ZPixmap).
bool ReadFramebuffer(const std::string& path, Image& image);

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Pixels where the window shows the frame differently, sampled at the middle of every source
// pixel as the 4:3 picture scales it; the border must be black.
int Mismatches(const Image& screenImage, const Geometry& window, const Image& frame);

// Xvfb on a free display number, 1920 x 1200, its screen in dir/Xvfb_screen0.
struct XSession {
  std::string dir = TemporaryDirectory();
  std::string display;
  int server = -1;

  bool Start();
  std::string Framebuffer() const { return dir + "/Xvfb_screen0"; }
  ProcessResult Run(const std::vector<std::string>& argv) const;
  // The id of the window with the title, waiting for it to appear; "" if none did.
  std::string FindWindow(const std::string& title) const;
  Geometry GeometryOf(const std::string& windowId) const;
  ~XSession();
};
