// The screen as text for screen readers: code page 865 as Unicode, lamps as binary digits.
#pragma once

#include "console/screen.h"

// The most bytes one row takes: a cell gives at most two characters of three bytes each.
inline constexpr int rowTextCapacity = screenColumns * 6;
inline constexpr int ScreenTextCapacity(int rowCount) {
  return rowCount * (rowTextCapacity + 1) + 1;
}

// Writes rows first to last (1-based) into out, which holds ScreenTextCapacity(rows): each row
// without its trailing blanks and ending in a line feed, the whole closed by a zero byte.
// Characters are shown as the screen shows them (ShownCharacter) in UTF-8, except the lamps:
// a braille stand-in reads as its lamps, "1" for a lit one and "0" for a dark one, so that a
// lamp group's three cells read as its four binary digits.
// Returns the length without the zero byte.
int ScreenText(const Screen& screen, int first, int last, char* out);
