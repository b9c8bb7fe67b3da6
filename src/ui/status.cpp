// Status lines: each routine sets its own colours and returns to the remembered pair.
#include "ui/status.h"

#include "console/places.h"
#include "display/colours.h"
#include "display/screenhelpers.h"
#include "display/text.h"
#include "texts/texts.h"
#include "ui/lastkey.h"

namespace {

constexpr int textLimit = 80;

void NormalColours() { SetColours(colours.normalFg, colours.normalBg); }
void SwappedColours() { SetColours(colours.normalBg, colours.normalFg); }

}  // namespace

// Blanks the title area before writing, since a shorter centred title would leave the ends of a
// longer one. An empty text leaves the area bare.
void SetTitle(Text text) {
  MoveCursor(titleLeft, titleRow);
  SetColours(colours.titleFg, colours.titleBg);
  WriteText("                                        ");
  SetColours(15, 0);
  if (!text.empty()) {
    // Two characters more than a text's limit, for the blank on either side.
    FixedText<textLimit + 2> framed;
    framed.Append(" ");
    framed.Append(text);
    framed.Append(" ");
    WriteCentred(titleRow, framed);
  }
  RestoreColours();
}

void ClearMenuBar() {
  MoveCursor(1, menuBarRow);
  NormalColours();
  ClearToLineEnd();
  // The title goes with the bar, so a caller that wants one sets it after this call.
  SetTitle("");
  RestoreColours();
}

void ShowMessage(Text text) {
  MoveCursor(1, messageRow);
  NormalColours();
  ClearToLineEnd();
  SwappedColours();
  WriteText(Cut(text, textLimit));
  RestoreColours();
}

void ClearMessageLine() {
  MoveCursor(1, messageRow);
  NormalColours();
  ClearToLineEnd();
  RestoreColours();
}

void WaitForKey() {
  SwappedColours();
  // Written where the cursor stands, which after ShowMessage is right behind the message.
  WriteText(texts->pressAKey);
  RestoreColours();
  Beep();
  ReadWholeKey(keepScanCode);
  // The key only acknowledges the message. Leaving a space here keeps a calling dialog from acting
  // on it, for instance on an Escape that would end its loop.
  lastKey = ' ';
  ClearMessageLine();
}

void ProgrammingError(Text text) {
  FixedText<textLimit> message;
  message.Append(texts->programmingError);
  message.Append(text);
  ShowMessage(message);
  WaitForKey();
}
