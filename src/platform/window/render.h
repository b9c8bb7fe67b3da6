// The renderer: the screen model and its glyph table drawn into RGBA pixels at native size.
#pragma once

#include <cstdint>

#include "platform/screen.h"

struct Rgba {
  uint8_t r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The standard 16-colour text palette.
extern const Rgba palette[16];

inline int FrameWidth(uint8_t screenType) { return screenColumns * CellWidth(screenType); }
inline int FrameHeight(uint8_t screenType) { return screenRows * CellHeight(screenType); }
inline constexpr int maxFrameWidth = screenColumns * 10, maxFrameHeight = screenRows * 14;

// Draws the rows (bit r - 1 for row r) of the screen into pixels, a FrameWidth x FrameHeight
// image with rows of FrameWidth pixels. Each cell shows its glyph's top-left cell-sized corner
// in its text colour on its background; the cursor, when shown and cursorOn, covers the scan
// lines of its shape in the cell's text colour.
void RenderRows(const Screen& screen, uint32_t rows, bool cursorOn, Rgba* pixels);

inline void RenderFrame(const Screen& screen, bool cursorOn, Rgba* pixels) {
  RenderRows(screen, (1u << screenRows) - 1, cursorOn, pixels);
}
