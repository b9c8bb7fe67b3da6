// The colour scheme chosen from the screen type, and the colour pair that elements return to.
#include "display/colours.h"

#include "console/glyphs.h"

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
