// The device of `--animate`: the screenshot device's run, recorded as a looping animated GIF.
#pragma once

#include "platform/render.h"
#include "platform/window/gif.h"
#include "platform/window/screenshot.h"

inline constexpr int defaultKeyDelayMs = 1500;  // the time to read a screen before the next key
inline constexpr int lastFrameMs = 3000;        // the picture the run ends on stays this long

// Each time the program waits on a screen that differs from the last frame, that screen
// becomes the next frame, drawn as the screenshot draws it (the cursor on). A frame stays for
// the time the program then waits: a pause for its length, and before each key the reading
// time the keys are typed with (the journal device's typed pace, as a pause). The time is
// virtual: nothing sleeps. Large (two frames of pixels and the GIF's pictures): keep it in
// static storage.
class AnimationDevice : public ScreenshotDevice {
 public:
  // The GIF goes to gifPath at the screen type's frame size; pngPath is --screenshot's file, or
  // null. Start opens both.
  AnimationDevice(uint8_t screenType, const char* pngPath, const char* gifPath)
      : ScreenshotDevice(screenType, pngPath), gifPath(gifPath) {}

  void Present(Screen& screen) override;
  void Pause(int ms) override;

 protected:
  // The GIF, then the PNG.
  bool OpenFiles() override;
  // The last frame held lastFrameMs, the GIF put in place, then the PNG.
  bool WriteFiles() override;
  void AbandonFiles() override;

 private:
  // The frame on show stays ms longer; a failed write ends the run with 1.
  void Hold(int ms);

  const char* gifPath;
  Frame frame{};
  GifAnimation gif;
};
