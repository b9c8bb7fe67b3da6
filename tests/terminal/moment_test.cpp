// The real tobul started at a moment: --keys replayed before anything is drawn, --time for the
// random values, Backspace with --back going back a step, and the keys left over at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenario.h"
#include "console/clock.h"
#include "console/journaldevice.h"
#include "machine/machine.h"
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
// space bar carries the step out again; at a division's error it goes back to the prompt the
// step began at, as from the final prompt after it it goes to the error; anywhere else, and
// without --back, Backspace does what it does in the program (compared with the scripted
// device given it too).
TEST(TerminalMoment, BackspaceStepsBackAtTheExecutorsPromptsOnlyWithBack) {
  const std::string error = beforeDivisionByZero + "_", ended = error + "x";
  struct Case {
    const char* what;
    bool back, english;
    std::string keys;   // given to --keys
    std::string live;   // then typed all at once
    std::string shows;  // the keys whose screen the terminal shows then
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
      {"from a division's error", true, false, error, "#", beforeDivisionByZero},
      {"from the final prompt after the error", true, false, ended, "#", error},
      {"from there on to the step's prompt", true, false, ended, "##", beforeDivisionByZero},
      {"from the error in English", true, true, error, "#", beforeDivisionByZero},
      {"at the error without --back", false, false, error, "#", error + "#"},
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

// With --back a Backspace among the keys steps back where a typed one would, and the keys after
// it go on from there; the space bar typed then carries out the next step as ever. Without
// --back, or where there is no step to go back from, the program reads it.
TEST(TerminalMoment, BackspaceInTheKeysStepsBackAsTypedWithBack) {
  struct Case {
    const char* what;
    bool back;
    std::string keys;   // given to --keys
    std::string shows;  // the keys whose screen the terminal shows, then with one space more
  } cases[] = {
      {"a step back", true, "xU___#", "xU__"},
      {"two back and one again", true, "xU___##_", "xU__"},
      {"from a division's error", true, beforeDivisionByZero + "_#", beforeDivisionByZero},
      {"at the menu", true, "x#U", "x#U"},
      {"without --back", false, "xU___#", "xU___#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = {"--keys", Script(c.keys)};
    if (c.back) arguments.push_back("--back");
    PtyTerminal terminal(WithArguments(arguments));
    ASSERT_TRUE(Shows(terminal, HeadlessScreen(Script(c.shows))));
    terminal.Type(" ");
    EXPECT_TRUE(Shows(terminal, HeadlessScreen(Script(c.shows + "_"))));
  }
}

// The terminal starts with the numbers given, at the moment the keys lead to, and a step back
// keeps them: MULT of 7 and 6 ends with A = 42, back before its last step X and Y hold 7 and 6,
// and the step gives 42 again.
TEST(TerminalMoment, OwnNumbersFromTheFirstScreenAndAfterAStepBack) {
  auto screen = [](const std::string& keys) {
    HeadlessDevice device;
    device.Type(keys);
    RunProgram(device, 1, [] { SetStartNumbers({true, true, false, 7, 6, 0}); });
    return ScreenText();
  };
  const std::string beforePulse = Script("xS<down><down><down><down><esc>U________");
  const std::string ended = screen(beforePulse + "<space>");
  ASSERT_EQ(machine.A, 42);
  PtyTerminal terminal(WithArguments(
      {"--accumulator", "7", "--cell8", "6", "--back", "--keys", beforePulse + "<space>"}));
  ASSERT_TRUE(Shows(terminal, ended));
  terminal.Type(Typed("<backspace>"));
  ASSERT_TRUE(Shows(terminal, screen(beforePulse)));
  terminal.Type(" ");
  EXPECT_TRUE(Shows(terminal, ended));
}

// Keys of --keys that did nothing are a warning on standard error after the terminal is given
// back, below the line the program leaves: those left over when the program ended first, and
// those it read where they changed nothing, as keys written for another language's menu,
// with the hot keys of the language it shows.
TEST(TerminalMoment, KeysThatDidNothingAreAWarningAfterTheTerminalIsRestored) {
  struct Case {
    const char* keys;
    bool english;
    const char* live;                   // typed after the moment, to end the program
    std::vector<std::string> warnings;  // the lines after the goodbye
  } cases[] = {
      {"xAj", false, "", {}},
      {"xAjx",
       false,
       "",
       {"tobul: warning: --keys: 1 key typed after the program ended was not used."}},
      {"xAjxAj",
       false,
       "",
       {"tobul: warning: --keys: 3 keys typed after the program ended were not used."}},
      {"xU<space>",
       true,
       "Qy",
       {"tobul: warning: --keys: 2 keys did nothing where they were typed: U <space>. With --lang "
        "en the menu's hot keys are S, E and Q."}},
      {"x<space>E<esc>jx",
       false,
       "",
       {"tobul: warning: --keys: 1 key typed after the program ended was not used.",
        "tobul: warning: --keys: 2 keys did nothing where they were typed: <space> E. The menu's "
        "hot keys are S, U and A."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PtyOptions options = WithArguments({"--keys", c.keys});
    if (c.english) options.arguments.insert(options.arguments.end(), {"--lang", "en"});
    options.columns = 160;  // each warning on one line
    PtyTerminal terminal(options);
    if (*c.live) {
      ASSERT_TRUE(terminal.WaitForText("Execute")) << terminal.Text();
      terminal.Type(c.live);
    }
    EXPECT_EQ(Ending(terminal), "exit 0");
    const char* goodbyeLine = c.english ? "TOBUL has ended" : "TOBUL afsluttet";
    int goodbye = 1;
    while (goodbye < terminal.Rows() && !RowHas(terminal, goodbye, goodbyeLine)) ++goodbye;
    auto trimmed = [&](int row) {
      std::string text = terminal.Row(row);
      return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(trimmed(goodbye), goodbyeLine) << terminal.Text();
    for (std::size_t i = 0; i <= c.warnings.size(); ++i)
      EXPECT_EQ(trimmed(goodbye + 1 + int(i)), i < c.warnings.size() ? c.warnings[i] : "")
          << terminal.Text();
  }
}

}  // namespace
