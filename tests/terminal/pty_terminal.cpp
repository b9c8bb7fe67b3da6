// The real tobul in a pseudo-terminal, its output read through libvterm.
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "console/codepage.h"

namespace {

// The steady clock never jumps with the system time, so the deadlines built on it hold.
long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Gives -1 for the terminal's default, the palette index for an indexed colour, and 1000 plus the
// packed RGB value for a direct one, so that the last cannot be mistaken for an index: pure blue
// 0,0,255 becomes 1255.
int ColourIndex(const VTermColor& colour, bool foreground) {
  // The default is a flag on top of a colour that is also indexed or RGB, so it has to be tested
  // first.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return 1000 + (colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

}  // namespace

// A friend of PtyTerminal, because libvterm calls a plain function and hands back the object as
// the user pointer.
struct PtyCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* terminal = static_cast<PtyTerminal*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) terminal->altScreen = value->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible = value->boolean;
    return 1;
  }
};

const char* TobulPath() { return TOBUL_TERMINAL_BINARY; }

PtyTerminal::PtyTerminal(const PtyOptions& options) : columns(options.columns), rows(options.rows) {
  vt = vterm_new(rows, columns);
  vterm_set_utf8(vt, 1);
  vtScreen = vterm_obtain_screen(vt);
  // Static because libvterm keeps the pointer to the table. It keeps this as well, one reason why
  // the object cannot be copied.
  static const VTermScreenCallbacks callbacks = {
      nullptr, nullptr, nullptr, PtyCallbacks::SetTermProp, nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(vtScreen, &callbacks, this);
  // Without an alternate buffer libvterm refuses the switch to it, and altScreen would stay false.
  vterm_screen_enable_altscreen(vtScreen, 1);
  vterm_screen_reset(vtScreen, 1);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // On failure pid stays -1, so the destructor has no child to kill and just releases what was
  // opened.
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
  // Taken before the child runs, as the state to compare Modes() with later.
  tcgetattr(slave, &modesAtStart);
  int inputSlave = -1;
  if (options.separateInput && openpty(&inputMaster, &inputSlave, nullptr, nullptr, &size) == 0) {
    // The program sets the modes of the terminal it draws on; this one only carries keys.
    termios raw{};
    tcgetattr(inputSlave, &raw);
    cfmakeraw(&raw);
    tcsetattr(inputSlave, TCSANOW, &raw);
  }

  std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp",
                                          "PATH=/usr/bin:/bin"};
  for (const std::string& entry : options.environment) {
    std::size_t equals = entry.find('=');
    std::string name = entry.substr(0, equals) + '=';
    // The name includes the equals sign, so TERM removes TERM=xterm-256color but would leave
    // TERMINFO=x. An entry without a sign is removed here and not added back below.
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    if (equals != std::string::npos) environment.push_back(entry);
  }
  std::string program = options.program.empty() ? TobulPath() : options.program;
  // The pointers borrow from program, options and environment, which all live until execve has
  // copied them.
  std::vector<char*> argv = {program.data()};
  for (const std::string& argument : options.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid = fork();
  if (pid == 0) {
    // Only a session leader without a controlling terminal can acquire one, so setsid comes before
    // TIOCSCTTY. The slave then delivers SIGWINCH and job control to the program.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(inputSlave >= 0 ? inputSlave : slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    // Drops the inherited master ends too: a copy of inputMaster held by the child would keep its
    // input open after CloseInput.
    for (int fd = 3; fd < 256; ++fd) close(fd);
    execve(argv[0], argv.data(), envp.data());
    // Reached only if execve fails. _exit skips the exit handlers and buffers copied from the test
    // process; WaitForEnd reports code 127.
    _exit(127);
  }
  if (inputSlave >= 0) close(inputSlave);
  // With a blocking write, Type could hang on a full input buffer while the program waits for its
  // output to be read. The parent keeps slave open, so Modes() still works once the program has
  // ended.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  if (inputMaster >= 0) fcntl(inputMaster, F_SETFL, fcntl(inputMaster, F_GETFL) | O_NONBLOCK);
}

PtyTerminal::~PtyTerminal() {
  // A child already reaped by WaitForEnd must not be signalled, as its process number may belong
  // to another process by now.
  if (pid > 0 && !ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  for (int fd : {master, slave, inputMaster})
    if (fd >= 0) close(fd);
  if (vt) vterm_free(vt);
}

// The one place where output is read. False means a timeout, an error or the end of output alike;
// callers go by their own deadlines.
bool PtyTerminal::ReadOnce(int timeoutMs) {
  pollfd fd{master, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return false;
  char buffer[65536];
  ssize_t n = read(master, buffer, sizeof buffer);
  if (n <= 0) return false;
  bytesRead += n;
  vterm_input_write(vt, buffer, std::size_t(n));
  vterm_screen_flush_damage(vtScreen);
  if (onOutput) onOutput(std::string_view(buffer, std::size_t(n)));
  return true;
}

void PtyTerminal::Pump(int ms, int quietMs) {
  long long deadline = NowMs() + ms, lastOutput = NowMs();
  for (;;) {
    long long now = NowMs();
    if (now >= deadline) return;
    if (quietMs >= 0 && now - lastOutput >= quietMs) return;
    int wait = int(deadline - now);
    // Sleeps until the nearer limit: with quietMs 50 and the last output 30 ms ago, at most 20 ms.
    if (quietMs >= 0) wait = std::min<long long>(wait, quietMs - (now - lastOutput));
    if (ReadOnce(std::max(wait, 1))) lastOutput = NowMs();
  }
}

bool PtyTerminal::Type(std::string_view bytes, int timeoutMs) {
  int target = inputMaster >= 0 ? inputMaster : master;
  const std::size_t total = bytes.size();
  long long deadline = NowMs() + timeoutMs;
  while (!bytes.empty()) {
    ssize_t n = write(target, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(std::size_t(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return false;  // the program has gone
    }
    // After a successful write, output is only taken if it is there already; after a refused one,
    // up to 5 ms pass for the program to make room.
    ReadOnce(n > 0 ? 0 : 5);
    if (ended) return bytes.empty();
    // A program that no longer reads its input fills the terminal's buffer, and then no byte
    // goes in any more.
    if (!bytes.empty() && NowMs() >= deadline) {
      ADD_FAILURE() << "the program took " << total - bytes.size() << " of " << total
                    << " bytes typed in " << timeoutMs << " ms, then no more; the screen:\n"
                    << Text();
      return false;
    }
  }
  return true;
}

bool PtyTerminal::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  long long deadline = NowMs() + timeoutMs;
  // The condition is tested before the clock, so one that already holds succeeds even with no time
  // left. Waits are cut to 50 ms so that it is tested again even without output.
  while (!condition()) {
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    ReadOnce(int(std::min<long long>(left, 50)));
  }
  return true;
}

bool PtyTerminal::WaitForText(std::string_view text, int timeoutMs) {
  return WaitFor([&] { return Contains(text); }, timeoutMs);
}

// Polls for the end instead of blocking, and reads in between, since a program stuck on a full
// output buffer would never exit.
bool PtyTerminal::WaitForEnd(ChildEnd& end, int timeoutMs) {
  long long deadline = NowMs() + timeoutMs;
  for (;;) {
    int status = 0;
    rusage usage{};
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) {
      ended = true;
      // Output written just before the exit is still in the terminal; reading goes on until none
      // arrives for 20 ms.
      while (ReadOnce(20)) {
      }
      end.exited = WIFEXITED(status);
      end.code = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
      end.maxRssKb = usage.ru_maxrss;
      end.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      return true;
    }
    if (NowMs() >= deadline) return false;
    ReadOnce(20);
  }
}

void PtyTerminal::Resize(int newColumns, int newRows) {
  columns = newColumns, rows = newRows;
  // The emulator and the kernel must agree on the size, or the redrawn screen would be laid out
  // wrongly.
  vterm_set_size(vt, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master, TIOCSWINSZ, &size);  // the kernel sends the program SIGWINCH
}

void PtyTerminal::Signal(int signal) { kill(pid, signal); }

void PtyTerminal::CloseInput() {
  if (inputMaster >= 0) close(inputMaster);
  // Prevents a second close in the destructor, and sends any later Type to the main terminal.
  inputMaster = -1;
}

EmulatedCell PtyTerminal::At(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vtScreen, VTermPos{row - 1, column - 1}, &cell);
  // A cell never written holds no character and reads as a space. Only the first code point of a
  // cell is returned, without combining marks.
  return {cell.chars[0] ? char32_t(cell.chars[0]) : U' ', ColourIndex(cell.fg, true),
          ColourIndex(cell.bg, false), bool(cell.attrs.bold), bool(cell.attrs.reverse)};
}

std::string PtyTerminal::Row(int row) const {
  std::string text;
  for (int column = 1; column <= columns; ++column) {
    char utf8[4];
    text.append(utf8, std::size_t(EncodeUtf8(At(column, row).character, utf8)));
  }
  return text;
}

std::string PtyTerminal::Text() const {
  std::string text;
  for (int row = 1; row <= rows; ++row) text += Row(row) + '\n';
  return text;
}

// Asked of the master, since the slave is not the test's own controlling terminal and would
// refuse.
pid_t PtyTerminal::ForegroundGroup() const { return tcgetpgrp(master); }

termios PtyTerminal::Modes() const {
  termios modes{};
  tcgetattr(slave, &modes);
  return modes;
}

// Compares flags and control characters; line speeds are left out.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

long DecodeLamps(const PtyTerminal& terminal, int column, int row, int cells, int bits) {
  constexpr char32_t braille = 0x2800;
  long value = 0;
  int found = 0;
  for (int k = 0; k < cells; ++k) {
    char32_t c = terminal.At(column + k, row).character;
    if (c == U' ') c = braille;
    if (c < braille || c > braille + 0xFF) return -1;
    unsigned dots = unsigned(c - braille);
    // The masks are the left and right dot columns of a braille cell, left first and so more
    // significant. U+28C7 has dots 0xC7: the left column is full, a one, the right has only 0x80,
    // a zero, giving binary 10.
    for (unsigned mask : {0x47u, 0xB8u}) {
      unsigned lamp = dots & mask, bottom = mask == 0x47u ? 0x40u : 0x80u;
      if (lamp == 0) continue;
      if (lamp != mask && lamp != bottom) return -1;
      value = value << 1 | (lamp == mask);
      ++found;
    }
  }
  // The count tells missing or surplus lamps from leading zeros, which the value alone cannot.
  return found == bits ? value : -1;
}

long DecodeConsoleLamps(const PtyTerminal& terminal, int column, int row, int cells, int bits) {
  struct Shown {
    char32_t character;
    int lamps;  // 0 to 2
    unsigned value;
  };
  // In a two-lamp value the left lamp is bit 1 and the right bit 0.
  constexpr Shown shown[] = {{U' ', 0, 0}, {U'|', 1, 1}, {U'o', 1, 0}, {U'‖', 2, 3},
                             {U'b', 2, 2}, {U'd', 2, 1}, {U'∞', 2, 0}};
  long value = 0;
  int found = 0;
  for (int k = 0; k < cells; ++k) {
    char32_t c = terminal.At(column + k, row).character;
    const Shown* cell = nullptr;
    for (const Shown& s : shown)
      if (s.character == c) cell = &s;
    if (!cell) return -1;
    // Shifts by as many lamps as the cell holds, so a blank changes nothing: b then | gives 2,
    // then 2 << 1 | 1 = 5, from three lamps.
    value = value << cell->lamps | long(cell->value);
    found += cell->lamps;
  }
  return found == bits ? value : -1;
}
