// tobul-window: the options shared with the terminal, then the program in a window or on the
// screenshot or animation device.
#include <cstdio>
#include <span>

#include "console/consolestate.h"
#include "console/journal.h"
#include "machine/predict.h"
#include "platform/options.h"
#include "startup/startup.h"
#ifdef TOBUL_WINDOW_GIF
#include "platform/window/animation.h"
#endif
#include "platform/basefont.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"

namespace {

// Starts the device and the program on it, or says why the device cannot start (exit 1). A
// scripted device types the keys itself; the window starts at the moment they lead to.
template <typename StartingDevice>
int Run(StartingDevice& device, const Options& options, std::span<const Key> momentKeys) {
  if (const char* failure = device.Start()) {
    std::fprintf(stderr, "tobul-window: %s\n", failure);
    return 1;
  }
  StartConsole(device, BaseFontFor(device.ScreenType()), options.speed);
  StartAtMoment(options, momentKeys);
  RunRestartable(ProgramEntry);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(Program::window, argc, argv);
  if (int exitCode = AnswerOptions(Program::window, options); exitCode >= 0) return exitCode;
  uint8_t screenType = uint8_t(options.screenType < 0 ? 2 : options.screenType);
  texts = options.language;
  predictMode = options.predict;

#ifndef TOBUL_WINDOW_GIF
  if (options.animate) {
    std::fputs("tobul-window: --animate needs a build with giflib (Debian libgif-dev)\n", stderr);
    return 2;
  }
#endif
  std::span<const Key> keys;
  char reason[1024];
  if (!ScriptKeys(options, keys, reason, sizeof reason)) {
    std::fprintf(stderr, "tobul-window: --keys: %s\n", reason);
    return 2;
  }
  if (options.screenshot || options.animate) {
#ifdef TOBUL_WINDOW_GIF
    if (options.animate) {
      int keyDelayMs = options.keyDelayMs < 0 ? defaultKeyDelayMs : options.keyDelayMs;
      static AnimationDevice device{screenType,         keys.data(),     int(keys.size()),
                                    options.screenshot, options.animate, keyDelayMs,
                                    options.back};
      return Run(device, options, {});
    }
#endif
    static ScreenshotDevice device{screenType, keys.data(), int(keys.size()), options.screenshot,
                                   options.back};
    return Run(device, options, {});
  }

  static WindowDevice device{screenType, options.back};
  return Run(device, options, keys);
}
