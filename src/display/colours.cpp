// The colour scheme chosen from the screen type, and the colour pair that elements return to.
#include "display/colours.h"

#include "console/glyphs.h"

uint8_t ScreenType;
ColourScheme colours;
uint8_t rememberedFg, rememberedBg;

namespace {

// Every slot's colour on a colour screen (types 0 and 2) and on a monochrome one.
struct SlotColours {
  uint8_t ColourScheme::*slot;
  uint8_t colour, monochrome;
};
constexpr SlotColours slotColours[] = {
    {&ColourScheme::normalFg, 7, 7},   {&ColourScheme::normalBg, 0, 0},
    {&ColourScheme::panelFg, 7, 7},    {&ColourScheme::panelBg, 1, 0},
    {&ColourScheme::activeFg, 15, 7},  {&ColourScheme::titleFg, 7, 0},
    {&ColourScheme::titleBg, 4, 7},    {&ColourScheme::boxFg, 0, 0},
    {&ColourScheme::boxBg, 7, 7},      {&ColourScheme::ioBoxBg, 6, 7},
    {&ColourScheme::cpuBoxBg, 2, 7},   {&ColourScheme::memoryBoxBg, 6, 7},
    {&ColourScheme::lampFg, 7, 7},     {&ColourScheme::lampBg, 0, 0},
    {&ColourScheme::captionFg, 14, 7}, {&ColourScheme::captionBg, 0, 0},
};

}  // namespace

void QueryScreenType() { ScreenType = GetScreenInfo()[screenInfoTypeByte]; }

void ChooseColourScheme() {
  bool colourScreen = ScreenType == 0 || ScreenType == 2;
  for (const SlotColours& s : slotColours) colours.*s.slot = colourScreen ? s.colour : s.monochrome;
  if (ScreenType == 3) colours.captionFg = colours.activeFg = 15;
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
