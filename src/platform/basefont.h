// The window's base font, converted from the console fonts at build time and compiled in.
#pragma once

#include <cstdint>

#include "console/glyphs.h"

extern const Glyph smallCellFont[256];  // 8 x 10 cells, from the 8 x 8 font
extern const Glyph largeCellFont[256];  // 10 x 14 cells, from the 8 x 14 font
// Codes the fonts lack, which show the replacement glyph.
extern const bool smallCellMissing[256];
extern const bool largeCellMissing[256];

inline const Glyph* BaseFontFor(uint8_t screenType) {
  return screenType < 2 ? smallCellFont : largeCellFont;
}
