// tobul-web: the options the page passes from its address, then the program in the page, at
// the moment the address's keys lead to.
#include <cstring>
#include <string_view>

#include "console/consolestate.h"
#include "console/journal.h"
#include "console/keys.h"
#include "platform/basefont.h"
#include "platform/options.h"
#include "platform/web/web.h"
#include "startup/startup.h"

namespace {

// The keys of a link to replay; a link longer than the journal holds is replayed as far as it
// holds.
Key linkKeys[journalCapacity];

// The address's keys and time, --keys KEYS and --time HHMMSSCC, which the shared options do
// not take for the page's program: taken out of the arguments, the rest left for them. A
// second --keys or --time with another value is refused as the options refuse one.
struct Moment {
  const char* keys = nullptr;
  const char* time = nullptr;
  const char* twice = nullptr;  // the option given twice, its values in keys or time and other
  const char* other = nullptr;
};

Moment TakeMoment(int& argc, char** argv) {
  Moment moment;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char** slot = !std::strcmp(argv[i], "--keys")   ? &moment.keys
                        : !std::strcmp(argv[i], "--time") ? &moment.time
                                                          : nullptr;
    if (!slot || i + 1 >= argc) {
      argv[kept++] = argv[i];
      continue;
    }
    const char* value = argv[++i];
    if (*slot && std::strcmp(*slot, value) && !moment.twice)
      moment.twice = slot == &moment.keys ? "keys" : "time", moment.other = value;
    if (!*slot) *slot = value;
  }
  argc = kept;
  argv[argc] = nullptr;
  return moment;
}

}  // namespace

int main(int argc, char** argv) {
  Moment moment = TakeMoment(argc, argv);
  // The page passes --screen-type and --speed, which the terminal takes as well.
  Options options = ParseOptions(Program::terminal, argc, argv);
  if (options.action == Options::usageError) return RefuseOptions(options), 2;
  if (int exitCode = AnswerOptions(Program::terminal, options); exitCode >= 0) return exitCode;
  uint8_t screenType = uint8_t(options.screenType < 0 ? 2 : options.screenType);

  static WebDevice device{screenType};
  StartConsole(device, BaseFontFor(screenType), options.speed);

  // A bad moment is noted in the page, and the program starts at the title, seeded as ever.
  int count = 0;
  std::size_t errorAt = 0;
  TimeOfDay time = scriptedTimeOfDay;
  if (moment.twice) {
    NoteMoment(MomentNote::givenTwice, moment.twice,
               std::strcmp(moment.twice, "keys") ? moment.time : moment.keys, moment.other);
  } else if (moment.keys &&
             (count = ParseKeys(moment.keys, linkKeys, journalCapacity, &errorAt)) < 0) {
    NoteMoment(MomentNote::badKeys, "keys", moment.keys, nullptr, int(errorAt));
  } else if (moment.time && !ParseTimeOfDay(moment.time, time)) {
    NoteMoment(MomentNote::badTime, "time", moment.time);
  } else if (moment.keys || moment.time) {
    // Without a time the keys seed as the screenshots do, so that a link shows their picture.
    ReplayKeys(linkKeys, count < journalCapacity ? count : journalCapacity);
    SetSeedTime(time);
  }
  ProgramEntry();
}
