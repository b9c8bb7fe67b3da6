// The step back's decision, on the scripted device: which screens are the executor's prompts,
// and which Backspace goes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenario.h"
#include "console/consolestate.h"
#include "console/journal.h"
#include "console/keys.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "platform/headless/headless.h"
#include "platform/stepback.h"
#include "texts/texts.h"

namespace {

constexpr Key backspaceKey{cp::backspace, scan::backspace};

std::string Repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

struct LanguageKeys {
  const Texts* texts;
  const char* execute;  // the menu's hot key that runs the instruction
  const char* quit;     // and the one that opens the quit dialog
};

// Every entry run to its end in both languages, with a space too many at the final prompt and
// the quit dialog after it: the screen is an executor's prompt exactly when the program waits
// for the keys from the start prompt's space to the final ESC.
TEST(StepBack, TheExecutorsPromptsAreKnownFromTheScreenInEveryEntryAndLanguage) {
  const Texts* before = texts;
  for (LanguageKeys language :
       {LanguageKeys{&danish, "U", "A"}, LanguageKeys{&english, "E", "Q"}}) {
    texts = language.texts;
    for (int downs = 0; downs < 15; ++downs) {
      const std::string choose = "xS" + Repeated("<down>", downs);
      HeadlessDevice chooser;
      chooser.Type(choose);
      RunProgram(chooser);
      const int entry = machine.currentOpcode;
      const int steps = microprograms[entry].stepCount;

      HeadlessDevice device;
      device.Type(choose + "<esc>" + language.execute + Repeated("<space>", steps + 1) + "<esc>" +
                  language.quit);
      std::vector<bool> atPrompt;  // for each key the program waits for, and once at the end
      device.beforeKey = [&] { atPrompt.push_back(AtExecutorPrompt(screen)); };
      RunProgram(device);

      std::vector<bool> expected(std::size_t(4 + downs), false);  // to the menu's execute key
      expected.insert(expected.end(), std::size_t(steps + 2), true);
      expected.insert(expected.end(), {false, false});  // the menu, the quit dialog
      EXPECT_EQ(atPrompt, expected) << language.execute << " entry " << entry;
    }
  }
  texts = before;
}

// At the first step's prompt the step back goes to the start prompt (the key read there is the
// third), at a division's error to the prompt its step began at (the key read there is the
// last but the error's); every other case gives the key to the program.
TEST(StepBack, OnlyBackspaceAtAPromptWithBackOnGoesBack) {
  Key ctrlH, space = spaceKey;
  ASSERT_TRUE(KeyWithCtrl('h', ctrlH));
  const std::string error = beforeDivisionByZero + " ";
  const int errorKeys = ParseKeys(error, nullptr, 0);
  struct Case {
    const char* what;
    std::string keys;
    bool stepBack;
    Key key;
    bool recording;
    int target;  // -1: none
  } cases[] = {
      {"at a step's prompt", "xU<space>", true, backspaceKey, true, 2},
      {"at the start prompt", "xU", true, backspaceKey, true, 1},
      {"without --back", "xU<space>", false, backspaceKey, true, -1},
      {"another key", "xU<space>", true, space, true, -1},
      {"Ctrl-H, code 8 on another key", "xU<space>", true, ctrlH, true, -1},
      {"recording stopped", "xU<space>", true, backspaceKey, false, -1},
      {"at the menu", "x", true, backspaceKey, true, -1},
      {"at a division's error", error, true, backspaceKey, true, errorKeys - 1},
      {"at the error without --back", error, false, backspaceKey, true, -1},
      {"at the error, another key", error, true, space, true, -1},
  };
  for (const Case& c : cases) {
    HeadlessDevice device;
    device.Type(c.keys);
    RunProgram(device);
    if (!c.recording) StopRecording();
    int target = -1;
    try {
      StepBackOnBackspace(c.stepBack, c.key, &screen);
    } catch (const ProgramRestart& restart) {
      target = restart.keys;
    }
    EXPECT_EQ(target, c.target) << c.what;
  }
}

}  // namespace
