// The console's own state beside the screen it writes, and its start on a device.
#pragma once

#include <cstdint>

#include "console/device.h"
#include "console/screen.h"

// What the console keeps for itself: the writing state, the keyboard's and the random
// generator's. No device reads it.
struct Console {
  uint8_t attribute;
  int windowLeft, windowTop, windowRight, windowBottom;  // 1-based screen coordinates
  bool breakCheck;
  int pendingScan;  // the scan code the next ReadKey returns, or -1
  uint32_t seed;    // of RandomBelow
  // Each pause lasts its length divided by this (0.25 to 4), to the nearest millisecond: a
  // class may watch the animation slower or faster. 1 at start, where the device gets the
  // lengths exactly as the program asks.
  double speed;
  Device* device;
};

extern Console console;
// The one screen the console writes; it reaches a device only through Device::Present.
extern Screen screen;

// Puts the console in its start state on the device: blank screen in 7 on 0, window the whole
// screen, cursor at the top left, break checking on, seed 0, the speed of the pauses (1: as the
// program asks), the font's glyphs, no stand-ins.
void StartConsole(Device& device, const Glyph* font = placeholderFont.data(), double speed = 1);
