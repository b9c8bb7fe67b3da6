// The real tobul in a pseudo-terminal, its output read through a terminal emulator.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

struct PtyOptions {
  int columns = 80, rows = 25;
  std::string program;                 // empty: tobul
  std::vector<std::string> arguments;  // after the program name
  // NAME=VALUE added to TERM=xterm-256color, LANG=C.UTF-8 (replacing those), NAME alone removed.
  std::vector<std::string> environment;
  bool separateInput = false;  // standard input on a second pseudo-terminal, to close it alone
};

struct EmulatedCell {
  char32_t character;
  int foreground, background;  // colour index, or -1 for the terminal's default
  bool bold, reverse;
};

struct ChildEnd {
  bool exited;    // by itself, else killed by a signal
  int code;       // the exit code, or the signal
  long maxRssKb;  // the peak resident memory
  double cpuSeconds;
};

class PtyTerminal {
 public:
  explicit PtyTerminal(const PtyOptions& options = {});
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Sends bytes as typed, reading the output meanwhile so that neither side stalls. A program
  // that stops taking them fails the test with the screen after timeoutMs; false then, and when
  // the program has ended before all were taken.
  bool Type(std::string_view bytes, int timeoutMs = 20000);
  // Reads output for up to ms milliseconds (returns early once the program falls quiet for
  // quietMs, when quietMs >= 0).
  void Pump(int ms, int quietMs = -1);
  // Reads output until the condition holds; false after timeoutMs.
  bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
  bool WaitForText(std::string_view text, int timeoutMs = 20000);
  // Waits for the child to end, reading its last output.
  bool WaitForEnd(ChildEnd& end, int timeoutMs = 20000);
  void Resize(int columns, int rows);
  void Signal(int signal);
  void CloseInput();  // only with separateInput

  // The emulated screen, 1-based.
  EmulatedCell At(int column, int row) const;
  std::string Row(int row) const;  // UTF-8, trailing blanks kept
  std::string Text() const;        // all rows, each ending in a line feed
  bool Contains(std::string_view text) const { return Text().find(text) != std::string::npos; }
  bool AltScreen() const { return altScreen; }
  bool CursorVisible() const { return cursorVisible; }
  int Columns() const { return columns; }
  int Rows() const { return rows; }

  termios Modes() const;          // of the terminal the program runs in
  pid_t ForegroundGroup() const;  // the terminal's foreground process group
  termios ModesAtStart() const { return modesAtStart; }
  pid_t Pid() const { return pid; }
  long long BytesRead() const { return bytesRead; }
  // Called after each piece of output has reached the emulator.
  std::function<void(std::string_view)> onOutput;

 private:
  bool ReadOnce(int timeoutMs);
  static int OnTermProp(int prop, void* value, void* user);

  int master = -1, slave = -1, inputMaster = -1;
  pid_t pid = -1;
  bool ended = false;
  int columns, rows;
  VTerm* vt = nullptr;
  VTermScreen* vtScreen = nullptr;
  bool altScreen = false, cursorVisible = true;
  termios modesAtStart{};
  long long bytesRead = 0;
  friend struct PtyCallbacks;
};

// Reads a register's lamps: starting at the cell, the braille columns of cells are lamps,
// a full column a one, a column with only its bottom dot a zero, an empty column a gap.
// Returns the value of the first bits lamps, or -1 when the cells show something else.
long DecodeLamps(const PtyTerminal& terminal, int column, int row, int cells, int bits);

// The same for the Linux console's lamps: a bar (|) lit, a ring (o) dark, two to a cell as
// ‖ (both lit), b (left lit), d (right lit) and ∞ (both dark).
long DecodeConsoleLamps(const PtyTerminal& terminal, int column, int row, int cells, int bits);

// True when both hold the same terminal modes.
bool SameModes(const termios& a, const termios& b);

// The path of the program under test.
const char* TobulPath();
