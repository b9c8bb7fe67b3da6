// Every way tobul ends, each with the terminal given back as it was found; its options; keys
// that arrive as sequences the terminal library does not know.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "session.h"

namespace {

// Every signal whose default is to end the process, the crash signals aside (below): each
// must give the terminal back first and end with 128 + its number, as a shell reports it.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGALRM,
                              SIGTERM, SIGUSR1, SIGUSR2,   SIGIO,   SIGSTKFLT,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPWR};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

TEST(TerminalEnding, EveryEndingSignalRestoresTheTerminalAndEndsWith128PlusIt) {
  for (int signal : EndingSignals()) {
    std::string name = "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    PtyTerminal terminal;
    ASSERT_TRUE(ReachMenu(terminal)) << name << "\n" << terminal.Text();
    terminal.Signal(signal);
    EXPECT_EQ(Ending(terminal), "exit " + std::to_string(128 + signal)) << name;
  }
}

TEST(TerminalEnding, CrashSignalRestoresTheTerminalBeforeDying) {
  for (int signal : {SIGSEGV, SIGABRT}) {
    PtyTerminal terminal;
    ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
    terminal.Signal(signal);
    // Dies by the signal itself, after the prepared strings and modes have gone out.
    EXPECT_EQ(Ending(terminal), "signal " + std::to_string(signal)) << strsignal(signal);
  }
}

TEST(TerminalEnding, ClosedInputEndsWithAMessageAndExit1) {
  PtyOptions options;
  options.separateInput = true;
  PtyTerminal terminal(options);
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  terminal.CloseInput();
  EXPECT_EQ(Ending(terminal), "exit 1") << "a dead input must end the program";
  EXPECT_TRUE(terminal.Contains("tobul: the terminal's input has ended")) << terminal.Text();
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> environment;
  const char* message;
};

// A terminal that cannot place the cursor would get a garbled screen; one the terminal database
// does not know or will not serve, or none named at all, cannot be drawn on. Each is refused
// before anything is drawn, with the reason, and the terminal is left as it was.
TEST(TerminalEnding, TerminalsThatCannotShowTheScreenAreRefusedWithTheReason) {
  char pattern[] = "/tmp/tobul-terminfo.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::ofstream(dir + "/entries.src")
      << "tobul-nocup|xterm without cursor addressing, cup@, use=xterm-256color,\n"
         "tobul-hardcopy|a hard-copy terminal, hc, use=xterm-256color,\n";
  std::string compile = "tic -x -o " + dir + " " + dir + "/entries.src 2>/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0) << "tic from ncurses-bin compiles the entries";
  std::string terminfo = "TERMINFO=" + dir;
  const RefusedCase cases[] = {
      {"dumb",
       {"TERM=dumb"},
       "tobul: cannot use the terminal type \"dumb\": it cannot move the cursor (no cup)"},
      {"xterm without cup",
       {"TERM=tobul-nocup", terminfo},
       "tobul: cannot use the terminal type \"tobul-nocup\": it cannot move the cursor (no cup)"},
      {"hard copy",
       {"TERM=tobul-hardcopy", terminfo},
       "tobul: cannot use the terminal type \"tobul-hardcopy\": it is a hard-copy or generic "
       "type"},
      {"unknown",
       {"TERM=tobul-no-such-terminal"},
       "tobul: cannot use the terminal type \"tobul-no-such-terminal\": the terminal database "
       "does not describe it"},
      {"an escape in TERM, shown as one",
       {"TERM=x\x1b]0;title\x07"},
       "tobul: cannot use the terminal type \"x\\x1b]0;title\\x07\": the terminal database does "
       "not describe it"},
      {"TERM unset", {"TERM"}, "tobul: TERM is not set"},
      {"TERM empty", {"TERM="}, "tobul: TERM is not set"},
      // The screen goes out in UTF-8: without a UTF-8 locale nothing can be drawn. (The
      // sanitizers' runtime lets a preloaded library come before it only when told.)
      {"no UTF-8 locale installed",
       {"LD_PRELOAD=" TOBUL_ONLY_C_LOCALE, "ASAN_OPTIONS=verify_asan_link_order=0"},
       "tobul: needs a UTF-8 locale, and C.UTF-8 is not installed"},
  };
  for (const RefusedCase& c : cases) {
    PtyOptions options;
    options.columns = 160;  // the message on one line
    options.environment = c.environment;
    PtyTerminal terminal(options);
    EXPECT_EQ(Ending(terminal), "exit 2") << c.name << "\n" << terminal.Text();
    EXPECT_TRUE(terminal.Contains(c.message)) << c.name << "\n" << terminal.Text();
    EXPECT_FALSE(terminal.Contains(titlePrompt)) << c.name << ": nothing is drawn";
  }
  std::filesystem::remove_all(dir);
}

struct Plain {
  int exitCode;
  std::string out, err;
};

// Runs tobul on pipes and /dev/null, with no terminal at all.
Plain RunWithoutTerminal(const std::vector<std::string>& arguments) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {-1, "", ""};
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    std::vector<char*> argv = {const_cast<char*>(TobulPath())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setsid();  // no controlling terminal either
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]), close(err[1]);
  Plain result{-1, "", ""};
  char buffer[4096];
  for (int fd : {out[0], err[0]}) {
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
      (fd == out[0] ? result.out : result.err).append(buffer, std::size_t(n));
    close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

struct OptionCase {
  std::vector<std::string> arguments;
  int exitCode;
  const char* out;  // a part of standard output
  const char* err;  // a part of standard error
};

TEST(TerminalEnding, OptionsAndNoTerminal) {
  const OptionCase cases[] = {
      {{}, 2, "", "tobul: needs an interactive terminal"},
      {{"--screen-type", "1"}, 2, "", "tobul: needs an interactive terminal"},
      {{"--help"}, 0, "--screen-type N", ""},
      {{"--version"}, 0, "tobul " TOBUL_VERSION, ""},
      // A refusal comes before the need of a terminal; tests/options_test.cpp words them all.
      {{"--bogus"}, 2, "", "tobul: unknown option --bogus\nusage: tobul"},
      {{"--speed", "0.5"}, 2, "", "tobul: needs an interactive terminal"},
      {{"--accumulator", "32768"},
       2,
       "",
       "tobul: --accumulator takes a whole number from -32768 to 32767, not \"32768\"\nusage: "
       "tobul"},
      {{"--a", "-7", "--cell8", "6", "--input", "300"},
       2,
       "",
       "tobul: needs an interactive terminal"},
  };
  for (const OptionCase& c : cases) {
    Plain result = RunWithoutTerminal(c.arguments);
    std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(result.exitCode, c.exitCode) << shown;
    EXPECT_NE(result.out.find(c.out), std::string::npos) << shown << ": " << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << shown << ": " << result.err;
  }
}

// A refusal quotes what it refuses so that the terminal shows it as given: what the locale
// reads and prints as itself, anything else (control characters, bytes the locale cannot
// read) as escapes, never sent raw to move the cursor or clear the screen.
TEST(TerminalEnding, RefusalsQuoteWhatTheyRefuseAsTheLocaleShowsIt) {
  struct Case {
    const char* name;
    const char* locale;
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {"UTF-8", "LANG=C.UTF-8", {"--lang", "dæ"}, "tobul: --lang takes da or en, not \"dæ\""},
      {"not UTF-8",
       "LANG=C",
       {"--lang", "dæ"},
       "tobul: --lang takes da or en, not \"d\\xc3\\xa6\""},
      {"a byte UTF-8 has not",
       "LANG=C.UTF-8",
       {"--lang", "d\xe6"},
       "tobul: --lang takes da or en, not \"d\\xe6\""},
      {"control characters",
       "LANG=C.UTF-8",
       {"--lang", "\x1b[2J\x1b[H\x07\n"},
       "tobul: --lang takes da or en, not \"\\x1b[2J\\x1b[H\\x07\\n\""},
      {"a control character of UTF-8",
       "LANG=C.UTF-8",
       {"--lang",
        "\xc2\x9b"
        "2J"},
       "tobul: --lang takes da or en, not \"\\xc2\\x9b2J\""},
      {"an option's name", "LANG=C.UTF-8", {"--\x1b[2J"}, "tobul: unknown option --\\x1b[2J"},
      {"a key script",
       "LANG=C.UTF-8",
       {"--keys", "æ\x1b[A<x"},
       "tobul: --keys: \"<\" without \">\" at position 5 (a \"<\" itself is written <lt>): "
       "\"æ\\x1b[A<x\""},
      {"a key script not in UTF-8",
       "LANG=C",
       {"--keys", "x\xe6"},
       "tobul: --keys: not UTF-8 at position 2: \"x\\xe6\""},
  };
  for (const Case& c : cases) {
    PtyOptions options;
    options.columns = 160;
    options.environment = {c.locale};
    options.arguments = c.arguments;
    PtyTerminal terminal(options);
    EXPECT_EQ(Ending(terminal), "exit 2") << c.name << "\n" << terminal.Text();
    EXPECT_TRUE(terminal.Contains(c.message)) << c.name << "\n" << terminal.Text();
  }
}

TEST(TerminalKeysInPty, UnknownSequencesAndMouseReportsAreDropped) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  // Had any ESC of these leaked, the quit dialog would be open and "S" would only beep.
  for (const char* sequence : {"\x1b[99~", "\x1b[<0;10;5M", "\x1b[<0;10;5m", "\x1b[M !!", "\x1bO5",
                               "\x1b]0;x\x07", "\x1b[1;5P", "\x1b[25~", "\x1b[<"}) {
    terminal.Type(sequence);
    terminal.Pump(100);
  }
  terminal.Type("S");
  ASSERT_TRUE(terminal.WaitForText("aktuel ordre")) << terminal.Text();
  EXPECT_FALSE(terminal.Contains(quitQuestion)) << terminal.Text();
}

TEST(TerminalKeysInPty, ArrowsAndALoneEscWork) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  terminal.Type("S");
  ASSERT_TRUE(terminal.WaitForText("aktuel ordre")) << terminal.Text();
  // Down, as the terminal sends it in the key mode the program asks for, then in the other.
  for (const char* down : {"\x1bOB", "\x1b[B"}) {
    terminal.Type(down);
    terminal.Pump(150);
  }
  ASSERT_TRUE(terminal.WaitFor([&] { return RowHas(terminal, 9, "ADD 8"); })) << terminal.Text();
  terminal.Type("\x1b");  // a lone ESC closes the selection
  ASSERT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal); })) << terminal.Text();
  terminal.Type("\x1b");  // and on the menu bar opens the quit dialog
  EXPECT_TRUE(terminal.WaitForText(quitDialog)) << terminal.Text();
}

}  // namespace
