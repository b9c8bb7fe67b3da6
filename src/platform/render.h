// The renderer of every pixel device: the screen model drawn into RGBA pixels at native size.
#pragma once

#include <cstdint>

#include "console/screen.h"
#include "platform/palette.h"

inline int FrameWidth(uint8_t screenType) { return screenColumns * CellWidth(screenType); }
inline int FrameHeight(uint8_t screenType) { return screenRows * CellHeight(screenType); }
inline constexpr int maxFrameWidth = screenColumns * 10, maxFrameHeight = screenRows * 14;

// Draws the rows (bit r - 1 for row r) of the screen into pixels, a FrameWidth x FrameHeight
// image with rows of FrameWidth pixels. Each cell shows its glyph's top-left cell-sized corner
// in its text colour on its background; the cursor, when shown and cursorOn, covers the scan
// lines of its shape in the cell's text colour.
void RenderRows(const Screen& screen, uint32_t rows, bool cursorOn, Rgba* pixels);

inline void RenderFrame(const Screen& screen, bool cursorOn, Rgba* pixels) {
  RenderRows(screen, allRows, cursorOn, pixels);
}

// What a pixel device keeps: its picture of the screen at native size and where the cursor
// stands in it.
struct Frame {
  Rgba pixels[maxFrameWidth * maxFrameHeight];
  int cursorColumn, cursorRow;
  uint16_t cursorShape;
  bool cursorOn;
};

// Half a period of the hardware cursor's blink.
inline constexpr int cursorBlinkMs = 266;
inline bool CursorBlinksOn(uint64_t ms) { return (ms / cursorBlinkMs) % 2 == 0; }

// Brings the frame up to the screen: draws the rows on the screen's change record (taking them
// off it) and the rows where the cursor moved, changed shape or blinked (cursorOn). Returns the
// rows it drew, bit r - 1 for row r.
uint32_t UpdateFrame(Frame& frame, Screen& screen, bool cursorOn);
