// The 16-colour text palette on terminals of 256, 16, 8 or no colours.
#include "platform/terminal/colourmap.h"

namespace {

constexpr Rgba Xterm256(int index) {
  if (index >= 232) {
    uint8_t level = uint8_t(8 + 10 * (index - 232));
    return {level, level, level, 0xFF};
  }
  constexpr uint8_t levels[6] = {0, 95, 135, 175, 215, 255};
  int cube = index - 16;
  return {levels[cube / 36], levels[cube / 6 % 6], levels[cube % 6], 0xFF};
}

// The terminal numbers the eight base colours red before blue, the palette blue before red.
constexpr short terminalOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

short Colour256(int paletteIndex) {
  static const auto table = [] {
    struct {
      short colour[16];
    } t{};
    for (int i = 0; i < 16; ++i) t.colour[i] = short(Nearest256(palette[i]));
    return t;
  }();
  return table.colour[paletteIndex];
}

int Luminance(Rgba colour) { return 299 * colour.r + 587 * colour.g + 114 * colour.b; }

}  // namespace

int Nearest256(Rgba colour) {
  auto square = [](int d) { return long(d) * d; };
  int best = 16;
  long bestDistance = -1;
  for (int index = 16; index < 256; ++index) {
    Rgba candidate = Xterm256(index);
    long distance = square(colour.r - candidate.r) + square(colour.g - candidate.g) +
                    square(colour.b - candidate.b);
    if (bestDistance < 0 || distance < bestDistance) best = index, bestDistance = distance;
  }
  return best;
}

TerminalColours MapAttribute(uint8_t attribute, int colours, bool colourOn) {
  int text = attribute & 0x0F, back = attribute >> 4 & 0x07;
  // Without colours a cell shows on the terminal's own ground or in reverse video, and bright
  // text in bold. Black and blue are the grounds that text stands on (the screen, the panel,
  // the title screen) and keep the terminal's ground; every other background is a bar, box or
  // field that stands out from them (the title bar, the CPU and memory boxes, the message box,
  // a highlight) and shows in reverse, whatever its text. So the title bar is reversed in the
  // colour scheme's light grey on red as in the monochrome one's black on light grey. Black
  // text on blue, which the terminal's ground would show as plain text, is reversed as well:
  // there the background is lighter than its text.
  if (!colourOn || colours < 8) {
    bool field = back > 1 || Luminance(palette[back]) > Luminance(palette[text]);
    return {-1, -1, (text & 8) != 0, field};
  }
  if (colours >= 256) return {Colour256(text), Colour256(back), false, false};
  if (colours >= 16)
    return {short(terminalOrder[text & 7] + (text & 8)), terminalOrder[back], false, false};
  return {terminalOrder[text & 7], terminalOrder[back], (text & 8) != 0, false};
}

int ChooseScreenType(int requested, const char* noColor, int terminalColours) {
  if (requested >= 0) return requested;
  if ((noColor && noColor[0]) || terminalColours < 8) return 1;
  return 0;
}
