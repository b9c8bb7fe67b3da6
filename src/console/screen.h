// The screen model that every device draws: 80 x 25 cells, the cursor, the glyph table.
#pragma once

#include <array>
#include <cstdint>

#include "console/glyphs.h"

inline constexpr int screenColumns = 80;
inline constexpr int screenRows = 25;
inline constexpr uint32_t allRows = (1u << screenRows) - 1;

struct Cell {
  uint8_t code;       // code page 865
  uint8_t attribute;  // text colour in bits 0-3, background in bits 4-6
};

// Cursor shapes as the video BIOS takes them: start scan line in the high byte, end scan line
// in the low byte, bit 13 set for an invisible cursor.
inline constexpr uint16_t cursorHidden = 0x2000;
inline constexpr uint16_t cursorBlock = 0x000F;
inline constexpr uint16_t cursorUnderline = 0x0607;

// What a device shows. The console writes it; a device reads it when the console hands it over
// before a wait, and takes the rows it has drawn off the change record.
struct Screen {
  Cell cells[screenRows][screenColumns];
  int cursorColumn, cursorRow;  // 1-based screen coordinates
  uint16_t cursorShape;
  uint8_t screenType;
  Glyph glyphs[256];
  const Glyph* font;       // the device's own glyphs, which the table starts with
  bool redefined[256];     // the glyph differs from the device's own
  char32_t standIns[256];  // 0, or the character that shows a redefined glyph in a font
  uint32_t dirtyRows;      // the change record: bit r - 1 for each row changed since drawn
};

// A placeholder for devices without a font of their own: each code gets a distinct glyph
// that none of the system's glyphs can equal.
extern const std::array<Glyph, 256> placeholderFont;

// The pixel size of a character cell: 8 x 10 for screen types 0 and 1, 10 x 14 above.
inline int CellWidth(uint8_t screenType) { return screenType < 2 ? 8 : 10; }
inline int CellHeight(uint8_t screenType) { return screenType < 2 ? 10 : 14; }

// The character a font-drawing device shows for a code: its stand-in, else for a redefined
// glyph a 2 x 2 block element sampled from the cell that the screen type gives, else the code
// page character.
char32_t ShownCharacter(const Screen& screen, uint8_t code);

// The rows changed since the device last drew, which it now draws.
inline uint32_t TakeDirtyRows(Screen& screen) {
  uint32_t rows = screen.dirtyRows;
  screen.dirtyRows = 0;
  return rows;
}
