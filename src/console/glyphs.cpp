// The glyph service on the screen model's glyph table.
#include "console/glyphs.h"

#include "console/consolestate.h"

namespace {

// Marks only the device's change record: cells keep their codes, so the row signatures hashed from
// them stay valid.
void MarkRowsShowing(uint8_t code) {
  for (int row = 1; row <= screenRows; ++row)
    for (const Cell& cell : screen.cells[row - 1])
      if (cell.code == code) {
        screen.dirtyRows |= 1u << (row - 1);
        break;
      }
}

}  // namespace

const uint8_t* GetScreenInfo() {
  // Static, so the returned pointer outlives the call; bytes other than the type stay zero.
  static uint8_t info[32];
  info[screenInfoTypeByte] = screen.screenType;
  return info;
}

void GetGlyph(uint8_t code, Glyph& record) { record = screen.glyphs[code]; }

void SetGlyph(uint8_t code, const Glyph& record) {
  screen.glyphs[code] = record;
  // Compared with the font given at start, so setting that pattern again clears the flag.
  screen.redefined[code] = !(record == screen.font[code]);
  screen.standIns[code] = U'\0';
  MarkRowsShowing(code);
}

void SetStandIn(uint8_t code, char32_t character) {
  screen.standIns[code] = character;
  MarkRowsShowing(code);
}
