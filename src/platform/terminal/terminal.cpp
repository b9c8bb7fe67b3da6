// The terminal device: drawing, key reading, waiting, stopping and every way of ending, on
// ncursesw.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <initializer_list>
#include <string_view>

#include "console/characters.h"
#include "console/codepage.h"
#include "console/screen.h"
#include "platform/options.h"
#include "platform/printable.h"
#include "platform/signals.h"
#include "platform/terminal/colourmap.h"
#include "platform/terminal/input.h"
#include "platform/terminal/linuxconsole.h"
#include "texts/texts.h"

namespace {

const char inputEnded[] = "tobul: the terminal's input has ended\n";

// A signal handler cannot be handed the device, so the crash handler reaches the device's
// prepared strings and saved modes through this one pointer, set before it is installed.
const TerminalDevice::Restore* crashRestore = nullptr;

// Only async-signal-safe calls: the prepared strings and the saved modes.
void OnCrash(int signal) {
  const TerminalDevice::Restore* restore = crashRestore;
  if (restore && restore->length > 0 &&
      write(STDOUT_FILENO, restore->text, std::size_t(restore->length)) < 0) {
    // nothing more can be done for the terminal
  }
  if (restore && restore->haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &restore->modes);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchCrash(int signal) {
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// The screen goes out in UTF-8 whatever the locale's character set: the environment's locale
// where it is UTF-8, else C.UTF-8 for the characters alone. nullptr, or why neither can be had.
const char* UseUtf8Locale() {
  auto utf8 = [] { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; };
  if (std::setlocale(LC_ALL, "") && utf8()) return nullptr;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") && utf8()) return nullptr;
  return "needs a UTF-8 locale, and C.UTF-8 is not installed";
}

// Why the terminal type cannot show the screen, or nullptr when it can. Every cell is placed
// by cursor addressing; without it the library falls back to moves that a terminal such as
// "dumb" does not have, and the screen comes out garbled. Asked of the terminal database alone,
// before anything is sent to the terminal.
const char* TerminalShortcoming() {
  int found = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &found) != OK)
    return found == 1   ? "it is a hard-copy or generic type"
           : found == 0 ? "the terminal database does not describe it"
                        : "the terminal database cannot be found";
  const char* cup = tigetstr("cup");
  bool placesCursor = cup && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return placesCursor ? nullptr : "it cannot move the cursor (no cup)";
}

// The notice's UTF-8 as wide characters, whatever the locale; cut to fit, always terminated.
template <std::size_t size>
void Widen(std::string_view text, wchar_t (&wide)[size]) {
  std::size_t at = 0, length = 0;
  while (at < text.size() && length + 1 < size) wide[length++] = wchar_t(DecodeUtf8(text, at));
  wide[length] = 0;
}

// Writes text centred on the row, folded at blanks where the terminal is narrower.
int CentredLines(const wchar_t* text, int row, bool draw) {
  int length = int(std::wcslen(text));
  while (length > 0) {
    int take = length;
    if (take > COLS) {
      take = COLS;
      while (take > 0 && text[take] != L' ') --take;
      if (take == 0) take = COLS;
    }
    if (draw) mvaddnwstr(row, (COLS - take) / 2, text, take);
    ++row;
    text += take, length -= take;
    while (length > 0 && *text == L' ') ++text, --length;
  }
  return row;
}

InputEvent ReadEvent(int waitMs) {
  if (waitMs) wtimeout(stdscr, waitMs);
  wint_t character;
  int result = wget_wch(stdscr, &character);
  if (waitMs) wtimeout(stdscr, 0);
  if (result == ERR) return {InputEvent::none, 0};
  return {result == KEY_CODE_YES ? InputEvent::keyCode : InputEvent::character,
          uint32_t(character)};
}

long long MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// The notice's lines from the row on, a blank row between two; the row after them.
int NoticeLines(const wchar_t (*notice)[128], int count, int row, bool draw) {
  for (int i = 0; i < count; ++i) row = CentredLines(notice[i], i == 0 ? row : row + 1, draw);
  return row;
}

// The parent of a process, from its line in /proc; -1 when it cannot be read.
pid_t ParentOf(pid_t pid) {
  char path[32], line[512];
  std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  ssize_t length = read(fd, line, sizeof line - 1);
  close(fd);
  if (length <= 0) return -1;
  line[length] = '\0';
  // "pid (name) state ppid ...": the name may hold blanks and parentheses.
  const char* end = std::strrchr(line, ')');
  int parent = -1;
  char state;
  if (!end || std::sscanf(end + 1, " %c %d", &state, &parent) != 2) return -1;
  return pid_t(parent);
}

// Whether a stop would be continued: the system drops the stop signals of a process group that
// no job control looks after, one where no member's parent is in another group of the same
// session (an orphaned group, as under setsid or a service). Asked along the program's
// ancestors within its group: one whose parent is a shell of this session that keeps jobs
// makes the group a job.
bool StopCanBeContinued() {
  const pid_t group = getpgrp(), session = getsid(0);
  pid_t member = getpid(), parent = getppid();
  for (int depth = 0; depth < 64 && parent > 0; ++depth) {
    if (getsid(parent) != session) return false;
    if (getpgid(parent) != group) return true;
    member = parent;
    parent = ParentOf(member);
  }
  return false;
}

// Output stopped by a Ctrl-S that the line editing read while the terminal was given back
// would stay stopped: in raw mode no Ctrl-Q starts it again. The program never stops its own
// output, so it starts it whatever stopped it.
void RestartOutput() {
  tcflow(STDOUT_FILENO, TCOOFF);
  tcflow(STDOUT_FILENO, TCOON);
}

}  // namespace

void TerminalDevice::AppendRestore(const char* capability) {
  const char* text = tigetstr(capability);
  if (!text || text == reinterpret_cast<const char*>(-1)) return;
  std::size_t length = std::strlen(text);
  if (std::size_t(restore.length) + length >= sizeof restore.text) return;
  std::memcpy(restore.text + restore.length, text, length);
  restore.length += int(length);
}

void TerminalDevice::Finish(int exitCode, const char* message, FILE* to) {
  endwin();
  if (restore.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &restore.modes);
  if (message) std::fputs(message, to);
  std::fflush(stdout);
  WarnOfUnusedReplayedKeys(Program::terminal);
  std::exit(exitCode);
}

void TerminalDevice::Layout() {
  tooSmall = COLS < screenColumns || LINES < screenRows;
  left = tooSmall ? 0 : (COLS - screenColumns) / 2;
  top = tooSmall ? 0 : (LINES - screenRows) / 2;
  fullRedraw = true;
  noticeShown = false;
}

int TerminalDevice::PairFor(uint8_t attribute, short foreground, short background) {
  int key = attribute & 0x7F;
  if (!pairs[key] && nextPair < COLOR_PAIRS) {
    init_pair(short(nextPair), foreground, background);
    pairs[key] = short(nextPair++);
  }
  return pairs[key];
}

void TerminalDevice::DrawCell(const Screen& screen, int row, int column) {
  const Cell& cell = screen.cells[row][column];
  TerminalColours mapped = MapAttribute(cell.attribute, colours, colourOn);
  attr_t attributes = (mapped.bold ? A_BOLD : 0) | (mapped.reverse ? A_REVERSE : 0);
  int pair =
      mapped.foreground < 0 ? 0 : PairFor(cell.attribute, mapped.foreground, mapped.background);
  char32_t character = ShownCharacter(screen, cell.code);
  if (linuxConsole) character = LinuxConsoleCharacter(character);
  wchar_t text[2] = {wchar_t(character), 0};
  cchar_t drawn;
  setcchar(&drawn, text, attributes, short(pair), nullptr);
  mvadd_wch(top + row, left + column, &drawn);
}

void TerminalDevice::DrawNotice() {
  wchar_t notice[2][128];
  int count = 0;
  for (const char* format : texts->sizeNotice) {
    if (!format) continue;
    char line[128];
    std::snprintf(line, sizeof line, format, COLS, LINES);
    Widen(line, notice[count++]);
  }
  int height = NoticeLines(notice, count, 0, false);
  int first = height < LINES ? (LINES - height) / 2 : 0;
  attrset(A_NORMAL);
  erase();
  NoticeLines(notice, count, first, true);
  curs_set(0);
  noticeShown = true;
}

// Draws the rows of the shown screen that changed, all of them after a resize.
void TerminalDevice::Draw() {
  if (!shown) return;
  Screen& screen = *shown;
  if (tooSmall) {
    if (!noticeShown) DrawNotice();
    TakeDirtyRows(screen);
    refresh();
    return;
  }
  uint32_t rows = TakeDirtyRows(screen);
  if (fullRedraw) {
    attrset(A_NORMAL);
    erase();
    rows = allRows;
    fullRedraw = false;
  }
  for (int row = 0; row < screenRows; ++row)
    if (rows & (1u << row))
      for (int column = 0; column < screenColumns; ++column) DrawCell(screen, row, column);
  bool hidden = screen.cursorShape & cursorHidden;
  // A cursor that starts in the cell's top lines is a block: the terminal's very visible one.
  curs_set(hidden ? 0 : (screen.cursorShape >> 8) < 4 ? 2 : 1);
  leaveok(stdscr, hidden);
  if (!hidden) {
    int row = screen.cursorRow < 1            ? 1
              : screen.cursorRow > screenRows ? screenRows
                                              : screen.cursorRow;
    int column = screen.cursorColumn < 1               ? 1
                 : screen.cursorColumn > screenColumns ? screenColumns
                                                       : screen.cursorColumn;
    move(top + row - 1, left + column - 1);
  }
  refresh();
}

void TerminalDevice::Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  Layout();
  Draw();
}

// Ctrl-Z or SIGTSTP, as every full-screen program takes them: the terminal given back as it was
// found, then the stop that the terminal itself would have made (the signal's own action, for
// the whole process group); on fg everything is drawn again. Where the system would drop the
// stop, nothing happens: given back for no one, the terminal would read the keys still coming
// with its own line editing, so that a Ctrl-S there stops the output for good and a Ctrl-C ends
// the program.
void TerminalDevice::Suspend() {
  if (!StopCanBeContinued()) return;
  endwin();
  if (restore.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &restore.modes);
  std::fflush(stdout);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  kill(0, SIGTSTP);
  CatchSignal(SIGTSTP);
  // Continued: the SIGCONT that says so is waiting on the pipe. Should the stop have been
  // dropped after all (the group orphaned since the check), the terminal is taken back the same.
  HandleSignals();
  if (isendwin()) Resume();
}

void TerminalDevice::Resume() {
  reset_prog_mode();
  RestartOutput();
  clearok(curscr, TRUE);
  Resize();
}

void TerminalDevice::Push(Key key) {
  if (canSuspend && key.code == suspendKey.code && key.scan == suspendKey.scan) return Suspend();
  // Keys typed at the notice are dropped; Ctrl-C ends the program as an interrupt would.
  if (tooSmall) {
    if (key.code == cp::ctrlC) Finish(SignalExitCode(SIGINT), nullptr);
    return;
  }
  keys.Push(key);
}

// Moves every key the library can give now into the queue.
void TerminalDevice::Drain() {
  for (;;) {
    InputEvent event = ReadEvent(0);
    if (event.kind == InputEvent::none) return;
    DecodeInput(event, ReadEvent, [this](Key key) { Push(key); });
  }
}

void TerminalDevice::HandleSignals() {
  while (int signal = TakeSignal()) {
    if (signal == SIGWINCH)
      Resize();
    else if (signal == SIGCONT)
      Resume();
    else if (signal == SIGTSTP)
      Suspend();
    else
      Finish(SignalExitCode(signal), nullptr);
  }
}

// Blocks until a key, a signal or the time runs out (-1: no limit). Input that signals
// readiness but holds nothing means the terminal has gone: the end, never a spin.
void TerminalDevice::Wait(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalPipe(), POLLIN, 0}};
  if (poll(fds, 2, timeoutMs) < 0) return;
  if (fds[1].revents & POLLIN) HandleSignals();
  if (fds[0].revents & (POLLERR | POLLNVAL)) Finish(1, inputEnded, stderr);
  if (fds[0].revents & (POLLIN | POLLHUP)) {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0) Finish(1, inputEnded, stderr);
  }
}

const char* TerminalDevice::Start(int requestedType) {
  if (const char* why = UseUtf8Locale()) return why;
  const char* type = std::getenv("TERM");
  if (!type || !type[0]) return "TERM is not set";
  restore.haveModes = tcgetattr(STDIN_FILENO, &restore.modes) == 0;
  // Installed before the library starts, so that it keeps its own handlers out of these.
  if (!CatchEndingSignals()) {
    std::snprintf(reason, sizeof reason, "cannot catch the signals: %s", std::strerror(errno));
    return reason;
  }
  for (int signal : {SIGWINCH, SIGCONT, SIGTSTP}) CatchSignal(signal);
  crashRestore = &restore;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) CatchCrash(signal);

  const char* shortcoming = TerminalShortcoming();
  if (shortcoming || !newterm(nullptr, stdout, stdin)) {
    std::snprintf(reason, sizeof reason, "cannot use the terminal type \"%s\"%s%s", Printable(type),
                  shortcoming ? ": " : "", shortcoming ? shortcoming : "");
    return reason;
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Mouse reports are never asked for; the library's reader for them would swallow the keys
  // after a broken one, so they go to the decoder, which drops every unknown sequence.
  keyok(KEY_MOUSE, FALSE);
  wtimeout(stdscr, 0);
  set_escdelay(escapeDelayMs);
  colours = 0;
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    colours = COLORS;
  }
  const char* noColor = std::getenv("NO_COLOR");
  colourOn = colours >= 8 && !(noColor && noColor[0]);
  screenType = uint8_t(ChooseScreenType(requestedType, noColor, colours));
  linuxConsole = IsLinuxConsole(type);
  // Raw keys bring the terminal's suspend character (Ctrl-Z unless stty says otherwise) as a
  // key; it stops the program, as it would stop one that reads lines.
  canSuspend = restore.haveModes && KeyForCharacter(restore.modes.c_cc[VSUSP], suspendKey);
  for (const char* capability : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendRestore(capability);
  Layout();
  return nullptr;
}

void TerminalDevice::Present(Screen& screen) {
  shown = &screen;
  Draw();
}

Key TerminalDevice::ReadKey() {
  for (;;) {
    Drain();
    if (keys.count > 0) return keys.Pop();
    Wait(-1);
  }
}

bool TerminalDevice::KeyWaiting() {
  Wait(0);
  Drain();
  return keys.count > 0;
}

void TerminalDevice::Pause(int ms) {
  long long deadline = MonotonicMs() + ms;
  for (;;) {
    Drain();
    long long remaining = deadline - MonotonicMs();
    if (remaining <= 0) return;
    Wait(int(remaining));
  }
}

void TerminalDevice::Bell() { beep(); }

void TerminalDevice::End(int exitCode) {
  char goodbye[64];  // the goodbye screen's line, left behind in the shell
  Utf8Line(texts->goodbye, goodbye, sizeof goodbye);
  Finish(exitCode, exitCode == 0 ? goodbye : exitCode == 255 ? "^C\n" : nullptr);
}
