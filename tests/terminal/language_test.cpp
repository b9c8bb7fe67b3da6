// The real tobul in English: the notice of a small terminal, the screens, the words it leaves.
#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"
#include "session.h"

namespace {

// The size is the caller's, so a test can start below the 80 × 25 minimum; the language comes from
// the arguments alone.
PtyOptions InEnglish(int columns, int rows) {
  PtyOptions options;
  options.columns = columns, options.rows = rows;
  options.arguments = {"--lang", "en"};
  return options;
}

TEST(TerminalLanguage, EnglishFromTheNoticeToTheLineLeftInTheShell) {
  // One row short of the 25 needed, so the notice comes up in place of the title.
  PtyTerminal terminal(InEnglish(80, 24));
  ASSERT_TRUE(
      terminal.WaitForText("TOBUL needs at least 80 × 25 characters; this terminal has 80 × 24."))
      << terminal.Text();
  EXPECT_FALSE(terminal.Contains("TOBUL kræver")) << "the English notice alone";
  // The same process must go on to the title once the size suffices.
  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitForText("PRESS ANY KEY")) << terminal.Text();
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("Execute")) << terminal.Text();
  EXPECT_TRUE(RowHas(terminal, 1, " MAIN MENU ")) << terminal.Text();
  // Q and y are the English keys; the Danish menu and dialog take A and j.
  terminal.Type("Q");
  ASSERT_TRUE(terminal.WaitForText("TOBUL? (y/n)")) << terminal.Text();
  terminal.Type("y");
  ChildEnd end{};
  ASSERT_TRUE(terminal.WaitForEnd(end)) << terminal.Text();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 0);
  // The goodbye must stand on the normal screen, after the alternate one is left.
  EXPECT_FALSE(terminal.AltScreen());
  EXPECT_TRUE(terminal.Contains("TOBUL has ended")) << terminal.Text();
  EXPECT_FALSE(terminal.Contains("afsluttet")) << terminal.Text();
}

// Only --lang chooses: an English locale leaves the program Danish.
TEST(TerminalLanguage, DanishWhateverTheLocaleSays) {
  PtyOptions options;
  // LC_ALL outranks LANG, so the UTF-8 locale the program needs does not depend on en_GB being
  // installed.
  options.environment = {"LANG=en_GB.UTF-8", "LANGUAGE=en_GB:en", "LC_ALL=C.UTF-8"};
  PtyTerminal terminal(options);
  EXPECT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
}

}  // namespace
