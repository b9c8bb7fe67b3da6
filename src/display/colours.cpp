// The colour scheme chosen from the screen type, and the small screen helpers every display uses.
#include "display/colours.h"

#include "display/text.h"
#include "frame/glyphs.h"

uint8_t ScreenType;
ColourScheme colours;
uint8_t rememberedFg, rememberedBg;

namespace {

constexpr ColourScheme colourScheme{.normalFg = 7,
                                    .normalBg = 0,
                                    .panelFg = 7,
                                    .panelBg = 1,
                                    .activeFg = 15,
                                    .titleFg = 7,
                                    .titleBg = 4,
                                    .boxFg = 0,
                                    .boxBg = 7,
                                    .ioBoxBg = 6,
                                    .cpuBoxBg = 2,
                                    .memoryBoxBg = 6,
                                    .lampFg = 7,
                                    .lampBg = 0,
                                    .captionFg = 14,
                                    .captionBg = 0};

constexpr ColourScheme monochromeScheme{.normalFg = 7,
                                        .normalBg = 0,
                                        .panelFg = 7,
                                        .panelBg = 0,
                                        .activeFg = 7,
                                        .titleFg = 0,
                                        .titleBg = 7,
                                        .boxFg = 0,
                                        .boxBg = 7,
                                        .ioBoxBg = 7,
                                        .cpuBoxBg = 7,
                                        .memoryBoxBg = 7,
                                        .lampFg = 7,
                                        .lampBg = 0,
                                        .captionFg = 7,
                                        .captionBg = 0};

constexpr int textLimit = 80;

}  // namespace

void QueryScreenType() { ScreenType = GetScreenInfo()[screenInfoTypeByte]; }

void ChooseColourScheme() {
  if (ScreenType == 0 || ScreenType == 2) {
    colours = colourScheme;
  } else {
    colours = monochromeScheme;
    if (ScreenType == 3) colours.captionFg = colours.activeFg = 15;
  }
  colours.captionBg = colours.normalBg;
}

void SetColours(uint8_t fg, uint8_t bg) {
  SetForeground(fg);
  SetBackground(bg);
}

void SetDefaultColours(uint8_t fg, uint8_t bg) {
  SetColours(fg, bg);
  rememberedFg = fg;
  rememberedBg = bg;
}

void RestoreColours() { SetColours(rememberedFg, rememberedBg); }

void InverseColours() { SetColours(rememberedBg, rememberedFg); }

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

// The range's size wraps to 16 bits as the generator takes it; the sum wraps back into range.
int16_t RandomBetween(int16_t low, int16_t high) {
  uint16_t n = uint16_t(high - low + 1);
  return int16_t(uint16_t(low) + RandomBelow(n));
}
