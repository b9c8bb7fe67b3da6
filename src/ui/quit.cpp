// The quit dialog: yes ends the program with the goodbye screen, no repairs the panel.
#include "ui/quit.h"

#include "console/places.h"
#include "display/colours.h"
#include "display/lamps.h"
#include "display/panel.h"
#include "display/screenhelpers.h"
#include "display/text.h"
#include "texts/texts.h"
#include "ui/lastkey.h"
#include "ui/status.h"

namespace {

constexpr int lineLimit = 50;

// Both languages' yes letters count whichever language is shown.
bool IsYes(uint8_t key) { return key == 'J' || key == 'j' || key == 'Y' || key == 'y'; }
bool IsNo(uint8_t key) { return key == 'N' || key == 'n'; }

[[noreturn]] void SayGoodbye() {
  // MessageBox left the window at the box; without this only the box would be cleared.
  FullScreen();
  SetDefaultColours(colours.normalFg, colours.normalBg);
  ClearWindow();
  WriteText(texts->goodbye);
  WriteLine("");
  // The second pass swaps foreground and background, so the goodbye line ends up on a screen of
  // the opposite colours.
  SetDefaultColours(colours.normalBg, colours.normalFg);
  ClearWindow();
  WriteText(texts->goodbye);
  for (int i = 0; i < 3; ++i) WriteLine("");
  ShowCursor();
  RestoreSavedGlyphs();
  EndProgram(0);
}

}  // namespace

void MessageBox(Text line1, Text line2, Text line3, Text line4) {
  SetWindow(messageBoxLeft, messageBoxTop, messageBoxRight, messageBoxBottom);
  SetColours(colours.boxFg, colours.boxBg);
  ClearWindow();
  WriteText(boxTop);
  WriteLine("");
  for (int i = 0; i < 2; ++i) {
    WriteText(boxMiddle);
    WriteLine("");
  }
  WriteText(boxBottom);
  const Text lines[4] = {line1, line2, line3, line4};
  for (int k = 1; k <= 4; ++k) {
    Text line = Cut(lines[k - 1], lineLimit);
    // The box is 34 columns wide with the frame at 1 and 34. A line of 10 characters starts at (33
    // - 10) / 2 + 2 = 13 and ends at 22, with 11 free columns on either side.
    MoveCursor((33 - int(line.size())) / 2 + 2, k);
    WriteText(line);
  }
  RestoreColours();
  Beep();
}

void QuitDialog() {
  ClearMenuBar();
  SetTitle(texts->quitTitle);
  MessageBox("", texts->quitQuestion, texts->quitAnswers, "");
  do {
    lastKey = ReadWholeKey(' ');  // an extended key counts as the space bar, neither answer
    if (!IsYes(lastKey) && !IsNo(lastKey)) Beep();
  } while (!IsYes(lastKey) && !IsNo(lastKey));
  // SayGoodbye does not return, so the panel is redrawn after a no alone.
  if (IsYes(lastKey)) SayGoodbye();
  RedrawCoveredPanel();
}
