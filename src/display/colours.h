// The screen type, the colour scheme by role, the remembered colour pair and the screen helpers.
#pragma once

#include <cstdint>

#include "display/console.h"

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

void FullScreen();
// Texts are cut to 80 characters; positions are those of MoveCursor.
void WriteAt(int column, int row, Text text);
void WriteRightAligned(int row, Text text);
void WriteCentred(int row, Text text);
void Beep();
void HideCursor();
void ShowCursor();
int16_t RandomBetween(int16_t low, int16_t high);
