// The screen type, the colour scheme by role and the remembered colour pair.
#pragma once

#include <cstdint>

#include "console/console.h"

// The kind of screen: 0 and 2 are colour screens; below 2 the cells are small (8 x 10).
extern uint8_t ScreenType;

struct ColourScheme {
  uint8_t normalFg, normalBg;
  uint8_t panelFg, panelBg;
  uint8_t activeFg;
  uint8_t titleFg, titleBg;
  uint8_t boxFg, boxBg;
  uint8_t ioBoxBg, cpuBoxBg, memoryBoxBg;
  uint8_t lampFg, lampBg;
  uint8_t captionFg, captionBg;
};

extern ColourScheme colours;
extern uint8_t rememberedFg, rememberedBg;

void QueryScreenType();
void ChooseColourScheme();

void SetColours(uint8_t fg, uint8_t bg);
void SetDefaultColours(uint8_t fg, uint8_t bg);  // and remembers the pair
void RestoreColours();
void InverseColours();  // the remembered pair exchanged
