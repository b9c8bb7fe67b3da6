// tobul under abuse in a pseudo-terminal: a flood of random bytes, a storm of resizes, the
// input closed and SIGTERM in the middle of a run. Each must end as a normal end would.
#include <signal.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pty_terminal.h"
#include "session.h"

namespace {

// Leaves whatever dialog or run the program is in and comes back to the menu bar.
bool BackToMenu(PtyTerminal& terminal) {
  for (int attempt = 0; attempt < 30; ++attempt) {
    terminal.Pump(5000, 400);
    if (AtMenu(terminal) && !terminal.Contains(quitQuestion)) return true;
    terminal.Type(terminal.Contains(quitQuestion) ? "n" : "\x1b");
  }
  return false;
}

TEST(TerminalAbuse, HundredThousandRandomBytesLeaveItResponsive) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  std::mt19937 random(20240611);
  // Pieces of sequences and of UTF-8 that end too soon, among plain random bytes.
  const std::string broken[] = {"\x1b[", "\x1b[1;",  "\x1b[<0;3", "\x1bO",    "\x1b]0;",
                                "\xc3",  "\xe2\x82", "\xf0\x9f",  "\xff\xfe", "\x1b[M"};
  std::string flood;
  while (flood.size() < 100000) {
    if (random() % 16 == 0) {
      flood += broken[random() % std::size(broken)];
      continue;
    }
    char c = char(random() & 0xFF);
    // The yes answers would end the program inside the flood; everything else may come.
    if (c == 'j' || c == 'J' || c == 'y' || c == 'Y') continue;
    flood += c;
  }
  flood.resize(100000);
  terminal.Type(flood);
  ASSERT_TRUE(BackToMenu(terminal)) << terminal.Text();
  ASSERT_TRUE(Quit(terminal)) << terminal.Text();
  EXPECT_EQ(Ending(terminal), "exit 0") << terminal.Text();
}

// A program that stops reading must fail the test that types to it, with its screen, and not
// hang it.
TEST(TerminalAbuse, TypingToAProgramThatStopsReadingFailsWithTheScreen) {
  PtyOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "stty raw -echo; echo not reading; exec sleep 60"};
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("not reading")) << terminal.Text();
  testing::TestPartResultArray failures;
  bool typed;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    typed = terminal.Type(std::string(1 << 20, 'x'), 500);
  }
  EXPECT_FALSE(typed);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("not reading"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
}

TEST(TerminalAbuse, ResizeStormDuringAMicroStep) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  ASSERT_TRUE(ReachFirstStep(terminal)) << terminal.Text();
  const int sizes[][2] = {{100, 30}, {79, 25}, {80, 24}, {132, 43}, {80, 25}, {40, 10}};
  for (int i = 0; i < 50; ++i) {
    terminal.Resize(sizes[i % 6][0], sizes[i % 6][1]);
    terminal.Pump(20);
  }
  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitFor([&] { return AtStepPrompt(terminal); })) << terminal.Text();
  terminal.Pump(3000, 300);
  // The whole screen is back, not only what changed after the last resize.
  EXPECT_EQ(terminal.At(19, 22).character, U'╬') << terminal.Text();
  EXPECT_EQ(DecodeLamps(terminal, 24, 9, 12, 16), 2059) << terminal.Text();
  EXPECT_TRUE(RowHas(terminal, 1, "MIKRO")) << terminal.Text();
  EXPECT_FALSE(terminal.Contains("TOBUL needs")) << terminal.Text();
  ASSERT_TRUE(BackToMenu(terminal)) << terminal.Text();
  ASSERT_TRUE(Quit(terminal)) << terminal.Text();
  EXPECT_EQ(Ending(terminal), "exit 0") << terminal.Text();
}

TEST(TerminalAbuse, InputClosedInTheMiddleOfARun) {
  PtyOptions options;
  options.separateInput = true;
  PtyTerminal terminal(options);
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  ASSERT_TRUE(ReachFirstStep(terminal)) << terminal.Text();
  terminal.CloseInput();
  EXPECT_EQ(Ending(terminal), "exit 1");
  EXPECT_TRUE(terminal.Contains("tobul: the terminal's input has ended")) << terminal.Text();
}

TEST(TerminalAbuse, SigtermInTheMiddleOfAPause) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  ASSERT_TRUE(ReachFirstStep(terminal)) << terminal.Text();
  terminal.Signal(SIGTERM);
  EXPECT_EQ(Ending(terminal), "exit " + std::to_string(128 + SIGTERM));
}

}  // namespace
