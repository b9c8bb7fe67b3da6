// The real tobul with --predict: the questions, answers and verdicts as the scripted device shows
// them, typed live, and with --back a step back to the question as it was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/predict.h"
#include "platform/headless/headless.h"
#include "pty_terminal.h"
#include "session.h"

namespace {

// The screen the scripted device shows in the predict mode after the keys, seeded as --keys is.
std::string PredictScreen(const std::string& keys) {
  predictMode = true;
  HeadlessDevice device;
  device.Type(keys);
  RunProgram(device);
  predictMode = false;
  return ScreenText();
}

// Waits until the terminal shows the screen, and says what it showed instead.
bool ShowsScreen(PtyTerminal& terminal, const std::string& screen) {
  const bool shown = terminal.WaitFor([&] { return terminal.Text() == screen; });
  EXPECT_TRUE(shown) << "the terminal shows\n" << terminal.Text() << "instead of\n" << screen;
  return shown;
}

// Started at a moment and then typed live at a prompt (as the terminal sends them: a space,
// digits, DEL for Backspace; a key typed during a step would be thrown away), the terminal shows
// what the scripted device shows for all of the keys, or for the keys a step back leads to.
TEST(TerminalPredict, QuestionsAnswersAndTheStepBackAsTheScriptedDeviceShowsThem) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* keys;   // given to --keys
    const char* live;   // then typed
    const char* shows;  // the keys whose screen the terminal shows then
  } cases[] = {
      {"the first question", {}, "xU", "", "xU"},
      {"answered live", {}, "xU", "2", "xU2"},
      {"skipped live", {}, "xU2", " ", "xU2<space>"},
      {"a wrong answer's verdict", {}, "xU2", "1", "xU21"},
      {"a step back to the question", {"--back"}, "xU21", "\x7f", "xU2"},
      {"back and answered again",
       {"--back"},
       "xU21",
       "\x7f"
       "3",
       "xU23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyOptions options;
    options.arguments = {"--predict", "--keys", c.keys};
    options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
    PtyTerminal terminal(options);
    if (!ShowsScreen(terminal, PredictScreen(c.keys))) continue;
    terminal.Type(c.live);
    ShowsScreen(terminal, PredictScreen(c.shows));
  }
}

}  // namespace
