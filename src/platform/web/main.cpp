// tobul-web: the options the page passes from its address, then the program in the page, at
// the moment the address's keys lead to.
#include <span>

#include "console/journaldevice.h"
#include "console/keys.h"
#include "machine/predict.h"
#include "platform/basefont.h"
#include "platform/options.h"
#include "platform/web/web.h"
#include "startup/startup.h"
#include "texts/texts.h"

namespace {

bool IsMomentOption(const char* name) {
  const OptionEntry* option = FindOption(name);
  return option && option->pageUse == PageUse::moment;
}

// The arguments without the moment's options and their values.
void DropMoment(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-' && argv[i][1] == '-' && IsMomentOption(argv[i] + 2))
      ++i;  // the page gives each with its value
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // The page passes the options its address gives (optionTable's for the page): settings and,
  // for a link, the moment's --keys and --time. A refusal of the moment's own (its time, or
  // either given twice) is noted in the page, and the run starts at the title as if the address
  // had not had them.
  Options options = ParseOptions(Program::page, argc, argv);
  Refusal badMoment;
  if (options.action == Options::usageError && IsMomentOption(options.refusal.option)) {
    badMoment = options.refusal;
    DropMoment(argc, argv);
    options = ParseOptions(Program::page, argc, argv);
  }
  if (options.action == Options::usageError) return RefuseOptions(options), 2;
  if (int exitCode = AnswerOptions(Program::page, options); exitCode >= 0) return exitCode;
  uint8_t screenType = uint8_t(options.screenType < 0 ? 2 : options.screenType);
  texts = options.language;
  predictMode = options.predict;

  static WebDevice device{screenType};
  static JournalDevice journaled{device};
  // The numbers are the address's settings, which start the run whatever becomes of its moment.
  SetStartNumbers(NumbersOf(options));
  std::span<const Key> keys;
  char reason[1024];
  if (badMoment.kind != Refusal::none) {
    NoteMoment(badMoment.kind == Refusal::givenTwice ? MomentNote::givenTwice : MomentNote::badTime,
               badMoment.option, badMoment.otherValue ? badMoment.otherValue : badMoment.value,
               badMoment.otherValue ? badMoment.value : nullptr);
  } else if (!ScriptKeys(options, keys, reason, sizeof reason)) {
    NoteBadKeys(options.keys);
  } else if (keys.size() > std::size_t(journalCapacity)) {
    // The journal would stop recording within them: no link, step back or language switch
    // could give this moment again.
    NoteTooManyKeys(journalCapacity);
  } else {
    // Without a time the keys seed as the screenshots do, so that a link shows their picture.
    StartAtMoment(options, keys);
  }
  // The page restarts the program as a fresh instance, never through the journal device's
  // restart: its Tilbage, its language switch and Start igen are the page's, which cannot call
  // into the program, and each opens a moment as a link does (the language is chosen here,
  // before the start), with every record the system keeps as a fresh process has it. A restart
  // in place would also need exceptions caught in WebAssembly, which the build leaves out.
  journaled.Run(ProgramEntry, BaseFontFor(screenType), options.speed);
}
