// The console's operations and the glyph service, carried out on the screen model.
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>

#include "display/console.h"

// StartConsole fills this one shared screen and must run first, because keys, pauses, the bell and
// the clock go through its device pointer. Text passes from WriteText through WriteCharacter into
// the cells, and changed cells mark their row in dirtyRows for the drawing side. The cursor and
// window are stored in screen coordinates counted from 1, while MoveCursor and CursorColumn use
// positions within the window. Glyph changes also mark the rows that show the character.
Screen screen;

namespace {

constexpr uint8_t startAttribute = 0x07;

void MarkRow(int row) { screen.dirtyRows |= 1u << (row - 1); }

void MarkRowsShowing(uint8_t code) {
  for (int row = 1; row <= screenRows; ++row)
    for (const Cell& cell : screen.cells[row - 1])
      if (cell.code == code) {
        // One match is enough, since a row is marked as a whole.
        MarkRow(row);
        break;
      }
}

// Both columns are included and count from 1. The blanks take the current attribute, so clearing
// also spreads the current background.
void Blank(int row, int fromColumn, int toColumn) {
  for (int column = fromColumn; column <= toColumn; ++column)
    screen.cells[row - 1][column - 1] = {' ', screen.attribute};
  MarkRow(row);
}

void LineFeed() {
  if (screen.cursorRow < screen.windowBottom) {
    ++screen.cursorRow;
    return;
  }
  // With row counting from 1, cells[row] is the row below it. Going downwards copies each row
  // before it is overwritten, and only the window's columns move.
  for (int row = screen.windowTop; row < screen.windowBottom; ++row) {
    std::copy_n(&screen.cells[row][screen.windowLeft - 1],
                screen.windowRight - screen.windowLeft + 1,
                &screen.cells[row - 1][screen.windowLeft - 1]);
    MarkRow(row);
  }
  Blank(screen.windowBottom, screen.windowLeft, screen.windowRight);
}

void WriteCharacter(uint8_t c) {
  switch (c) {
    case 13: screen.cursorColumn = screen.windowLeft; return;
    case 10: LineFeed(); return;
    case 8:
      if (screen.cursorColumn > screen.windowLeft) --screen.cursorColumn;
      return;
    case 7: screen.device->Bell(); return;
  }
  screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1] = {c, screen.attribute};
  MarkRow(screen.cursorRow);
  // The wrap happens as soon as the last column is filled, so a character written in the window's
  // bottom right corner scrolls it at once.
  if (++screen.cursorColumn > screen.windowRight) {
    screen.cursorColumn = screen.windowLeft;
    LineFeed();
  }
}

// Ctrl-Break while break checking is on: the console empties the keyboard buffer, writes "^C"
// and a line end, and ends the program.
[[noreturn]] void BreakProgram() {
  // Drops the second half of an extended key, which lives here and not in the device's buffer.
  screen.pendingScan = -1;
  while (screen.device->KeyWaiting()) screen.device->ReadKey();
  WriteText("^C\r\n");
  EndProgram(255);
}

// Block elements by quadrant bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
constexpr char32_t quadrantBlocks[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                         U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

char32_t BlockElement(const Glyph& glyph) {
  int width = CellWidth(screen.screenType), height = CellHeight(screen.screenType);
  int lit[4] = {};
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (glyph.rows[row] & (0x8000 >> column))
        ++lit[(row >= height / 2) * 2 + (column >= width / 2)];
  // A quadrant counts as lit when at least half its pixels are. In a cell 10 wide and 14 high a
  // quarter is 35 pixels, so 18 are enough and 17 are not.
  int quarter = (width / 2) * (height / 2), bits = 0;
  for (int q = 0; q < 4; ++q)
    if (2 * lit[q] >= quarter) bits |= 1 << q;
  return quadrantBlocks[bits];
}

}  // namespace

// No system glyph has a row with its low byte clear, so these never equal one.
static constexpr std::array<Glyph, 256> MakePlaceholderFont() {
  std::array<Glyph, 256> font{};
  // The code goes into the high byte of the first row, which makes the 256 glyphs differ from one
  // another: code 65 gives 0x4100.
  for (int code = 0; code < 256; ++code) font[code].rows[0] = uint16_t(code << 8);
  return font;
}
const std::array<Glyph, 256> placeholderFont = MakePlaceholderFont();

void StartConsole(Device& device, const Glyph* font) {
  screen.device = &device;
  screen.screenType = device.ScreenType();
  screen.attribute = startAttribute;
  for (auto& row : screen.cells) std::fill(std::begin(row), std::end(row), Cell{' ', startAttribute});
  screen.windowLeft = 1, screen.windowTop = 1;
  screen.windowRight = screenColumns, screen.windowBottom = screenRows;
  screen.cursorColumn = 1, screen.cursorRow = 1;
  screen.cursorShape = cursorUnderline;
  screen.breakCheck = true;
  screen.pendingScan = -1;
  screen.seed = 0;
  // Only the pointer is kept, and SetGlyph compares against it later, so the font's 256 glyphs
  // must outlive the console's use. The copy below is the one that changes.
  screen.font = font;
  std::copy_n(font, 256, screen.glyphs);
  std::fill(std::begin(screen.redefined), std::end(screen.redefined), false);
  std::fill(std::begin(screen.standIns), std::end(screen.standIns), U'\0');
  screen.dirtyRows = (1u << screenRows) - 1;
  screen.glyphChanges = 0;
}

char32_t ShownCharacter(uint8_t code) {
  if (screen.standIns[code]) return screen.standIns[code];
  if (screen.redefined[code]) return BlockElement(screen.glyphs[code]);
  return cp865Unicode[code];
}

// The text console.

void SetWindow(int left, int top, int right, int bottom) {
  // A window that is empty or leaves the screen is ignored, and the old window and cursor stay.
  if (left < 1 || top < 1 || left > right || top > bottom || right > screenColumns ||
      bottom > screenRows)
    return;
  screen.windowLeft = left, screen.windowTop = top;
  screen.windowRight = right, screen.windowBottom = bottom;
  screen.cursorColumn = left, screen.cursorRow = top;
}

void ClearWindow() {
  for (int row = screen.windowTop; row <= screen.windowBottom; ++row)
    Blank(row, screen.windowLeft, screen.windowRight);
  screen.cursorColumn = screen.windowLeft, screen.cursorRow = screen.windowTop;
}

void ClearToLineEnd() { Blank(screen.cursorRow, screen.cursorColumn, screen.windowRight); }

void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > screen.windowRight - screen.windowLeft + 1 ||
      row > screen.windowBottom - screen.windowTop + 1)
    return;
  // Positions are relative to the window: column 3 in a window starting at column 10 is screen
  // column 12.
  screen.cursorColumn = screen.windowLeft + column - 1;
  screen.cursorRow = screen.windowTop + row - 1;
}

int CursorColumn() { return screen.cursorColumn - screen.windowLeft + 1; }

void SetForeground(uint8_t colour) {
  // Keeps the background bits and clears bit 7: colour 14 on attribute 0x17 gives 0x1E.
  screen.attribute = uint8_t((screen.attribute & 0x70) | (colour & 0x0F));
}

void SetBackground(uint8_t colour) {
  screen.attribute = uint8_t((screen.attribute & 0x0F) | ((colour & 0x07) << 4));
}

void WriteText(Text text) {
  for (char c : text) WriteCharacter(uint8_t(c));
}

void WriteLine(Text text) {
  WriteText(text);
  WriteText("\r\n");
}

uint8_t ReadKey() {
  // An extended key takes two calls: the first returns 0 and stores the scan code, the second
  // returns it from here without asking the device.
  if (screen.pendingScan >= 0) {
    uint8_t scanCode = uint8_t(screen.pendingScan);
    screen.pendingScan = -1;
    return scanCode;
  }
  Key key = screen.device->ReadKey();
  if (key.code == 3 && screen.breakCheck) BreakProgram();
  if (key.code == 0) screen.pendingScan = key.scan;
  return key.code;
}

bool KeyWaiting() { return screen.pendingScan >= 0 || screen.device->KeyWaiting(); }

void Pause(int ms) { screen.device->Pause(ms); }

void SetBreakCheck(bool on) { screen.breakCheck = on; }

void SetCursorShape(uint16_t shape) { screen.cursorShape = shape; }

uint16_t RandomBelow(uint16_t n) {
  // The seed wraps modulo 2^32 and advances even when n is 0. The result comes from its upper 16
  // bits: from seed 0 the first two calls with n = 10 give 0 and then 6.
  screen.seed = screen.seed * 134775813u + 1u;
  return n == 0 ? 0 : uint16_t((screen.seed >> 16) % n);
}

void SeedRandomFromClock() {
  TimeOfDay now = screen.device->Now();
  // Seconds and hundredths fill the upper half, hours and minutes the lower: 1:02:03.04 gives
  // 0x03040102.
  screen.seed = (uint32_t(now.seconds) * 256 + now.hundredths) * 65536u +
                uint32_t(now.hours) * 256 + now.minutes;
}

uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

void EndProgram(int exitCode) {
  // Only the low eight bits reach the device, so 256 ends as 0.
  screen.device->End(exitCode & 0xFF);
  std::abort();  // a device's End does not return
}

// The glyph service.

const uint8_t* GetScreenInfo() {
  // Static, so the returned pointer stays valid; later calls refresh the same buffer.
  static uint8_t info[32];
  info[screenInfoTypeByte] = screen.screenType;
  return info;
}

void GetGlyph(uint8_t code, Glyph& record) { record = screen.glyphs[code]; }

void SetGlyph(uint8_t code, const Glyph& record) {
  screen.glyphs[code] = record;
  // Setting the starting font's own glyph again clears the mark, and ShownCharacter goes back to
  // the code page's character.
  screen.redefined[code] = !(record == screen.font[code]);
  screen.standIns[code] = U'\0';
  ++screen.glyphChanges;
  MarkRowsShowing(code);
}

void SetStandIn(uint8_t code, char32_t character) {
  screen.standIns[code] = character;
  MarkRowsShowing(code);
}
