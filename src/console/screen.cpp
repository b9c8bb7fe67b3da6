// What a font-drawing device shows for a code, and the placeholder font.
#include "console/screen.h"

#include "console/codepage.h"

namespace {

// Block elements by quadrant bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
constexpr char32_t quadrantBlocks[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                         U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

char32_t BlockElement(const Glyph& glyph, uint8_t screenType) {
  int width = CellWidth(screenType), height = CellHeight(screenType);
  int lit[4] = {};
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (glyph.rows[row] & (0x8000 >> column))
        ++lit[(row >= height / 2) * 2 + (column >= width / 2)];
  int quarter = (width / 2) * (height / 2), bits = 0;
  for (int q = 0; q < 4; ++q)
    if (2 * lit[q] >= quarter) bits |= 1 << q;
  return quadrantBlocks[bits];
}

// No system glyph has a row with its low byte clear, so these never equal one.
constexpr std::array<Glyph, 256> MakePlaceholderFont() {
  std::array<Glyph, 256> font{};
  for (int code = 0; code < 256; ++code) font[code].rows[0] = uint16_t(code << 8);
  return font;
}

}  // namespace

const std::array<Glyph, 256> placeholderFont = MakePlaceholderFont();

char32_t ShownCharacter(const Screen& screen, uint8_t code) {
  if (screen.standIns[code]) return screen.standIns[code];
  if (screen.redefined[code]) return BlockElement(screen.glyphs[code], screen.screenType);
  return cp865Unicode[code];
}
