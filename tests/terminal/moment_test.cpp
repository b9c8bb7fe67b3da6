// The real tobul started at a moment: --keys replayed before anything is drawn, --time for the
// random values, Backspace with --back going back a step, and the keys left over at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/journal.h"
#include "platform/headless/headless.h"
#include "pty_terminal.h"
#include "session.h"
#include "texts/texts.h"

namespace {

// The screen the scripted device shows after the keys, as the terminal shows it; seeded from
// the time given, else from the scripted runs' fixed time, as --keys without --time.
std::string HeadlessScreen(const std::string& keys, const char* time = nullptr,
                           const Texts* language = &danish) {
  const Texts* before = texts;
  texts = language;
  HeadlessDevice device;
  if (time) {
    EXPECT_TRUE(ParseTimeOfDay(time, device.timeOfDay)) << time;
  }
  device.Type(keys);
  RunProgram(device);
  texts = before;
  return ScreenText();
}

// The bytes a terminal sends for the few keys these tests type live.
std::string Typed(std::string_view keys) {
  std::string bytes;
  while (!keys.empty()) {
    std::string_view named[][2] = {{"<space>", " "}, {"<backspace>", "\x7f"}, {"<down>", "\x1b[B"}};
    bool found = false;
    for (auto [name, sent] : named)
      if (keys.starts_with(name)) {
        bytes += sent, keys.remove_prefix(name.size()), found = true;
        break;
      }
    if (!found) bytes += keys.front(), keys.remove_prefix(1);
  }
  return bytes;
}

PtyOptions WithArguments(std::vector<std::string> arguments) {
  PtyOptions options;
  options.arguments = std::move(arguments);
  return options;
}

// Waits until the terminal shows exactly the screen.
testing::AssertionResult Shows(PtyTerminal& terminal, const std::string& screen) {
  if (terminal.WaitFor([&] { return terminal.Text() == screen; }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the terminal shows\n"
                                     << terminal.Text() << "instead of\n"
                                     << screen;
}

// Nothing is drawn while the keys are replayed: the first screen is the one they lead to, with
// no title, no start prompt and no first step's explanation before it. The next key is live.
TEST(TerminalMoment, KeysShowTheirMomentFirstAndTheNextKeyIsLive) {
  const std::string second = HeadlessScreen("xU<space><space>");
  const std::string third = HeadlessScreen("xU<space><space><space>");
  PtyTerminal terminal(WithArguments({"--keys", "xU<space><space>"}));
  std::vector<std::string> seenEarlier;
  terminal.onOutput = [&](std::string_view) {
    for (const char* earlier : {titlePrompt, "start instruktion", "indstillet til at læse ordre"})
      if (terminal.Contains(earlier)) seenEarlier.push_back(earlier);
  };
  ASSERT_TRUE(Shows(terminal, second));
  EXPECT_TRUE(seenEarlier.empty()) << "drawn before the moment: " << seenEarlier.front();
  terminal.onOutput = nullptr;
  terminal.Type(" ");
  EXPECT_TRUE(Shows(terminal, third));
}

// The run seeds from --time, with keys and without: the conditional jump's A on the selection
// is the one that time draws.
TEST(TerminalMoment, TimeSeedsTheRandomValues) {
  std::string selection = "xS";
  for (int i = 0; i < 10; ++i) selection += "<down>";  // HNUL med A<>0 draws A
  ASSERT_NE(HeadlessScreen(selection, "08150000"), HeadlessScreen(selection, "13453399"))
      << "the fixture needs two times that draw different values";
  struct Case {
    const char* time;
    bool asKeys;  // through --keys, else typed live
  } cases[] = {{"08150000", true}, {"13453399", true}, {"13453399", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time) + (c.asKeys ? " with --keys" : " typed live"));
    std::vector<std::string> arguments = {"--time", c.time};
    if (c.asKeys) arguments.insert(arguments.end(), {"--keys", selection});
    PtyTerminal terminal(WithArguments(arguments));
    if (!c.asKeys) {
      ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
      terminal.Type(Typed(selection));
    }
    EXPECT_TRUE(Shows(terminal, HeadlessScreen(selection, c.time)));
  }
}

// A key script with "_" for the space bar and "#" for Backspace, so that a table reads.
std::string Script(std::string_view shorthand) {
  std::string keys;
  for (char c : shorthand)
    keys += c == '_' ? "<space>" : c == '#' ? "<backspace>" : std::string(1, c);
  return keys;
}

// With --back, Backspace at the executor's prompts goes back a step, again and again, and the
// space bar carries the step out again; anywhere else, and without --back, Backspace does what
// it does in the program (compared with the scripted device given it too).
TEST(TerminalMoment, BackspaceStepsBackAtTheExecutorsPromptsOnlyWithBack) {
  struct Case {
    const char* what;
    bool back, english;
    const char* keys;   // given to --keys
    const char* live;   // then typed all at once
    const char* shows;  // the keys whose screen the terminal shows then
  } cases[] = {
      {"a step back", true, false, "xU___", "#", "xU__"},
      {"two steps back", true, false, "xU___", "##", "xU_"},
      {"two back and the step again", true, false, "xU___", "##_", "xU__"},
      {"from the final prompt", true, false, "xU_______", "#", "xU______"},
      {"from the start prompt to the menu", true, false, "xU", "#", "x"},
      {"in English", true, true, "xE__", "#", "xE_"},
      {"at the title", true, false, "", "#S", "#S"},
      {"at the menu", true, false, "x", "#S", "x#S"},
      {"in the selection", true, false, "xS", "#<down>", "xS#<down>"},
      {"in the quit dialog", true, false, "xA", "#", "xA#"},
      {"without --back", false, false, "xU__", "#_", "xU__#_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Texts* language = c.english ? &english : &danish;
    const std::string start = HeadlessScreen(Script(c.keys), nullptr, language);
    const std::string expected = HeadlessScreen(Script(c.shows), nullptr, language);
    std::vector<std::string> arguments = {"--keys", Script(c.keys)};
    if (c.back) arguments.push_back("--back");
    if (c.english) arguments.insert(arguments.end(), {"--lang", "en"});
    PtyTerminal terminal(WithArguments(arguments));
    ASSERT_TRUE(Shows(terminal, start));
    terminal.Type(Typed(Script(c.live)));
    EXPECT_TRUE(Shows(terminal, expected));
  }
}

// The program may end before it has read every key: the keys left over are counted on standard
// error after the terminal is given back, below the line the program leaves.
TEST(TerminalMoment, KeysLeftOverAtTheEndAreAWarningAfterTheTerminalIsRestored) {
  struct Case {
    const char* keys;
    const char* warning;  // "" for none
  } cases[] = {
      {"xAj", ""},
      {"xAjx", "tobul: warning: the program ended with 1 key of --keys unread"},
      {"xAjxAj", "tobul: warning: the program ended with 3 keys of --keys unread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PtyTerminal terminal(WithArguments({"--keys", c.keys}));
    EXPECT_EQ(Ending(terminal), "exit 0");
    int goodbye = 1;
    while (goodbye < terminal.Rows() && !RowHas(terminal, goodbye, "TOBUL afsluttet")) ++goodbye;
    auto trimmed = [&](int row) {
      std::string text = terminal.Row(row);
      return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(trimmed(goodbye), "TOBUL afsluttet") << terminal.Text();
    EXPECT_EQ(trimmed(goodbye + 1), c.warning) << terminal.Text();
    EXPECT_EQ(trimmed(goodbye + 2), "") << terminal.Text();
  }
}

}  // namespace
