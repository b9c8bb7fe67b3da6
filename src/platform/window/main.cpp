// tobul-window: the platform options, then the program on the window or the screenshot device.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "frame/startup.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/window/basefont.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"

namespace {

constexpr char usage[] =
    "usage: tobul-window [--screen-type N] [--screenshot FILE.png [--keys KEYS]]\n";

constexpr char help[] =
    "TOBUL, the micro-step simulator, in a window drawn pixel for pixel.\n"
    "\n"
    "  --screen-type N       0 colour, small cells; 1 monochrome, small cells;\n"
    "                        2 colour, large cells (the default); 3 monochrome, large cells\n"
    "  --screenshot FILE     run without a window on the --keys given, then write the screen\n"
    "                        as a PNG at native size (640 x 250 or 800 x 350) and exit 0\n"
    "  --keys KEYS           the keys for --screenshot, e.g. 'x<space>S<down><down><esc>';\n"
    "                        names: <enter> <esc> <space> <up> <down> <left> <right> <home>\n"
    "                        <end> <pgup> <pgdn> <ins> <del> <f1>..<f10> <ctrl-c> <lt>\n"
    "  --help, --version\n"
    "\n"
    "In the window: F11 or Alt+Enter toggles full screen.\n";

[[noreturn]] void BadUsage(const char* why, const char* what) {
  std::fprintf(stderr, "tobul-window: %s%s\n%s", why, what, usage);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int screenType = 2;
  const char* screenshotPath = nullptr;
  const char* keyScript = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    if (option == "--help") {
      std::fputs(usage, stdout);
      std::fputs(help, stdout);
      return 0;
    }
    if (option == "--version") {
      std::printf("tobul-window %s\n", TOBUL_VERSION);
      return 0;
    }
    bool takesValue = option == "--screen-type" || option == "--screenshot" || option == "--keys";
    if (!takesValue) BadUsage("unknown option ", argv[i]);
    if (i + 1 >= argc) BadUsage("missing value after ", argv[i]);
    const char* value = argv[++i];
    if (option == "--screen-type") {
      if (std::strlen(value) != 1 || value[0] < '0' || value[0] > '3')
        BadUsage("screen type must be 0, 1, 2 or 3, not ", value);
      screenType = value[0] - '0';
    } else if (option == "--screenshot") {
      screenshotPath = value;
    } else {
      keyScript = value;
    }
  }
  if (keyScript && !screenshotPath) BadUsage("--keys needs --screenshot", "");

  if (screenshotPath) {
    std::string_view script = keyScript ? keyScript : "";
    std::size_t errorAt = 0;
    int count = ParseKeys(script, nullptr, 0, &errorAt);
    if (count < 0) {
      std::fprintf(stderr, "tobul-window: bad key at position %zu of --keys: %s\n", errorAt + 1,
                   keyScript);
      return 2;
    }
    static std::vector<Key> keys(std::size_t(count) + 1);
    ParseKeys(script, keys.data(), count);
    static ScreenshotDevice device{uint8_t(screenType), keys.data(), count, screenshotPath};
    StartConsole(device, BaseFontFor(uint8_t(screenType)));
    ProgramEntry();
  }

  static WindowDevice device{uint8_t(screenType)};
  StartConsole(device, BaseFontFor(uint8_t(screenType)));
  ProgramEntry();
}
