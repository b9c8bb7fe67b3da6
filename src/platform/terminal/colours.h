// The 16-colour text palette on terminals of 256, 16, 8 or no colours.
#pragma once

#include <cstdint>

struct TerminalColours {
  short foreground, background;  // the terminal's colour numbers, -1 without colours
  bool bold;                     // bright text where the terminal lacks the bright colours
  bool reverse;                  // a background shown without colours
};

// The palette's own values, 0xRRGGBB: black, blue, green, cyan, red, magenta, brown, light
// grey, then the bright eight.
extern const uint32_t textPalette[16];

// The nearest of the 256-colour terminal's fixed colours (16 to 255, the same everywhere).
int Nearest256(uint32_t rgb);

// How a cell's attribute (text colour bits 0-3, background 4-6) is shown on a terminal with
// the given number of colours; with colour off, by bold and reverse alone.
TerminalColours MapAttribute(uint8_t attribute, int colours, bool colourOn);
