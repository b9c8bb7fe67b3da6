// tobul-window: the options shared with the terminal, then the program in a window or on the
// screenshot or animation device.
#include <cstdio>
#include <string_view>
#include <vector>

#include "console/consolestate.h"
#include "console/keys.h"
#include "platform/options.h"
#include "startup/startup.h"
#ifdef TOBUL_WINDOW_GIF
#include "platform/window/animation.h"
#endif
#include "platform/basefont.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"

namespace {

// Starts the device and the program on it, or says why the device cannot start (exit 1).
template <typename StartingDevice>
int Run(StartingDevice& device, const Options& options) {
  if (const char* failure = device.Start()) {
    std::fprintf(stderr, "tobul-window: %s\n", failure);
    return 1;
  }
  StartConsole(device, BaseFontFor(device.ScreenType()), options.speed);
  ProgramEntry();
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(Program::window, argc, argv);
  if (int exitCode = AnswerOptions(Program::window, options); exitCode >= 0) return exitCode;
  uint8_t screenType = uint8_t(options.screenType < 0 ? 2 : options.screenType);
  texts = options.language;

#ifndef TOBUL_WINDOW_GIF
  if (options.animate) {
    std::fputs("tobul-window: --animate needs a build with giflib (Debian libgif-dev)\n", stderr);
    return 2;
  }
#endif
  if (options.screenshot || options.animate) {
    std::string_view script = options.keys ? options.keys : "";
    char reason[1024];
    if (DescribeBadKeys(script, reason, sizeof reason)) {
      std::fprintf(stderr, "tobul-window: --keys: %s\n", reason);
      return 2;
    }
    int count = ParseKeys(script, nullptr, 0);
    static std::vector<Key> keys(std::size_t(count) + 1);
    ParseKeys(script, keys.data(), count);
#ifdef TOBUL_WINDOW_GIF
    if (options.animate) {
      int keyDelayMs = options.keyDelayMs < 0 ? defaultKeyDelayMs : options.keyDelayMs;
      static AnimationDevice device{screenType,         keys.data(),     count,
                                    options.screenshot, options.animate, keyDelayMs};
      return Run(device, options);
    }
#endif
    static ScreenshotDevice device{screenType, keys.data(), count, options.screenshot};
    return Run(device, options);
  }

  static WindowDevice device{screenType};
  return Run(device, options);
}
