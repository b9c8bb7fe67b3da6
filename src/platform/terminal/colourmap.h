// The 16-colour text palette on terminals of 256, 16, 8 or no colours, and the screen type
// a terminal's colours give.
#pragma once

#include <cstdint>

#include "platform/palette.h"

struct TerminalColours {
  short foreground, background;  // the terminal's colour numbers, -1 without colours
  bool bold;                     // bright text where the terminal lacks the bright colours
  bool reverse;                  // a background shown without colours
};

// The nearest of the 256-colour terminal's fixed colours (16 to 255, the same everywhere).
int Nearest256(Rgba colour);

// How a cell's attribute (text colour bits 0-3, background 4-6) is shown on a terminal with
// the given number of colours; with colour off, by bold and reverse alone.
TerminalColours MapAttribute(uint8_t attribute, int colours, bool colourOn);

// The screen type given by --screen-type, else 0 (colour), or 1 (monochrome) when NO_COLOR
// is set and not empty or the terminal shows fewer than 8 colours.
int ChooseScreenType(int requested, const char* noColor, int terminalColours);
