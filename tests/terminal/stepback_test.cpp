// The step back's decision, on the scripted device: which screens are the executor's prompts,
// and which Backspace goes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenario.h"
#include "console/consolestate.h"
#include "console/journaldevice.h"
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
TEST(StepBack, OnlyBackspaceAtAPromptGoesBack) {
  Key ctrlH, space = spaceKey;
  ASSERT_TRUE(KeyWithCtrl('h', ctrlH));
  const std::string error = beforeDivisionByZero + " ";
  const int errorKeys = ParseKeys(error, nullptr, 0);
  struct Case {
    const char* what;
    std::string keys;
    Key key;
    bool recording;
    int target;
  } cases[] = {
      {"at a step's prompt", "xU<space>", backspaceKey, true, 2},
      {"at the start prompt", "xU", backspaceKey, true, 1},
      {"another key", "xU<space>", space, true, noRestart},
      {"Ctrl-H, code 8 on another key", "xU<space>", ctrlH, true, noRestart},
      {"recording stopped", "xU<space>", backspaceKey, false, noRestart},
      {"at the menu", "x", backspaceKey, true, noRestart},
      {"at a division's error", error, backspaceKey, true, errorKeys - 1},
      {"at the error, another key", error, space, true, noRestart},
  };
  for (const Case& c : cases) {
    HeadlessDevice device;
    device.Type(c.keys);
    RunProgram(device);
    if (!c.recording) journal.stopped = true;
    EXPECT_EQ(StepBack(c.key, screen), c.target) << c.what;
  }
}

// As the journal device's key check (--back), the step back sees the keys typed as well as the
// keys of a script; without it Backspace is the program's, which ignores it at a prompt.
TEST(StepBack, IsTheKeyCheckForTypedKeysAndScriptKeysAlike) {
  const std::vector<Key> script = {{'x', 0}, {'U', 0}, spaceKey, spaceKey, backspaceKey};
  struct Case {
    const char* what;
    int scriptKeys;  // the first of script replayed, the rest typed
    KeyCheck check;
    int journalLength;  // when the run asks for a key beyond them
  } cases[] = {
      {"typed, with --back", 0, StepBack, 3},
      {"in the script, with --back", 5, StepBack, 3},
      {"typed, without", 0, nullptr, 5},
      {"in the script, without", 5, nullptr, 5},
  };
  for (const Case& c : cases) {
    HeadlessDevice device;
    for (std::size_t i = std::size_t(c.scriptKeys); i < script.size(); ++i) device.Press(script[i]);
    RunProgram(device, 1, [&] {
      ReplayKeys(script.data(), c.scriptKeys);
      SetKeyCheck(c.check);
    });
    EXPECT_EQ(journal.length, c.journalLength) << c.what;
    EXPECT_EQ(ReplayKeysLeft(), 0) << c.what;
  }
}

}  // namespace
