// The program entry: the title screen and the fixed order in which every part is started.
#include "startup/startup.h"

#include "console/glyphs.h"
#include "console/places.h"
#include "display/colours.h"
#include "display/lamps.h"
#include "display/panel.h"
#include "display/screenhelpers.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "machine/predict.h"
#include "startup/titleglyphs.h"
#include "texts/texts.h"
#include "ui/lastkey.h"
#include "ui/menu.h"

namespace {

constexpr int logoColumn = 23, logoTopRow = 4;
constexpr int pictureColumn = 70, pictureTopRow = 3;

void DrawTitle() {
  SetForeground(11);
  for (int r = 0; r < logoRows; ++r) {
    MoveCursor(logoColumn, logoTopRow + r);
    WriteText(titleLogo[r]);
  }
  MoveCursor(24, 8);
  WriteText(texts->titleSubtitle);

  SetForeground(7);
  for (int r = 0; r < pictureRows; ++r) {
    MoveCursor(pictureColumn, pictureTopRow + r);
    for (int c = 0; c < pictureColumns; ++c) {
      char code = char(firstPictureCode + pictureColumns * r + c);
      WriteText(Text(&code, 1));
    }
  }

  SetForeground(11);
  MoveCursor(64, titlePromptRow);
  WriteText(texts->titlePrompt);
}

}  // namespace

void ShowTitleScreen() {
  SetBackground(1);
  Glyph saved[titleGlyphCount];
  for (int i = 0; i < titleGlyphCount; ++i) GetGlyph(uint8_t(firstTitleCode + i), saved[i]);
  const Glyph* set = titleGlyphs[GetScreenInfo()[screenInfoTypeByte] < 2 ? 0 : 1];
  for (int i = 0; i < titleGlyphCount; ++i) {
    Glyph transfer = set[i];
    SetGlyph(uint8_t(firstTitleCode + i), transfer);
    SetStandIn(uint8_t(firstTitleCode + i), titleStandIns[i]);
  }
  ClearWindow();
  DrawTitle();

  ReadWholeKey(keepScanCode);

  SetBackground(0);
  ClearWindow();
  for (int i = 0; i < titleGlyphCount; ++i) SetGlyph(uint8_t(firstTitleCode + i), saved[i]);
}

// The console starts with the whole screen as its window, break checking on and the random
// generator at its fixed seed. The platform's start-up service call has no counterpart here. The
// predict mode's tallies start empty before the title, so that a device reading them there sees
// a new session. A run's own numbers go over two start values before anything shows them.
void ProgramEntry() {
  InitPredictions();
  ShowTitleScreen();
  SetDefaultColours(7, 0);
  SetBreakCheck(false);
  ClearWindow();
  HideCursor();
  QueryScreenType();
  ChooseColourScheme();
  BuildLampGlyphs();
  InitMenus();
  InitMachine();
  UseStartNumbers();
  InitMicroprograms();
  BuildBoxLines();
  DrawPanel();
  CommandLoop();
}
