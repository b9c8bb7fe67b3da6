// The text console's operations, carried out on the screen model, and its waits on the device.
#include "console/consolestate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/characters.h"
#include "console/console.h"

// Writes go into the cells of one shared screen at the cursor, in the current attribute, and each
// row written is marked in a dirty-row mask. Nothing reaches the device until a key read, a key
// query, a pause or the program's end passes through Shown, which presents the screen first.
// StartConsole must run before the other operations, since it sets the device, window and speed
// they use. Outside it, the cursor stays inside the window, which the cell indexing relies on.
Console console;
Screen screen;

namespace {

constexpr uint8_t startAttribute = 0x07;

// Rows count from 1 but bits from 0, so row 3 sets bit 2 (0x4).
void MarkRow(int row) { screen.dirtyRows |= 1u << (row - 1); }

void Blank(int row, int fromColumn, int toColumn) {
  for (int column = fromColumn; column <= toColumn; ++column)
    screen.cells[row - 1][column - 1] = {' ', console.attribute};
  MarkRow(row);
}

void LineFeed() {
  if (screen.cursorRow < console.windowBottom) {
    ++screen.cursorRow;
    return;
  }
  // cells[row] is the 1-based row below row, so each line moves up one. Going from the top down
  // reads every source before it is overwritten: in a window of rows 5 to 8, rows 6, 7, 8 land on
  // 5, 6, 7, then row 8 is blanked. Columns outside the window stay put.
  for (int row = console.windowTop; row < console.windowBottom; ++row) {
    std::copy_n(&screen.cells[row][console.windowLeft - 1],
                console.windowRight - console.windowLeft + 1,
                &screen.cells[row - 1][console.windowLeft - 1]);
    MarkRow(row);
  }
  Blank(console.windowBottom, console.windowLeft, console.windowRight);
}

void WriteCharacter(uint8_t c) {
  switch (c) {
    case cp::enter:
      screen.cursorColumn = console.windowLeft;
      return;
    case cp::lineFeed:
      LineFeed();
      return;
    case cp::backspace:
      if (screen.cursorColumn > console.windowLeft) --screen.cursorColumn;
      return;
    case cp::alert:
      console.device->Bell();
      return;
  }
  screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1] = {c, console.attribute};
  MarkRow(screen.cursorRow);
  // The wrap comes at once, not with the next character, so filling the window's bottom right cell
  // already scrolls it.
  if (++screen.cursorColumn > console.windowRight) {
    screen.cursorColumn = console.windowLeft;
    LineFeed();
  }
}

// Every wait hands the device the screen first, so a device draws only when the system
// waits, never after each write.
Device& Shown() {
  console.device->Present(screen);
  return *console.device;
}

// Ctrl-Break while break checking is on: the console empties the keyboard buffer, writes "^C"
// and a line end, and ends the program.
[[noreturn]] void BreakProgram() {
  // The drain below asks the device directly rather than through the console's ReadKey, so a
  // second Ctrl-C in the queue is discarded and cannot start another break.
  console.pendingScan = -1;
  while (Shown().KeyWaiting()) Shown().ReadKey();
  WriteText("^C\r\n");
  EndProgram(255);
}

}  // namespace

// A journal restart calls this again in the same process, so it has to reset every field of
// console, not only those that differ from zero.
void StartConsole(Device& device, const Glyph* font, double speed) {
  console.device = &device;
  console.attribute = startAttribute;
  console.windowLeft = 1, console.windowTop = 1;
  console.windowRight = screenColumns, console.windowBottom = screenRows;
  console.breakCheck = true;
  console.pendingScan = -1;
  console.seed = 0;
  console.speed = speed;
  screen.screenType = device.ScreenType();
  for (auto& row : screen.cells)
    std::fill(std::begin(row), std::end(row), Cell{' ', startAttribute});
  screen.cursorColumn = 1, screen.cursorRow = 1;
  screen.cursorShape = cursorUnderline;
  screen.font = font;
  std::copy_n(font, 256, screen.glyphs);
  std::fill(std::begin(screen.redefined), std::end(screen.redefined), false);
  std::fill(std::begin(screen.standIns), std::end(screen.standIns), U'\0');
  // Marking every row makes the first Present draw the whole screen.
  screen.dirtyRows = allRows;
}

void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || left > right || top > bottom || right > screenColumns ||
      bottom > screenRows)
    return;
  console.windowLeft = left, console.windowTop = top;
  console.windowRight = right, console.windowBottom = bottom;
  // The old cursor may lie outside the new window, so it moves to the top left corner. Rejected
  // bounds leave both window and cursor as they were.
  screen.cursorColumn = left, screen.cursorRow = top;
}

void ClearWindow() {
  for (int row = console.windowTop; row <= console.windowBottom; ++row)
    Blank(row, console.windowLeft, console.windowRight);
  screen.cursorColumn = console.windowLeft, screen.cursorRow = console.windowTop;
}

void ClearToLineEnd() { Blank(screen.cursorRow, screen.cursorColumn, console.windowRight); }

void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > console.windowRight - console.windowLeft + 1 ||
      row > console.windowBottom - console.windowTop + 1)
    return;
  screen.cursorColumn = console.windowLeft + column - 1;
  screen.cursorRow = console.windowTop + row - 1;
}

int CursorColumn() { return screen.cursorColumn - console.windowLeft + 1; }

void SetForeground(uint8_t colour) {
  // The mask 0x70 keeps the background and clears bit 7: on attribute 0x17, colour 14 gives 0x1E.
  console.attribute = uint8_t((console.attribute & 0x70) | (colour & 0x0F));
}

void SetBackground(uint8_t colour) {
  console.attribute = uint8_t((console.attribute & 0x0F) | ((colour & 0x07) << 4));
}

void WriteText(Text text) {
  for (char c : text) WriteCharacter(uint8_t(c));
}

void WriteLine(Text text) {
  WriteText(text);
  WriteText("\r\n");
}

uint8_t ReadKey() {
  // The second half of an extended key comes back before the break check, so a scan code equal to
  // Ctrl-C's code cannot end the program.
  if (console.pendingScan >= 0) {
    uint8_t scanCode = uint8_t(console.pendingScan);
    console.pendingScan = -1;
    return scanCode;
  }
  Key key = Shown().ReadKey();
  if (key.code == cp::ctrlC && console.breakCheck) BreakProgram();
  if (key.code == 0) console.pendingScan = key.scan;
  return key.code;
}

bool KeyWaiting() { return console.pendingScan >= 0 || Shown().KeyWaiting(); }

void Pause(int ms) { Shown().Pause(int(std::lround(ms / console.speed))); }

void SetBreakCheck(bool on) { console.breakCheck = on; }

void SetCursorShape(uint16_t shape) { screen.cursorShape = shape; }

uint16_t RandomBelow(uint16_t n) {
  // The 32-bit product wraps, and the seed advances even for n = 0. From seed 0, RandomBelow(100)
  // gives 0 (seed 1), then 56 (seed 134775814, upper half 2056).
  console.seed = console.seed * 134775813u + 1u;
  return n == 0 ? 0 : uint16_t((console.seed >> 16) % n);
}

void SeedRandomFromClock() {
  const TimeOfDay now = console.device->Now();
  // Seconds and hundredths fill the upper half, which RandomBelow draws from: 10:20:30.40 gives
  // 7720 above and 2580 below.
  console.seed = (uint32_t(now.seconds) * 256 + now.hundredths) * 65536u +
                 uint32_t(now.hours) * 256 + now.minutes;
}

uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

void EndProgram(int exitCode) {
  Shown().End(exitCode & 0xFF);
  std::abort();  // a device's End does not return
}
