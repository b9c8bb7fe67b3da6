// tobul-window: the options shared with the terminal, then the program in a window or on the
// screenshot or animation device, each inside the journal device.
#include <cstdio>
#include <span>

#include "console/journaldevice.h"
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

// Starts the device and the program on it, or says why the device cannot start (exit 1): the
// program starts at the moment the keys lead to, or for an animation is shown them typed.
template <typename StartingDevice>
int Run(StartingDevice& device, const Options& options, std::span<const Key> keys,
        Pace pace = Pace::moment, int readingMs = 0) {
  if (const char* failure = device.Start()) {
    std::fprintf(stderr, "tobul-window: %s\n", failure);
    return 1;
  }
  static JournalDevice journaled{device};
  StartAtMoment(options, keys, pace, readingMs);
  journaled.Run(ProgramEntry, BaseFontFor(device.ScreenType()), options.speed);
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
#ifdef TOBUL_WINDOW_GIF
  if (options.animate) {
    static AnimationDevice device{screenType, options.screenshot, options.animate};
    return Run(device, options, keys, Pace::typed,
               options.keyDelayMs < 0 ? defaultKeyDelayMs : options.keyDelayMs);
  }
#endif
  if (options.screenshot) {
    static ScreenshotDevice device{screenType, options.screenshot};
    return Run(device, options, keys);
  }
  static WindowDevice device{screenType};
  return Run(device, options, keys);
}
