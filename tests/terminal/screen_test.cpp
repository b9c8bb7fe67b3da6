// The real tobul in an 80 x 25 pseudo-terminal: the first screen, a whole run, the quit dialog.
#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"

namespace {

constexpr const char* titlePrompt = "TRYK PÅ EN TAST";
constexpr const char* menuItem = "Skift Ordre";

// Starts tobul and waits for the panel after the title key.
void StartAtMenu(PtyTerminal& terminal) {
  ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Row(3).find(menuItem) != std::string::npos; }))
      << terminal.Text();
}

TEST(TerminalScreen, Explore) {
  PtyTerminal terminal;
  StartAtMenu(terminal);
  terminal.Pump(500, 200);
  std::printf("%s\n", terminal.Text().c_str());
}

}  // namespace
