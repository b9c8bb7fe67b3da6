// tobul stopped and brought back with fg from an interactive shell with job control, and not
// stopped where nothing keeps it as a job.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pty_terminal.h"
#include "session.h"

namespace {

// Every cell as character and colours, to compare whole screens.
std::string Cells(const PtyTerminal& terminal) {
  std::string cells;
  for (int row = 1; row <= terminal.Rows(); ++row)
    for (int column = 1; column <= terminal.Columns(); ++column) {
      EmulatedCell cell = terminal.At(column, row);
      cells += std::to_string(cell.character) + "/" + std::to_string(cell.foreground) + "/" +
               std::to_string(cell.background) + (cell.bold ? "b" : "") +
               (cell.reverse ? "r" : "") + " ";
    }
  return cells;
}

// The shell's prompt on a line after the text, once the shell reads again.
bool PromptAfter(const PtyTerminal& shell, const std::string& text) {
  std::string screen = shell.Text();
  std::size_t at = screen.rfind(text);
  return at != std::string::npos && screen.find("\n$ ", at) != std::string::npos;
}

struct SuspendCase {
  const char* name;
  void (*stop)(PtyTerminal& terminal);
};

TEST(TerminalSuspend, StopsWithTheTerminalGivenBackAndComesBackWholeOnFg) {
  const SuspendCase cases[] = {
      {"Ctrl-Z", [](PtyTerminal& terminal) { terminal.Type("\x1a"); }},
      {"SIGTSTP from outside",
       [](PtyTerminal& terminal) { kill(terminal.ForegroundGroup(), SIGTSTP); }},
  };
  for (const SuspendCase& c : cases) {
    PtyOptions options;
    options.program = "/bin/bash";
    options.arguments = {"--norc", "--noprofile", "-i"};
    options.environment = {"PS1=$ "};
    PtyTerminal shell(options);
    ASSERT_TRUE(shell.WaitForText("$ ")) << c.name << "\n" << shell.Text();
    shell.Type(std::string(TobulPath()) + "\r");
    ASSERT_TRUE(ReachMenu(shell)) << c.name << "\n" << shell.Text();
    shell.Pump(3000, 300);  // the rows below the menu bar may come in a later piece
    std::string before = Cells(shell);

    c.stop(shell);
    // The shell reports the stopped job on the main screen, the cursor shown.
    ASSERT_TRUE(shell.WaitFor([&] { return PromptAfter(shell, "Stopped"); })) << c.name << "\n"
                                                                              << shell.Text();
    EXPECT_FALSE(shell.AltScreen()) << c.name;
    EXPECT_TRUE(shell.CursorVisible()) << c.name;

    // fg reaches the shell, not the program; the whole screen comes back.
    shell.Type("fg\r");
    EXPECT_TRUE(shell.WaitFor([&] { return shell.AltScreen() && Cells(shell) == before; }))
        << c.name << "\n"
        << shell.Text();
    EXPECT_FALSE(shell.CursorVisible()) << c.name;

    // The keys go on working, one at a time as before the stop.
    shell.Type("S");
    EXPECT_TRUE(shell.WaitForText("aktuel ordre")) << c.name << "\n" << shell.Text();
    shell.Type("\x1b");
    ASSERT_TRUE(shell.WaitFor([&] { return AtMenu(shell); })) << c.name << "\n" << shell.Text();
    ASSERT_TRUE(Quit(shell)) << c.name << "\n" << shell.Text();
    ASSERT_TRUE(shell.WaitFor([&] { return PromptAfter(shell, "TOBUL afsluttet"); }))
        << c.name << "\n"
        << shell.Text();
    shell.Type("echo \"ended with $?\"\r");
    EXPECT_TRUE(shell.WaitForText("ended with 0")) << c.name << "\n" << shell.Text();
    shell.Type("exit\r");
    EXPECT_EQ(Ending(shell).substr(0, 6), "exit 0") << c.name;
  }
}

// Under setsid, as under a service, no shell keeps the program as a job: the system would drop
// the stop, and no fg could come. Given back for nothing, the terminal would read the keys still
// coming with its own line editing (a Ctrl-S there stops the output for good), so Ctrl-Z and
// SIGTSTP leave the screen and the modes as they are.
TEST(TerminalSuspend, WithoutJobControlNothingIsGivenBack) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  terminal.Pump(3000, 300);
  const termios modes = terminal.Modes();
  std::string output;
  terminal.onOutput = [&](std::string_view piece) { output += piece; };
  ASSERT_TRUE(terminal.Type("\x1a"));
  kill(terminal.Pid(), SIGTSTP);
  ASSERT_TRUE(terminal.Type("S"));
  ASSERT_TRUE(terminal.WaitForText("aktuel ordre")) << terminal.Text();
  EXPECT_EQ(output.find("\x1b[?1049l"), std::string::npos) << "the alternate screen was left";
  EXPECT_TRUE(terminal.AltScreen());
  EXPECT_TRUE(SameModes(terminal.Modes(), modes));
  terminal.onOutput = nullptr;
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal); })) << terminal.Text();
  ASSERT_TRUE(Quit(terminal)) << terminal.Text();
  EXPECT_EQ(Ending(terminal), "exit 0") << terminal.Text();
}

}  // namespace
