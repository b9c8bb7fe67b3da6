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
  if (next >= keyCount) Finish(0);
  return keys[next++];
}

void ScreenshotDevice::End(int exitCode) { Finish(exitCode); }

void ScreenshotDevice::Finish(int exitCode) {
  static Rgba pixels[maxFrameWidth * maxFrameHeight];
  RenderFrame(*shown, true, pixels);
  const char* error = "";
  if (!WritePng(path, pixels, FrameWidth(screenType), FrameHeight(screenType), &error)) {
    std::fprintf(stderr, "tobul-window: cannot write %s: %s\n", path, error);
    std::exit(1);
  }
  std::exit(exitCode);
}
