// Fitting console font glyphs to the character cells of the screen types.
#include "platform/fontconvert.h"

#include "console/codepage.h"

namespace {

int CellWidthFor(bool largeCell) { return largeCell ? 10 : 8; }
int CellHeightFor(bool largeCell) { return largeCell ? 14 : 10; }

uint16_t Columns(int first, int last) {
  uint16_t bits = 0;
  for (int column = first; column <= last; ++column) bits |= uint16_t(0x8000 >> column);
  return bits;
}

// One font row (bit 7 leftmost) as a cell row word.
uint16_t RowWord(uint8_t fontRow, int code, bool largeCell) {
  bool fill = code >= firstFillCode && code <= lastFillCode;
  bool shade = code >= firstShadeCode && code <= lastShadeCode;
  if (!largeCell) return uint16_t(fontRow << 8);
  if (fill) return uint16_t(fontRow << 8 | ((fontRow & 1) ? 0x00C0 : 0));
  if (shade) return uint16_t(fontRow << 8 | (fontRow >> 6) << 6);  // columns 0, 1 again
  return uint16_t(fontRow << 7);
}

Glyph FitGlyph(const PsfFont& font, int glyph, int code, bool largeCell) {
  bool fill = code >= firstFillCode && code <= lastFillCode;
  bool shade = code >= firstShadeCode && code <= lastShadeCode;
  int cellHeight = CellHeightFor(largeCell);
  int offset = (cellHeight - font.height) / 2;  // negative: the font's outer rows are cut
  const uint8_t* rows = &font.rows[std::size_t(glyph) * std::size_t(font.height)];
  Glyph out{};
  for (int y = 0; y < cellHeight; ++y) {
    int r = y - offset;
    if (shade)
      r = ((r % font.height) + font.height) % font.height;
    else if (fill)
      r = r < 0 ? 0 : r >= font.height ? font.height - 1 : r;
    if (r < 0 || r >= font.height) continue;
    out.rows[y] = RowWord(rows[r], code, largeCell);
  }
  return out;
}

// Characters with the same shape under another name, for fonts that list only one of them:
// the pointers that the arrows of the panel use.
struct LookAlike {
  char32_t character, alternative;
};
constexpr LookAlike lookAlikes[] = {
    {U'\u25BA', U'\u25B6'},
    {U'\u25BA', U'\u25B8'},  // right-pointing pointer
    {U'\u25C4', U'\u25C0'},
    {U'\u25C4', U'\u25C2'},  // left-pointing pointer
};

int GlyphOrLookAlike(const PsfFont& font, char32_t character) {
  int glyph = GlyphFor(font, character);
  for (const LookAlike& like : lookAlikes)
    if (glyph < 0 && like.character == character) glyph = GlyphFor(font, like.alternative);
  return glyph;
}

}  // namespace

Glyph ReplacementGlyph(bool largeCell) {
  int width = CellWidthFor(largeCell), height = CellHeightFor(largeCell);
  Glyph box{};
  box.rows[1] = box.rows[height - 2] = Columns(1, width - 2);
  for (int y = 2; y < height - 2; ++y) box.rows[y] = Columns(1, 1) | Columns(width - 2, width - 2);
  return box;
}

void ConvertFont(const PsfFont& font, const PsfFont* boxFont, bool largeCell, BaseFont& out) {
  for (int code = 0; code < 256; ++code) {
    bool boxCode = code >= firstShadeCode && code <= lastFillCode;
    int boxGlyph = boxFont && boxCode ? GlyphFor(*boxFont, cp865Unicode[code]) : -1;
    int glyph = boxGlyph >= 0 ? boxGlyph : GlyphOrLookAlike(font, cp865Unicode[code]);
    const PsfFont& source = boxGlyph >= 0 ? *boxFont : font;
    out.missing[code] = glyph < 0;
    out.glyphs[code] =
        glyph < 0 ? ReplacementGlyph(largeCell) : FitGlyph(source, glyph, code, largeCell);
  }
}
