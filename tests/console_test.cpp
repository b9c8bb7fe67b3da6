// The text console on the screen model: windows, writing, scrolling, keys, randomness, glyphs.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/consolestate.h"
#include "console/glyphs.h"
#include "platform/headless/headless.h"

namespace {

// Drives the console through its public calls on a headless device and reads the result back from
// the screen model, the console state and the device's counters. The console and the screen are
// globals shared by the tests, so SetUp starts the console anew before each one. Code and
// Attribute take screen coordinates counted from 1, whatever window is set.
class Console : public ::testing::Test {
 protected:
  void SetUp() override { StartConsole(device); }
  static uint8_t Code(int column, int row) { return screen.cells[row - 1][column - 1].code; }
  static uint8_t Attribute(int column, int row) {
    return screen.cells[row - 1][column - 1].attribute;
  }
  HeadlessDevice device;
};

TEST_F(Console, StartsWithTheWholeScreenBreakCheckingAndSeedZero) {
  EXPECT_EQ(console.windowLeft, 1);
  EXPECT_EQ(console.windowBottom, 25);
  EXPECT_EQ(console.windowRight, 80);
  EXPECT_TRUE(console.breakCheck);
  EXPECT_EQ(console.seed, 0u);
  EXPECT_EQ(RowText(25), std::string(80, ' '));
}

TEST_F(Console, WritingWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  WriteText("outside");
  SetWindow(10, 5, 14, 7);
  SetForeground(2);
  // The window is five columns wide, so f wraps to its second row and the cursor ends in window
  // column 4. Reading row 6 up to column 15 shows that nothing spilled past the right edge.
  WriteText("abcdefgh");
  EXPECT_EQ(RowText(5, 10, 14), "abcde");
  EXPECT_EQ(RowText(6, 10, 15), "fgh   ");
  EXPECT_EQ(CursorColumn(), 4);

  // The first line end moves to the third row, and the next two scroll, first abcde and then fgh
  // out of the window.
  WriteText("\r\n1\r\n2\r\n3");  // two more lines than the three-row window holds
  EXPECT_EQ(RowText(5, 10, 14), "1    ");
  EXPECT_EQ(RowText(6, 10, 14), "2    ");
  EXPECT_EQ(RowText(7, 10, 14), "3    ");
  EXPECT_EQ(RowText(1, 1, 7), "outside");
  EXPECT_EQ(Code(9, 5), ' ');
  EXPECT_EQ(Attribute(12, 7), 0x02) << "the new bottom row is blank in the current attribute";
}

TEST_F(Console, TheLastCellOfTheWindowScrollsWhenWritten) {
  SetWindow(1, 24, 80, 25);
  MoveCursor(1, 1);
  WriteText("top");
  MoveCursor(80, 2);
  // The z lands on row 25 in column 80 and the cursor wraps past the last cell, so the window
  // scrolls: z moves up to row 24, pushing out "top".
  WriteText("z");
  EXPECT_EQ(RowText(24, 80, 80), "z");
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow, 25);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST_F(Console, ControlCodes) {
  SetWindow(5, 3, 20, 10);
  // After ab the cursor steps back twice, X replaces a, the bell moves nothing, and after the
  // return Y replaces X while b stays.
  WriteText("ab\b\bX\a\rY");
  EXPECT_EQ(RowText(3, 5, 7), "Yb ") << "8 moves left without erasing, 13 to the left column";
  EXPECT_EQ(device.bells, 1);
  WriteText("\b\b\b");
  EXPECT_EQ(CursorColumn(), 1) << "8 stops at the left column";
  WriteLine("");
  EXPECT_EQ(screen.cursorRow, 4);
}

TEST_F(Console, IgnoredWindowsAndMoves) {
  SetWindow(10, 5, 30, 15);
  // Window cell 3,4 is screen cell 12,8, the position that each ignored move must leave unchanged.
  MoveCursor(3, 4);
  // In order: left beyond right, top beyond bottom, then one past the right, bottom, left and top
  // edges of the screen.
  const int ignored[][4] = {{11, 5, 10, 15}, {10, 6, 30, 5}, {1, 1, 81, 25},
                            {1, 1, 80, 26},  {0, 1, 10, 10}, {1, 0, 10, 10}};
  for (const auto& w : ignored) {
    SetWindow(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(console.windowLeft, 10);
    EXPECT_EQ(console.windowBottom, 15);
  }
  // The window is 21 columns by 11 rows, so 22 and 12 are the first values outside it; 21,11 below
  // is its last cell.
  for (auto [column, row] : {std::pair{0, 1}, {1, 0}, {22, 1}, {1, 12}}) {
    MoveCursor(column, row);
    EXPECT_EQ(screen.cursorColumn, 12) << column << "," << row;
    EXPECT_EQ(screen.cursorRow, 8);
  }
  MoveCursor(21, 11);
  EXPECT_EQ(screen.cursorColumn, 30);
  EXPECT_EQ(screen.cursorRow, 15);
  EXPECT_EQ(CursorColumn(), 21);
}

TEST_F(Console, ClearingKeepsToTheWindow) {
  WriteText(std::string(80 * 3, '#'));
  SetWindow(5, 2, 10, 3);
  SetBackground(4);
  // Window column 3 is screen column 7, so the clearing blanks columns 7 to 10 and stops at the
  // window's right edge.
  MoveCursor(3, 1);
  ClearToLineEnd();
  EXPECT_EQ(RowText(2, 1, 12), "######    ##");
  EXPECT_EQ(CursorColumn(), 3);
  ClearWindow();
  EXPECT_EQ(RowText(3, 4, 11), "#      #");
  // Background 4 with the starting foreground 7.
  EXPECT_EQ(Attribute(5, 3), 0x47);
  EXPECT_EQ(screen.cursorColumn, 5);
  EXPECT_EQ(screen.cursorRow, 2);
}

TEST_F(Console, ColoursKeepTheirBits) {
  // The foreground keeps four bits and the background three: 0x8F gives 15 and 9 gives 1, together
  // 0x1F. A later foreground of 3 leaves the background as it was.
  SetForeground(0x8F);
  SetBackground(9);
  EXPECT_EQ(console.attribute, 0x1F);
  SetForeground(3);
  EXPECT_EQ(console.attribute, 0x13);
}

TEST_F(Console, RandomDrawsFromTheFixedStart) {
  const uint16_t raw[] = {0, 2056, 56429, 13276, 17886};
  for (uint16_t expected : raw) EXPECT_EQ(RandomBelow(65535), expected % 65535);
  // Starting again resets the seed to 0, so the draws repeat: the draw for 0 uses up the first raw
  // value, and the second, 2056, gives 2056 mod 64 = 8.
  StartConsole(device);
  EXPECT_EQ(RandomBelow(0), 0);
  EXPECT_EQ(RandomBelow(64), 8) << "a draw for 0 still moves the generator";
}

TEST_F(Console, SeedComesFromTheTimeOfDay) {
  device.timeOfDay = {13, 45, 7, 99};
  SeedRandomFromClock();
  // The seconds part forms the high word, 7 * 256 + 99 = 1891, and the hours part the low word, 13
  // * 256 + 45 = 3373.
  EXPECT_EQ(console.seed, (7u * 256 + 99) * 65536 + 13 * 256 + 45);
}

TEST_F(Console, UpperCaseChangesOnlyAToZ) {
  // The brace and the backquote are the neighbours of z and a. Codes 145 and 155 are æ and ø in
  // code page 865, and they stay small.
  const std::pair<uint8_t, uint8_t> cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'},
                                               {'`', '`'}, {145, 145}, {155, 155}, {0, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(UpperCase(in), out) << int(in);
}

TEST_F(Console, ExtendedKeysComeAsZeroAndTheirScanCode) {
  // A caller that read only once would next take the scan code 72 for a capital H.
  device.Type("<up>q");
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyWaiting()) << "the scan code waits";
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 'q');
}

TEST_F(Console, CtrlBreakEndsOnlyWhileBreakCheckingIsOn) {
  device.Type("<ctrl-c>");
  SetBreakCheck(false);
  EXPECT_EQ(ReadKey(), 3);

  device.Type("<ctrl-c>abc");
  SetBreakCheck(true);
  // On the headless device the program's end arrives as an exception, so FAIL is reached only if
  // ReadKey returns.
  try {
    ReadKey();
    FAIL() << "the program goes on";
  } catch (const HeadlessStop& stop) {
    EXPECT_EQ(stop.exitCode, 255);
  }
  EXPECT_EQ(RowText(1, 1, 2), "^C");
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_TRUE(device.keys.size() <= 3u);
}

TEST_F(Console, GlyphRoundTripLeavesEveryCodeAsItWas) {
  Glyph saved[256];
  for (int code = 0; code < 256; ++code) GetGlyph(uint8_t(code), saved[code]);
  Glyph blank{};
  for (int code = 0; code < 256; ++code) {
    SetGlyph(uint8_t(code), blank);
    SetStandIn(uint8_t(code), U'x');
  }
  EXPECT_TRUE(screen.redefined[65]);
  for (int code = 0; code < 256; ++code) SetGlyph(uint8_t(code), saved[code]);
  for (int code = 0; code < 256; ++code) {
    Glyph now;
    GetGlyph(uint8_t(code), now);
    EXPECT_EQ(now, saved[code]) << code;
    EXPECT_FALSE(screen.redefined[code]) << code;
    EXPECT_EQ(ShownCharacter(screen, uint8_t(code)), cp865Unicode[code]) << code;
  }
}

TEST_F(Console, ScreenInfoReportsTheScreenType) {
  for (uint8_t type = 0; type <= 3; ++type) {
    HeadlessDevice typed(type);
    StartConsole(typed);
    EXPECT_EQ(GetScreenInfo()[screenInfoTypeByte], type);
  }
}

TEST_F(Console, ARedefinedGlyphShowsAsBlocksOfItsCell) {
  Glyph leftHalf{};
  for (int row = 0; row < 10; ++row) leftHalf.rows[row] = 0xF000;  // small cell: 8 x 10
  SetGlyph(200, leftHalf);
  EXPECT_EQ(ShownCharacter(screen, 200), U'▌');
  SetStandIn(200, U'⣿');
  EXPECT_EQ(ShownCharacter(screen, 200), U'⣿');
}

}  // namespace
