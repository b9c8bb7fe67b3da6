// The 16-colour text palette on terminals of 256, 16, 8 or no colours.
#include "platform/terminal/colours.h"

#include <initializer_list>

// Turns a cell's attribute into colour numbers for the terminal at hand. MapAttribute splits the
// attribute into two palette indices and answers in one of four forms, from 256 colours down to
// bold and reverse alone. With 256 colours the indices go through a table filled once, on first
// use, by a nearest-colour search; with 16 or 8 they are only reordered.
const uint32_t textPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

// Valid for 16 to 255 only: from 232 up a grey ramp, below it a 6x6x6 cube. Index 130 is cube 114,
// so levels 3, 1 and 0 give 0xAF5F00.
constexpr uint32_t Xterm256(int index) {
  if (index >= 232) {
    uint32_t level = uint32_t(8 + 10 * (index - 232));
    return level << 16 | level << 8 | level;
  }
  constexpr uint32_t levels[6] = {0, 95, 135, 175, 215, 255};
  int cube = index - 16;
  return levels[cube / 36] << 16 | levels[cube / 6 % 6] << 8 | levels[cube % 6];
}

// The terminal numbers the eight base colours red before blue, the palette blue before red.
constexpr short terminalOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

short Colour256(int paletteIndex) {
  static const auto table = [] {
    struct {
      short colour[16];
    } t{};
    for (int i = 0; i < 16; ++i) t.colour[i] = short(Nearest256(textPalette[i]));
    return t;
  }();
  return table.colour[paletteIndex];
}

// The weights sum to 1000, so the result is at most 255000; it serves only to compare two colours.
int Luminance(uint32_t rgb) {
  return int(299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF));
}

}  // namespace

int Nearest256(uint32_t rgb) {
  auto channel = [](uint32_t c, int shift) { return int(c >> shift & 0xFF); };
  int best = 16;
  long bestDistance = -1;
  for (int index = 16; index < 256; ++index) {
    uint32_t candidate = Xterm256(index);
    long distance = 0;
    for (int shift : {16, 8, 0}) {
      long d = channel(rgb, shift) - channel(candidate, shift);
      distance += d * d;
    }
    // Strictly nearer, so the lowest index wins a tie; the negative start lets the first candidate
    // in.
    if (bestDistance < 0 || distance < bestDistance) best = index, bestDistance = distance;
  }
  return best;
}

TerminalColours MapAttribute(uint8_t attribute, int colours, bool colourOn) {
  int text = attribute & 0x0F, back = attribute >> 4 & 0x07;
  if (!colourOn || colours < 8)  // a background lighter than its text shows as reverse video
    return {-1, -1, (text & 8) != 0, Luminance(textPalette[back]) > Luminance(textPalette[text])};
  if (colours >= 256) return {Colour256(text), Colour256(back), false, false};
  // Attribute 0x1C: text 12 becomes 1 + 8 = 9, background 1 becomes 4.
  if (colours >= 16)
    return {short(terminalOrder[text & 7] + (text & 8)), terminalOrder[back], false, false};
  return {terminalOrder[text & 7], terminalOrder[back], (text & 8) != 0, false};
}
