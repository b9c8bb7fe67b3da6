// The animation device: every wait's screen and time into the GIF writer.
#include "platform/window/animation.h"

#include <cstdlib>

AnimationDevice::AnimationDevice(uint8_t screenType, const Key* keys, int keyCount,
                                 const char* pngPath, const char* gifPath, int keyDelayMs)
    : ScreenshotDevice(screenType, keys, keyCount, pngPath),
      gifPath(gifPath),
      keyDelayMs(keyDelayMs) {
  if (GifBegin(gif, gifPath, FrameWidth(screenType), FrameHeight(screenType))) return;
  ReportUnwritable(gifPath, GifReason(gif));
  std::exit(1);
}

void AnimationDevice::Present(Screen& screen) {
  // The writer compares the whole picture with the frame before, so an unchanged screen, or
  // one that changed and changed back, adds nothing.
  if (UpdateFrame(frame, screen, true)) GifShow(gif, frame.pixels);
  ScreenshotDevice::Present(screen);
}

Key AnimationDevice::ReadKey() {
  if (KeysLeft()) Hold(keyDelayMs);
  return ScreenshotDevice::ReadKey();
}

void AnimationDevice::Pause(int ms) { Hold(ms); }

void AnimationDevice::Hold(int ms) {
  if (GifHold(gif, ms)) return;
  ReportUnwritable(gifPath, GifReason(gif));
  std::exit(1);
}

bool AnimationDevice::WriteFiles() {
  if (!GifFinish(gif, lastFrameMs)) {
    ReportUnwritable(gifPath, GifReason(gif));
    return false;
  }
  return ScreenshotDevice::WriteFiles();
}
