// The animation device: every wait's screen and time into the GIF writer.
#include "platform/window/animation.h"

bool AnimationDevice::OpenFiles() {
  if (!GifBegin(gif, gifPath, FrameWidth(screenType), FrameHeight(screenType))) {
    CannotWrite(gifPath, GifReason(gif));
    return false;
  }
  if (!ScreenshotDevice::OpenFiles()) {
    GifAbandon(gif);
    return false;
  }
  WarnOfAnotherType(gifPath, "GIF");
  return true;
}

void AnimationDevice::Present(Screen& screen) {
  // The writer compares the whole picture with the frame before, so an unchanged screen, or
  // one that changed and changed back, adds nothing.
  if (UpdateFrame(frame, screen, true)) GifShow(gif, frame.pixels);
  ScreenshotDevice::Present(screen);
}

void AnimationDevice::Pause(int ms) { Hold(ms); }

void AnimationDevice::Hold(int ms) {
  if (!GifHold(gif, ms)) FailWriting(gifPath, GifReason(gif));
}

bool AnimationDevice::WriteFiles() {
  if (!GifFinish(gif, lastFrameMs)) {
    ReportUnwritable(gifPath, GifReason(gif));
    ScreenshotDevice::AbandonFiles();
    return false;
  }
  return ScreenshotDevice::WriteFiles();
}

void AnimationDevice::AbandonFiles() {
  GifAbandon(gif);
  ScreenshotDevice::AbandonFiles();
}
