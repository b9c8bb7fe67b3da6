// Turning a console font into the window's base font: one glyph per code page 865 code, fitted
// to the character cell of a screen type.
#pragma once

#include "console/glyphs.h"
#include "platform/psf.h"

struct BaseFont {
  Glyph glyphs[256];
  bool missing[256];  // the font has no glyph for the code; it shows the replacement glyph
};

// Line-drawing and block codes fill their whole cell so that neighbours join.
inline constexpr int firstFillCode = 179, lastFillCode = 223;
// The shades repeat their pattern into the cell's extra rows and columns.
inline constexpr int firstShadeCode = 176, lastShadeCode = 178;

// The cell the glyphs are fitted to: 8 x 10 (small) or 10 x 14 (large). The font's 8 columns
// go into bits 15-8 of the small cell and are centred in the large one, except the fill codes,
// which keep their columns at the left and repeat the rightmost one into the two extra
// columns. The font's rows are centred in the cell; the fill codes repeat their top and bottom
// rows into the rows above and below.
// Fonts with a reduced set of line-drawing glyphs draw the double lines with the single ones;
// boxFont (optional) gives the line-drawing and block codes first, where it has them.
// The pointers of the low codes fall back to the look-alikes that fonts list instead.
void ConvertFont(const PsfFont& font, const PsfFont* boxFont, bool largeCell, BaseFont& out);

// A hollow box inside the cell, which no code page character looks like.
Glyph ReplacementGlyph(bool largeCell);
