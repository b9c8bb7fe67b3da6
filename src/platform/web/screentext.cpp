// The screen's text for screen readers, with the lamps read from their braille stand-ins.
#include "platform/web/screentext.h"

#include "console/codepage.h"
#include "display/lamps.h"

namespace {

constexpr char32_t brailleLast = 0x28FF;
constexpr LampDots dotColumns[2] = {leftLampDots, rightLampDots};

// Writes what the cell reads as; returns the bytes written.
int CellText(const Screen& screen, uint8_t code, char* out) {
  char32_t shown = ShownCharacter(screen, code);
  if (shown < brailleBlank || shown > brailleLast || shown == brailleBlank)
    return EncodeUtf8(shown, out);
  unsigned dots = unsigned(shown - brailleBlank);
  char32_t read[2] = {};
  int count = 0;
  for (const LampDots& column : dotColumns) {
    unsigned set = dots & column.lit;
    if (set == 0) continue;
    if (set == column.lit)
      read[count++] = U'1';
    else if (set == column.dark)
      read[count++] = U'0';
    else
      return EncodeUtf8(shown, out);  // no lamp: shown as it is
  }
  int length = 0;
  for (int i = 0; i < count; ++i) length += EncodeUtf8(read[i], out + length);
  return length;
}

}  // namespace

int ScreenText(const Screen& screen, int first, int last, char* out) {
  char* end = out;
  for (int row = first; row <= last; ++row) {
    char* lastShown = end;  // past the last character that is not a blank
    for (int column = 0; column < screenColumns; ++column) {
      int length = CellText(screen, screen.cells[row - 1][column].code, end);
      bool blank = length == 1 && *end == ' ';
      end += length;
      if (!blank) lastShown = end;
    }
    if (lastShown < end) end = lastShown;
    *end++ = '\n';
  }
  *end = '\0';
  return int(end - out);
}
