// The renderer: cells from the glyph table, in the palette's colours, with the cursor.
#include "platform/render.h"

namespace {

// Whether scan line y of the cell belongs to the cursor. A start line past the end line gives
// the two-piece cursor of the video hardware: from the start down and from the top to the end.
bool CursorLine(uint16_t shape, int y) {
  int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
  return start <= end ? (y >= start && y <= end) : (y >= start || y <= end);
}

void DrawCursor(const Screen& screen, Rgba* pixels) {
  int width = CellWidth(screen.screenType), height = CellHeight(screen.screenType);
  int stride = FrameWidth(screen.screenType);
  // The cursor counts from 1 and the array from 0; RenderRows has checked the range before it
  // calls here.
  const Cell& cell = screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1];
  Rgba colour = palette[cell.attribute & 0x0F];
  for (int y = 0; y < height; ++y) {
    if (!CursorLine(screen.cursorShape, y)) continue;
    Rgba* line =
        pixels + ((screen.cursorRow - 1) * height + y) * stride + (screen.cursorColumn - 1) * width;
    for (int x = 0; x < width; ++x) line[x] = colour;
  }
}

}  // namespace

void RenderRows(const Screen& screen, uint32_t rows, bool cursorOn, Rgba* pixels) {
  int width = CellWidth(screen.screenType), height = CellHeight(screen.screenType);
  int stride = FrameWidth(screen.screenType);
  for (int row = 0; row < screenRows; ++row) {
    if (!(rows & (1u << row))) continue;
    for (int column = 0; column < screenColumns; ++column) {
      const Cell& cell = screen.cells[row][column];
      const Glyph& glyph = screen.glyphs[cell.code];
      // Indexed by a glyph bit, 0 for background and 1 for text. Attribute 0x1E gives palette
      // entries 1 and 14; bit 7 is ignored.
      Rgba colours[2] = {palette[(cell.attribute >> 4) & 0x07], palette[cell.attribute & 0x0F]};
      Rgba* origin = pixels + row * height * stride + column * width;
      for (int y = 0; y < height; ++y) {
        uint16_t bits = glyph.rows[y];
        Rgba* line = origin + y * stride;
        // Bit 15 is the leftmost pixel, so a cell narrower than 16 leaves the low bits unused.
        for (int x = 0; x < width; ++x) line[x] = colours[(bits >> (15 - x)) & 1];
      }
    }
  }
  // The range test comes before the shift and the cell access below, which a cursor row of 0 would
  // make invalid.
  bool cursorShown = cursorOn && !(screen.cursorShape & cursorHidden) && screen.cursorRow >= 1 &&
                     screen.cursorRow <= screenRows && screen.cursorColumn >= 1 &&
                     screen.cursorColumn <= screenColumns;
  // Drawn after the cells, which would otherwise paint over it, and only when its row was redrawn.
  if (cursorShown && (rows & (1u << (screen.cursorRow - 1)))) DrawCursor(screen, pixels);
}

uint32_t UpdateFrame(Frame& frame, Screen& screen, bool cursorOn) {
  auto rowBit = [](int row) { return row >= 1 && row <= screenRows ? 1u << (row - 1) : 0u; };
  // A hidden cursor counts as off, so its blinking causes no redraw.
  cursorOn = cursorOn && !(screen.cursorShape & cursorHidden);
  uint32_t rows = TakeDirtyRows(screen);
  if (screen.cursorColumn != frame.cursorColumn || screen.cursorRow != frame.cursorRow ||
      screen.cursorShape != frame.cursorShape || cursorOn != frame.cursorOn) {
    // The old row is redrawn to wipe the cursor from it, so it must be read before the frame takes
    // the new position.
    rows |= rowBit(frame.cursorRow) | rowBit(screen.cursorRow);
    frame.cursorColumn = screen.cursorColumn, frame.cursorRow = screen.cursorRow;
    frame.cursorShape = screen.cursorShape, frame.cursorOn = cursorOn;
  }
  if (rows) RenderRows(screen, rows, cursorOn, frame.pixels);
  return rows;
}
