// The screenshot device: runs through its keys, then renders the screen into a PNG file.
#include "platform/window/screenshot.h"

#include <cstdio>
#include <cstdlib>

#include "platform/render.h"
#include "platform/window/png.h"

void ScreenshotDevice::Present(Screen& screen) {
  shown = &screen;
  TakeDirtyRows(screen);
}

Key ScreenshotDevice::ReadKey() {
  if (!KeysLeft()) End(0);
  return keys[next++];
}

void ScreenshotDevice::End(int exitCode) { std::exit(WriteFiles() ? exitCode : 1); }

bool ScreenshotDevice::WriteFiles() {
  if (!path) return true;
  static Rgba pixels[maxFrameWidth * maxFrameHeight];
  RenderFrame(*shown, true, pixels);
  const char* error = "";
  if (WritePng(path, pixels, FrameWidth(screenType), FrameHeight(screenType), &error)) return true;
  ReportUnwritable(path, error);
  return false;
}

void ReportUnwritable(const char* path, const char* reason) {
  std::fprintf(stderr, "tobul-window: cannot write %s: %s\n", path, reason);
}
