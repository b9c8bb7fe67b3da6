// tobul-window: the options shared with the terminal, then the program in a window or on the
// screenshot device.
#include <cstdio>
#include <string_view>
#include <vector>

#include "frame/startup.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/options.h"
#include "platform/window/basefont.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"

int main(int argc, char** argv) {
  Options options = ParseOptions(Program::window, argc, argv);
  if (int exitCode = AnswerOptions(Program::window, options); exitCode >= 0) return exitCode;
  uint8_t screenType = uint8_t(options.screenType < 0 ? 2 : options.screenType);

  if (options.screenshot) {
    std::string_view script = options.keys ? options.keys : "";
    char reason[1024];
    if (DescribeBadKeys(script, reason, sizeof reason)) {
      std::fprintf(stderr, "tobul-window: --keys: %s\n", reason);
      return 2;
    }
    int count = ParseKeys(script, nullptr, 0);
    static std::vector<Key> keys(std::size_t(count) + 1);
    ParseKeys(script, keys.data(), count);
    static ScreenshotDevice device{screenType, keys.data(), count, options.screenshot};
    StartConsole(device, BaseFontFor(screenType));
    ProgramEntry();
  }

  static WindowDevice device{screenType};
  StartConsole(device, BaseFontFor(screenType));
  ProgramEntry();
}
