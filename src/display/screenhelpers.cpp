// Positioned and aligned writing, the bell and the cursor: the small helpers every display uses.
#include "display/screenhelpers.h"

#include "display/text.h"

namespace {

constexpr int textLimit = 80;

}  // namespace

void FullScreen() { SetWindow(1, 1, 80, 25); }

void WriteAt(int column, int row, Text text) {
  MoveCursor(column, row);
  WriteText(Cut(text, textLimit));
}

void WriteRightAligned(int row, Text text) {
  text = Cut(text, textLimit);
  MoveCursor(81 - int(text.size()), row);
  WriteText(text);
}

// An 80-character text would start in column 0, which MoveCursor ignores; it starts in
// column 1 instead of wherever the cursor happens to stand.
void WriteCentred(int row, Text text) {
  text = Cut(text, textLimit);
  int column = (81 - int(text.size())) / 2;
  MoveCursor(column < 1 ? 1 : column, row);
  WriteText(text);
}

void Beep() { WriteText("\a"); }

void HideCursor() { SetCursorShape(0x2000); }

void ShowCursor() { SetCursorShape(0x000F); }
