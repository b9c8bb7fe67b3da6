// The terminal device: drawing, key reading, waiting and every way of ending, on ncursesw.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <initializer_list>

#include "console/characters.h"
#include "console/screen.h"
#include "platform/keyqueue.h"
#include "platform/signals.h"
#include "platform/terminal/colourmap.h"
#include "platform/terminal/input.h"
#include "texts/texts.h"

namespace {

// What the signal handlers touch: filled at start, then only read.
struct Saved {
  termios modes;
  bool haveModes;
  char restore[256];  // the terminal's strings that leave full-screen mode, for a crash
  int restoreLength;
} saved;

struct State {
  int colours;
  bool colourOn;
  short pairs[128];  // the colour pair made for each attribute, 0 while none is
  int nextPair = 1;
  bool tooSmall, fullRedraw, noticeShown;
  int left, top;  // the terminal cell of the screen's top left corner
  Screen* shown;  // the screen the console last handed over, drawn again after a resize
  KeyQueue<4096> keys;
} state;

const char inputEnded[] = "tobul: the terminal's input has ended\n";

// Only async-signal-safe calls: the prepared strings and the saved modes.
void OnCrash(int signal) {
  if (saved.restoreLength > 0 && write(STDOUT_FILENO, saved.restore, saved.restoreLength) < 0) {
    // nothing more can be done for the terminal
  }
  if (saved.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchCrash(int signal) {
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void AppendRestore(const char* capability) {
  const char* text = tigetstr(capability);
  if (!text || text == reinterpret_cast<const char*>(-1)) return;
  std::size_t length = std::strlen(text);
  if (saved.restoreLength + length >= sizeof saved.restore) return;
  std::memcpy(saved.restore + saved.restoreLength, text, length);
  saved.restoreLength += int(length);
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

[[noreturn]] void Finish(int exitCode, const char* message, FILE* to = stdout) {
  endwin();
  if (saved.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);
  if (message) std::fputs(message, to);
  std::fflush(stdout);
  std::exit(exitCode);
}

void Layout() {
  state.tooSmall = COLS < screenColumns || LINES < screenRows;
  state.left = state.tooSmall ? 0 : (COLS - screenColumns) / 2;
  state.top = state.tooSmall ? 0 : (LINES - screenRows) / 2;
  state.fullRedraw = true;
  state.noticeShown = false;
}

int PairFor(uint8_t attribute, short foreground, short background) {
  int key = attribute & 0x7F;
  if (!state.pairs[key] && state.nextPair < COLOR_PAIRS) {
    init_pair(short(state.nextPair), foreground, background);
    state.pairs[key] = short(state.nextPair++);
  }
  return state.pairs[key];
}

void DrawCell(const Screen& screen, int row, int column) {
  const Cell& cell = screen.cells[row][column];
  TerminalColours colours = MapAttribute(cell.attribute, state.colours, state.colourOn);
  attr_t attributes = (colours.bold ? A_BOLD : 0) | (colours.reverse ? A_REVERSE : 0);
  int pair =
      colours.foreground < 0 ? 0 : PairFor(cell.attribute, colours.foreground, colours.background);
  wchar_t text[2] = {wchar_t(ShownCharacter(screen, cell.code)), 0};
  cchar_t drawn;
  setcchar(&drawn, text, attributes, short(pair), nullptr);
  mvadd_wch(state.top + row, state.left + column, &drawn);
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

// The notice's lines from the row on, a blank row between two; the row after them.
int NoticeLines(const wchar_t (*notice)[128], int count, int row, bool draw) {
  for (int i = 0; i < count; ++i) row = CentredLines(notice[i], i == 0 ? row : row + 1, draw);
  return row;
}

void DrawNotice() {
  wchar_t notice[2][128];
  int count = 0;
  for (const char* format : texts->sizeNotice) {
    if (!format) continue;
    char line[128];
    std::snprintf(line, sizeof line, format, COLS, LINES);
    std::mbstowcs(notice[count++], line, 128);
  }
  int height = NoticeLines(notice, count, 0, false);
  int top = height < LINES ? (LINES - height) / 2 : 0;
  attrset(A_NORMAL);
  erase();
  NoticeLines(notice, count, top, true);
  curs_set(0);
  state.noticeShown = true;
}

// Draws the rows of the shown screen that changed, all of them after a resize.
void Draw() {
  if (!state.shown) return;
  Screen& screen = *state.shown;
  if (state.tooSmall) {
    if (!state.noticeShown) DrawNotice();
    TakeDirtyRows(screen);
    refresh();
    return;
  }
  uint32_t rows = TakeDirtyRows(screen);
  if (state.fullRedraw) {
    attrset(A_NORMAL);
    erase();
    rows = allRows;
    state.fullRedraw = false;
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
    move(state.top + row - 1, state.left + column - 1);
  }
  refresh();
}

void Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  Layout();
  Draw();
}

void Push(Key key) {
  // Keys typed at the notice are dropped; Ctrl-C ends the program as an interrupt would.
  if (state.tooSmall) {
    if (key.code == cp::ctrlC) Finish(SignalExitCode(SIGINT), nullptr);
    return;
  }
  state.keys.Push(key);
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

// Moves every key the library can give now into the queue.
void Drain() {
  for (;;) {
    InputEvent event = ReadEvent(0);
    if (event.kind == InputEvent::none) return;
    DecodeInput(event, ReadEvent, Push);
  }
}

void HandleSignals() {
  while (int signal = TakeSignal()) {
    if (signal == SIGWINCH) {
      Resize();
    } else if (signal == SIGCONT) {
      reset_prog_mode();
      clearok(curscr, TRUE);
      Resize();
    } else {
      Finish(SignalExitCode(signal), nullptr);
    }
  }
}

// Blocks until a key, a signal or the time runs out (-1: no limit). Input that signals
// readiness but holds nothing means the terminal has gone: the end, never a spin.
void Wait(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalPipe(), POLLIN, 0}};
  if (poll(fds, 2, timeoutMs) < 0) return;
  if (fds[1].revents & POLLIN) HandleSignals();
  if (fds[0].revents & (POLLERR | POLLNVAL)) Finish(1, inputEnded, stderr);
  if (fds[0].revents & (POLLIN | POLLHUP)) {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0) Finish(1, inputEnded, stderr);
  }
}

long long MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

}  // namespace

bool TerminalDevice::Start(int requestedType) {
  saved.haveModes = tcgetattr(STDIN_FILENO, &saved.modes) == 0;
  // Installed before the library starts, so that it keeps its own handlers out of these.
  if (!CatchEndingSignals()) {
    std::perror("tobul");
    return false;
  }
  CatchSignal(SIGWINCH);
  CatchSignal(SIGCONT);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) CatchCrash(signal);

  const char* shortcoming = TerminalShortcoming();
  if (shortcoming || !newterm(nullptr, stdout, stdin)) {
    const char* type = std::getenv("TERM");
    std::fprintf(stderr, "tobul: cannot use the terminal type \"%s\"%s%s\n", type ? type : "",
                 shortcoming ? ": " : "", shortcoming ? shortcoming : "");
    return false;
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
  state.colours = 0;
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    state.colours = COLORS;
  }
  const char* noColor = std::getenv("NO_COLOR");
  state.colourOn = state.colours >= 8 && !(noColor && noColor[0]);
  screenType = uint8_t(ChooseScreenType(requestedType, noColor, state.colours));
  for (const char* capability : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendRestore(capability);
  Layout();
  return true;
}

void TerminalDevice::Present(Screen& screen) {
  state.shown = &screen;
  Draw();
}

Key TerminalDevice::ReadKey() {
  for (;;) {
    Drain();
    if (state.keys.count > 0) return state.keys.Pop();
    Wait(-1);
  }
}

bool TerminalDevice::KeyWaiting() {
  Wait(0);
  Drain();
  return state.keys.count > 0;
}

void TerminalDevice::Pause(int ms) {
  long long deadline = MonotonicMs() + ms;
  for (;;) {
    Drain();
    long long left = deadline - MonotonicMs();
    if (left <= 0) return;
    Wait(int(left));
  }
}

void TerminalDevice::Bell() { beep(); }

void TerminalDevice::End(int exitCode) {
  char goodbye[64];  // the goodbye screen's line, left behind in the shell
  Utf8Line(texts->goodbye, goodbye, sizeof goodbye);
  Finish(exitCode, exitCode == 0 ? goodbye : exitCode == 255 ? "^C\n" : nullptr);
}
