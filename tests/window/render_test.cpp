// The renderer at telling pixels: lamp figures, wires, frames, colours, the cursor, the cell's
// edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/consolestate.h"
#include "display/lamps.h"
#include "platform/basefont.h"
#include "platform/headless/headless.h"
#include "platform/render.h"
#include "support.h"

namespace {

// A blank screen in 7 on 0 with the base font and the lamp glyphs of the screen type.
struct Canvas {
  HeadlessDevice device;
  std::vector<Rgba> pixels;
  int cellWidth, cellHeight;

  explicit Canvas(uint8_t screenType)
      : device(screenType),
        pixels(std::size_t(maxFrameWidth * maxFrameHeight)),
        cellWidth(CellWidth(screenType)),
        cellHeight(CellHeight(screenType)) {
    StartConsole(device, BaseFontFor(screenType));
    BuildLampGlyphs();
  }
  void Put(int column, int row, uint8_t code, uint8_t attribute = 0x07) {
    screen.cells[row - 1][column - 1] = {code, attribute};
  }
  const Rgba& Pixel(int x, int y) const {
    return pixels[std::size_t(y * FrameWidth(screen.screenType) + x)];
  }
  // The cells from (column, row) on, `across` wide and `down` high, as text: '#' for the text
  // colour, '.' for the background, '?' for anything else.
  std::string Picture(int column, int row, int across = 1, int down = 1, bool cursorOn = false) {
    RenderFrame(screen, cursorOn, pixels.data());
    const Cell& cell = screen.cells[row - 1][column - 1];
    Rgba fg = palette[cell.attribute & 15], bg = palette[cell.attribute >> 4];
    std::string text;
    for (int y = (row - 1) * cellHeight; y < (row - 1 + down) * cellHeight; ++y) {
      for (int x = (column - 1) * cellWidth; x < (column - 1 + across) * cellWidth; ++x)
        text += Pixel(x, y) == fg ? '#' : Pixel(x, y) == bg ? '.' : '?';
      text += '\n';
    }
    return text;
  }
};

TEST(Renderer, DrawsTheLampFiguresOfOneAndZeroInBothCellSizes) {
  // Code 224 shows b3 = 0 (and b2's left column, a zero's side), 227 shows b3 = 1.
  struct Case {
    uint8_t screenType, code;
    std::string picture;
  } cases[] = {
      {0, 224,
       Lines({"........", "..##....", ".#..#.#.", ".#..#.#.", ".#..#.#.", ".#..#.#.", ".#..#.#.",
              "..##....", "........", "........"})},
      {1, 227,
       Lines({"........", "...#....", "..##....", "...#....", "...#....", "...#....", "...#....",
              "..###...", "........", "........"})},
      {2, 224,
       Lines({"..........", "..........", "..##......", ".#..#...#.", ".#..#...#.", ".#..#...#.",
              ".#..#...#.", ".#..#...#.", ".#..#...#.", ".#..#...#.", "..##......", "..........",
              "..........", ".........."})},
      {3, 227,
       Lines({"..........", "..........", "...#......", "..##......", "...#......", "...#......",
              "...#......", "...#......", "...#......", "...#......", "..###.....", "..........",
              "..........", ".........."})},
  };
  for (const Case& c : cases) {
    Canvas canvas(c.screenType);
    canvas.Put(30, 8, c.code);
    EXPECT_EQ(canvas.Picture(30, 8), c.picture)
        << "type " << int(c.screenType) << " code " << int(c.code);
  }
}

TEST(Renderer, BusWiresJoinAcrossRows) {
  for (uint8_t type : {0, 2}) {
    Canvas canvas(type);
    for (int row = 7; row <= 9; ++row) canvas.Put(43, row, firstWireCode, 0x1F);
    std::string picture = canvas.Picture(43, 7, 1, 3);
    std::string line = type < 2 ? "...#....\n" : "...#......\n";
    std::string wire;
    for (int y = 0; y < 3 * canvas.cellHeight; ++y) wire += line;
    EXPECT_EQ(picture, wire) << "type " << int(type);
  }
}

TEST(Renderer, IgnoresGlyphBitsOutsideTheCell) {
  for (uint8_t type : {0, 2}) {
    Canvas canvas(type);
    Glyph full;
    for (uint16_t& row : full.rows) row = 0xFFFF;
    SetGlyph(1, full);
    canvas.Put(10, 10, 1, 0x4E);
    std::string cell = canvas.Picture(10, 10);
    EXPECT_EQ(cell.find_first_not_of("#\n"), std::string::npos);
    // The cells to the right and below stay blank in their own background.
    EXPECT_EQ(canvas.Picture(11, 10).find_first_not_of(".\n"), std::string::npos);
    EXPECT_EQ(canvas.Picture(10, 11).find_first_not_of(".\n"), std::string::npos);
  }
}

TEST(Renderer, UsesTheGlyphSetLastForEveryLaterDrawing) {
  Canvas canvas(2);
  canvas.Put(1, 1, 'A');
  canvas.Put(80, 25, 'A');
  Glyph bar{};
  bar.rows[0] = 0xFFC0;
  SetGlyph('A', bar);
  std::string expected = "##########\n" + std::string(13 * 11, '.');
  for (std::size_t i = 21; i < expected.size(); i += 11) expected[i] = '\n';
  EXPECT_EQ(canvas.Picture(1, 1), expected);
  EXPECT_EQ(canvas.Picture(80, 25), expected);
}

TEST(Renderer, DrawsTheCursorInItsShapeAndPhase) {
  struct Case {
    uint16_t shape;
    bool on;
    const char* rows;  // one character per cell row: '#' covered, '.' not
  } cases[] = {
      {cursorBlock, true, "##########"},  {cursorBlock, false, ".........."},
      {cursorHidden, true, ".........."}, {cursorUnderline, true, "......##.."},
      {0x0801, true, "##......##"},  // start past end: two pieces, as the hardware draws it
  };
  for (const Case& c : cases) {
    Canvas canvas(0);
    screen.cursorColumn = 5, screen.cursorRow = 3;
    screen.cursorShape = c.shape;
    std::string picture = canvas.Picture(5, 3, 1, 1, c.on), expected;
    for (const char* r = c.rows; *r; ++r) expected += std::string(8, *r) + "\n";
    EXPECT_EQ(picture, expected) << std::hex << c.shape << " " << c.on;
  }
}

// The program's panel after the title key, sampled at the middle of blank cells.
TEST(Renderer, ShowsThePanelInTheColoursOfTheScreenType) {
  struct Sample {
    const char* what;
    int column, row;
    int colour, monochrome;
  } samples[] = {
      {"title bar", 10, 1, 4, 7}, {"panel", 20, 7, 1, 0},      {"CPU box", 24, 7, 2, 7},
      {"I/O box", 24, 18, 6, 7},  {"memory box", 73, 7, 6, 7}, {"left column", 5, 20, 0, 0},
  };
  for (uint8_t type : {0, 1, 2, 3}) {
    Image image = RenderProgram("x", type);
    bool colour = type == 0 || type == 2;
    int width = CellWidth(type), height = CellHeight(type);
    for (const Sample& s : samples) {
      ASSERT_EQ(screen.cells[s.row - 1][s.column - 1].code, ' ') << s.what;
      Rgba pixel = image.At((s.column - 1) * width + width / 2, (s.row - 1) * height + height / 2);
      EXPECT_EQ(pixel, palette[colour ? s.colour : s.monochrome])
          << s.what << " type " << int(type);
    }
    // "TOBUL" in the title bar: 7 on 4, or inverted 0 on 7 on the monochrome screens.
    int fg = 0, bg = 0, other = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        Rgba pixel = image.At(x, y);
        (pixel == palette[colour ? 7 : 0] ? fg : pixel == palette[colour ? 4 : 7] ? bg : other)++;
      }
    EXPECT_GT(fg, 4) << "type " << int(type);
    EXPECT_GT(bg, fg) << "type " << int(type);
    EXPECT_EQ(other, 0) << "type " << int(type);
  }
}

TEST(Renderer, FrameLinesOfThePanelJoinWithoutGaps) {
  for (uint8_t type : {0, 2}) {
    Image image = RenderProgram("x", type);
    int width = CellWidth(type), height = CellHeight(type);
    // The vertical line of column 19 from row 5 down to row 25: every pixel row has a pixel
    // of it (but the middle of the crossing on row 22, which a double cross leaves open), and
    // so does every pixel column of the horizontal line on row 5.
    Rgba black = palette[0];
    for (int y = 4 * height + height / 2 + 2; y < 25 * height; ++y) {
      int crossTop = 21 * height, crossBottom = 22 * height - 1;
      if (y > crossTop && y < crossBottom) continue;
      bool lit = false;
      for (int x = 18 * width; x < 19 * width; ++x) lit |= !(image.At(x, y) == black);
      EXPECT_TRUE(lit) << "type " << int(type) << " pixel row " << y;
    }
    for (int x = 0; x < 80 * width; ++x) {
      bool lit = false;
      for (int y = 4 * height; y < 5 * height; ++y) lit |= !(image.At(x, y) == black);
      EXPECT_TRUE(lit) << "type " << int(type) << " pixel column " << x;
    }
  }
}

}  // namespace

namespace {

// Row bits for UpdateFrame: bit r - 1 for row r.
constexpr uint32_t Rows(std::initializer_list<int> rows) {
  uint32_t bits = 0;
  for (int row : rows) bits |= 1u << (row - 1);
  return bits;
}

TEST(Renderer, UpdatesOnlyChangedRowsAndWhereTheCursorMovedOrBlinked) {
  static Frame frame{};
  Canvas canvas(2);
  screen.cursorShape = cursorUnderline;
  EXPECT_EQ(UpdateFrame(frame, screen, true), allRows) << "the first picture is whole";
  EXPECT_EQ(screen.dirtyRows, 0u) << "the drawn rows leave the change record";
  EXPECT_EQ(UpdateFrame(frame, screen, true), 0u) << "nothing changed";

  screen.cells[4][9].code = 'A';
  screen.dirtyRows |= Rows({5});
  EXPECT_EQ(UpdateFrame(frame, screen, true), Rows({5}));
  screen.cursorColumn = 3, screen.cursorRow = 7;
  EXPECT_EQ(UpdateFrame(frame, screen, true), Rows({1, 7})) << "the cursor left row 1";
  EXPECT_EQ(UpdateFrame(frame, screen, false), Rows({7})) << "it blinked off";
  EXPECT_EQ(UpdateFrame(frame, screen, false), 0u);
  screen.cursorShape = cursorHidden;
  EXPECT_EQ(UpdateFrame(frame, screen, false), Rows({7})) << "its shape changed";
  EXPECT_EQ(UpdateFrame(frame, screen, true), 0u) << "a hidden cursor never blinks on";

  // The pictures equal a whole render.
  std::vector<Rgba> whole(std::size_t(maxFrameWidth * maxFrameHeight));
  RenderFrame(screen, true, whole.data());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), frame.pixels));
}

}  // namespace
