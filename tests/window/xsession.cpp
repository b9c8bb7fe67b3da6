// A virtual X server for the window's smoke test and benchmarks.
#include "xsession.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/window/layout.h"

namespace {

// Runs a virtual X server and measures how far a window on it differs from an expected frame.
// Start launches Xvfb and must succeed before the other session methods are of use; Run passes the
// chosen display to each command, and FindWindow and GeometryOf read the answers of xdotool
// through it. ReadFramebuffer decodes the server's screen file into an Image, and Mismatches
// compares that with a frame at the geometry found. This helper needs four bytes from the given
// offset on.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
         uint32_t(bytes[at + 3]);
}

}  // namespace

bool ReadFramebuffer(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // The fixed part of an XWD header is 25 fields of four bytes; with fewer than 100 bytes the
  // reads below would leave the vector.
  if (bytes.size() < 100) return false;
  uint32_t headerSize = BigEndian(bytes, 0), width = BigEndian(bytes, 16);
  uint32_t height = BigEndian(bytes, 20), byteOrder = BigEndian(bytes, 28);
  uint32_t bitsPerPixel = BigEndian(bytes, 44), bytesPerLine = BigEndian(bytes, 48);
  uint32_t colours = BigEndian(bytes, 76);
  // The pixels follow the header and a colour map of 12 bytes an entry: a header of 160 bytes and
  // 256 colours put them at 160 + 3072 = 3232.
  std::size_t start = headerSize + colours * 12;
  if (bitsPerPixel != 32 || bytes.size() < start + std::size_t(bytesPerLine) * height) return false;
  image.width = int(width), image.height = int(height);
  image.pixels.resize(std::size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // Rows are bytesPerLine apart, which may be more than width * 4.
      const uint8_t* p = &bytes[start + y * bytesPerLine + x * 4];
      // Byte order 0 means the least significant byte comes first: bytes 10 20 30 00 (hex) give
      // 0x00302010, so red 30, green 20, blue 10. The top byte carries no colour, and alpha is set
      // to opaque.
      uint32_t v = byteOrder == 0 ? uint32_t(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
                                  : uint32_t(p[3] | p[2] << 8 | p[1] << 16 | p[0] << 24);
      image.pixels[y * width + x] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 0xFF};
    }
  return true;
}

int Mismatches(const Image& screenImage, const Geometry& window, const Image& frame) {
  // Returning the full pixel count here also keeps the At calls below within the screen's pixels.
  if (window.x < 0 || window.y < 0 || window.x + window.width > screenImage.width ||
      window.y + window.height > screenImage.height)
    return frame.width * frame.height;  // the window is not wholly on the screen
  PictureRect picture = PictureIn(window.width, window.height);
  int wrong = 0;
  for (int sy = 0; sy < frame.height; ++sy)
    for (int sx = 0; sx < frame.width; ++sx) {
      // The half picks the middle of a source pixel: with 640 columns shown 1600 wide, column 0 is
      // sampled at 1.25, cut to 1, and column 1 at 3.75, cut to 3.
      int dx = picture.x + int((sx + 0.5) * picture.width / frame.width);
      int dy = picture.y + int((sy + 0.5) * picture.height / frame.height);
      wrong += !(screenImage.At(window.x + dx, window.y + dy) == frame.At(sx, sy));
    }
  wrong += !(screenImage.At(window.x + 1, window.y + 1) == palette[0]);
  return wrong;
}

bool XSession::Start() {
  // Starting from the process id spreads tests that run at the same time: process 1234 begins at
  // display 334.
  for (int n = 100 + getpid() % 500; n < 1000; ++n) {
    // A named number: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
    std::string number = std::to_string(n);
    std::string socket = "/tmp/.X11-unix/X" + number;
    if (access(socket.c_str(), F_OK) == 0) continue;
    display = ":" + number;
    server = StartProcess(
        {"Xvfb", display, "-screen", "0", "1920x1200x24", "-fbdir", dir, "-nolisten", "tcp"}, {},
        dir + "/xvfb.log");
    // The socket's appearance shows that the server is up; after 20 seconds without it the next
    // number is tried.
    if (Eventually([&] { return access(socket.c_str(), F_OK) == 0; }, 20)) return true;
    StopProcess(server);
    // StopProcess has already collected this process, so the destructor must not act on its id.
    server = -1;
  }
  return false;
}

ProcessResult XSession::Run(const std::vector<std::string>& argv) const {
  return RunProcess(argv, {"DISPLAY=" + display});
}

std::string XSession::FindWindow(const std::string& title) const {
  std::string id;
  Eventually([&] {
    // xdotool takes the name as a regular expression; the anchors keep longer titles from
    // matching. If several windows match, the first line's id is used.
    ProcessResult search = Run({"xdotool", "search", "--name", "^" + title + "$"});
    id = search.exitCode == 0 ? search.output.substr(0, search.output.find('\n')) : "";
    return !id.empty();
  });
  return id;
}

Geometry XSession::GeometryOf(const std::string& windowId) const {
  Geometry window;
  std::istringstream lines(Run({"xdotool", "getwindowgeometry", "--shell", windowId}).output);
  for (std::string line; std::getline(lines, line);) {
    // Each pattern fits one line of the output and leaves its field alone on the others, so a
    // failed query gives all zeros.
    std::sscanf(line.c_str(), "X=%d", &window.x);
    std::sscanf(line.c_str(), "Y=%d", &window.y);
    std::sscanf(line.c_str(), "WIDTH=%d", &window.width);
    std::sscanf(line.c_str(), "HEIGHT=%d", &window.height);
  }
  return window;
}

XSession::~XSession() {
  // The check matters because -1 as a process id would address many processes at once.
  if (server > 0) StopProcess(server);
}
