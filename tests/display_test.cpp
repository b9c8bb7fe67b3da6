// Colour scheme, screen helpers, lamp glyphs and register displays on the screen model.
#include <gtest/gtest.h>

#include <locale.h>
#include <wchar.h>

#include <algorithm>

#include "console/consolestate.h"
#include "display/colours.h"
#include "display/lamps.h"
#include "display/random.h"
#include "display/registers.h"
#include "display/screenhelpers.h"
#include "machine/machine.h"
#include "platform/headless/headless.h"

namespace {

// Checks the display layer by calling its routines and comparing the cells, attributes and glyphs
// they leave in the screen model. Start sets the device's screen type first, then starts the
// console, queries the type and chooses the colours, because each step uses the one before; a test
// may call it again for another type. The machine record is shared and not reset here, so a test
// sets the registers and cells it shows.
class Display : public ::testing::Test {
 protected:
  void Start(uint8_t screenType) {
    device.screenType = screenType;
    StartConsole(device);
    QueryScreenType();
    ChooseColourScheme();
  }
  void SetUp() override { Start(0); }
  static const Cell& At(int column, int row) { return screen.cells[row - 1][column - 1]; }
  HeadlessDevice device;
};

// Each slot by name with its colour on a colour screen (types 0 and 2), a monochrome one (1, and
// any other type but 3) and type 3.
TEST_F(Display, ColourSchemeByScreenType) {
  // The pointer to member lets one loop read every field of the scheme, and the name serves only
  // the failure message.
  struct Slot {
    const char* name;
    uint8_t ColourScheme::*slot;
    uint8_t colour, monochrome, type3;
  };
  const Slot slots[] = {
      {"normalFg", &ColourScheme::normalFg, 7, 7, 7},
      {"normalBg", &ColourScheme::normalBg, 0, 0, 0},
      {"panelFg", &ColourScheme::panelFg, 7, 7, 7},
      {"panelBg", &ColourScheme::panelBg, 1, 0, 0},
      {"activeFg", &ColourScheme::activeFg, 15, 7, 15},
      {"titleFg", &ColourScheme::titleFg, 7, 0, 0},
      {"titleBg", &ColourScheme::titleBg, 4, 7, 7},
      {"boxFg", &ColourScheme::boxFg, 0, 0, 0},
      {"boxBg", &ColourScheme::boxBg, 7, 7, 7},
      {"ioBoxBg", &ColourScheme::ioBoxBg, 6, 7, 7},
      {"cpuBoxBg", &ColourScheme::cpuBoxBg, 2, 7, 7},
      {"memoryBoxBg", &ColourScheme::memoryBoxBg, 6, 7, 7},
      {"lampFg", &ColourScheme::lampFg, 7, 7, 7},
      {"lampBg", &ColourScheme::lampBg, 0, 0, 0},
      {"captionFg", &ColourScheme::captionFg, 14, 7, 15},
      {"captionBg", &ColourScheme::captionBg, 0, 0, 0},
  };
  // Every slot is one byte, so the size of ColourScheme equals its number of fields, 16. A new
  // field stops the build until it has a row here.
  static_assert(sizeof slots / sizeof slots[0] == sizeof(ColourScheme), "every slot is listed");
  // Types 4 and 255 stand for the unknown ones, which take the monochrome column.
  for (uint8_t type : {0, 1, 2, 3, 4, 255}) {
    Start(type);
    for (const Slot& s : slots) {
      uint8_t expected = type == 0 || type == 2 ? s.colour : type == 3 ? s.type3 : s.monochrome;
      EXPECT_EQ(colours.*s.slot, expected) << "type " << int(type) << " " << s.name;
    }
  }
}

TEST_F(Display, RememberedPair) {
  // SetDefaultColours sets the remembered pair, while SetColours changes only the current
  // attribute. The restore therefore gives 0x17 and not 0x1F, and the inverse 0x71 swaps the two
  // without storing them.
  SetDefaultColours(7, 1);
  SetColours(15, 1);
  RestoreColours();
  EXPECT_EQ(console.attribute, 0x17);
  InverseColours();
  EXPECT_EQ(console.attribute, 0x71);
  EXPECT_EQ(rememberedFg, 7);
  EXPECT_EQ(rememberedBg, 1);
}

TEST_F(Display, AlignedWritingColumns) {
  struct Case {
    bool centred;
    std::size_t length;
    int firstColumn;
  };
  // Centred texts of 10 and 11 both start in column 35, with 34 blanks to the left; the odd blank
  // goes to the right. A right-aligned text starts at 81 less its length, so 11 gives 70. From 80
  // characters on, both start in column 1.
  const Case cases[] = {{true, 11, 35}, {true, 10, 35},  {true, 79, 1},   {true, 80, 1},
                        {true, 95, 1},  {false, 11, 70}, {false, 40, 41}, {false, 80, 1},
                        {false, 90, 1}, {false, 1, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.centred) + " " + std::to_string(c.length));
    StartConsole(device);
    std::string text(c.length, 'x');
    // The mark shows where the first character landed, even when the text is a single character.
    text[0] = '<';
    if (c.centred)
      WriteCentred(2, text);
    else
      WriteRightAligned(2, text);
    int first = int(RowText(2).find('<')) + 1;
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(RowText(3), std::string(80, ' ')) << "a long text is cut to 80, never wrapped";
  }
  StartConsole(device);
  MoveCursor(5, 5);
  WriteRightAligned(2, "");
  EXPECT_EQ(screen.cursorRow, 5) << "the empty text moves nothing";
}

TEST_F(Display, RandomBetweenKeepsToItsBounds) {
  int low = 1000, high = -1000;
  // The seed starts at 0 for each test, so the draws are the same in every run. With 65 possible
  // values, 3000 rounds are ample for both bounds to turn up, which the checks after the loop
  // require.
  for (int i = 0; i < 3000; ++i) {
    int r = RandomBetween(0, 64);
    low = std::min(low, r), high = std::max(high, r);
    EXPECT_EQ(RandomBetween(5, 5), 5);
    int negative = RandomBetween(-63, -1);
    EXPECT_TRUE(negative >= -63 && negative <= -1) << negative;
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 64);
}

TEST_F(Display, CursorShapes) {
  HideCursor();
  EXPECT_EQ(screen.cursorShape, 0x2000);
  ShowCursor();
  EXPECT_EQ(screen.cursorShape, 0x000F);
  Beep();
  EXPECT_EQ(device.bells, 1);
}

// Rows 0, 1, 2, 7 and 10 of the telling codes of both template sets.
TEST_F(Display, LampGlyphRows) {
  struct Case {
    bool large;
    uint8_t code;
    uint16_t rows[5];
  };
  // A row's pixels start at the top bit. In the small set the low eight bits are set in every row,
  // in the large set the low six, so only the bits above them tell the codes apart.
  const Case cases[] = {
      {false, 224, {0x00FF, 0x30FF, 0x4AFF, 0x30FF, 0x00FF}},
      {false, 227, {0x00FF, 0x10FF, 0x30FF, 0x38FF, 0x00FF}},
      {false, 236, {0x10FF, 0x10FF, 0x10FF, 0x10FF, 0x00FF}},
      {false, 237, {0x42FF, 0x42FF, 0x42FF, 0x42FF, 0x00FF}},
      {false, 238, {0x08FF, 0x08FF, 0x08FF, 0x08FF, 0x00FF}},
      {true, 224, {0x003F, 0x003F, 0x303F, 0x48BF, 0x303F}},
      {true, 228, {0x003F, 0x003F, 0xC1BF, 0x223F, 0xC1BF}},
      {true, 236, {0x103F, 0x103F, 0x103F, 0x103F, 0x103F}},
      {true, 237, {0x40BF, 0x40BF, 0x40BF, 0x40BF, 0x40BF}},
      {true, 238, {0x023F, 0x023F, 0x023F, 0x023F, 0x023F}},
  };
  for (const Case& c : cases) {
    Glyph glyph = LampGlyph(c.code, c.large);
    const int rows[] = {0, 1, 2, 7, 10};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(glyph.rows[rows[i]], c.rows[i])
          << int(c.code) << (c.large ? " large" : " small") << " row " << rows[i];
  }
  // The full small glyph: its drawing takes up rows 1 to 7, and the remaining rows hold only the
  // set low bits.
  const uint16_t small224[16] = {0x00FF, 0x30FF, 0x4AFF, 0x4AFF, 0x4AFF, 0x4AFF, 0x4AFF, 0x30FF,
                                 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF};
  EXPECT_TRUE(std::equal(small224, small224 + 16, LampGlyph(224, false).rows));
  Glyph wire = LampGlyph(236, true);
  // The large wire runs unbroken through rows 0 to 13, so wires in cells above one another join.
  for (int row = 0; row < 16; ++row) EXPECT_EQ(wire.rows[row], row < 14 ? 0x103F : 0x003F) << row;
}

TEST_F(Display, BuildingAndRestoringTheLampGlyphs) {
  // Type 2 gets the large glyphs, as the comparison with LampGlyph(236, true) shows.
  Start(2);
  Glyph before[16];
  // Sixteen codes are saved although only 224 to 238 change, so that 239 can show where the
  // changes stop.
  for (int i = 0; i < 16; ++i) GetGlyph(uint8_t(224 + i), before[i]);
  BuildLampGlyphs();
  EXPECT_EQ(ScreenType, 2);
  Glyph now;
  GetGlyph(236, now);
  EXPECT_EQ(now, LampGlyph(236, true));
  GetGlyph(239, now);
  EXPECT_EQ(now, before[15]) << "239 keeps its glyph";
  EXPECT_EQ(std::string_view(nibbleGlyphs[0]), "\xE0\xE4\xE8");
  EXPECT_EQ(std::string_view(nibbleGlyphs[5]), "\xE1\xE6\xE9");
  // Ten has the bits 1010: 10 div 4 = 2 gives code 226, (10 mod 8) div 2 = 1 gives 229, and 10 mod
  // 4 = 2 gives 234.
  EXPECT_EQ(std::string_view(nibbleGlyphs[10]), "\xE2\xE5\xEA");
  EXPECT_EQ(std::string_view(nibbleGlyphs[15]), "\xE3\xE7\xEB");
  // The three wire codes repeat four times, once for each nibble of a word, so the pattern is as
  // wide as the word's lamps.
  EXPECT_EQ(std::string_view(busPattern), "\xEC\xED\xEE\xEC\xED\xEE\xEC\xED\xEE\xEC\xED\xEE");
  RestoreSavedGlyphs();
  for (int i = 0; i < 16; ++i) {
    GetGlyph(uint8_t(224 + i), now);
    EXPECT_EQ(now, before[i]) << 224 + i;
    EXPECT_EQ(ShownCharacter(screen, uint8_t(224 + i)), cp865Unicode[224 + i]);
  }
}

// Each bit is one braille column: a lit lamp the whole column, a dark one its bottom dot.
TEST_F(Display, LampStandInsShowFourEvenlySpacedLamps) {
  // Four lamps share three cells: the right half of the first, both halves of the middle one and
  // the left half of the third. For 1010 the first cell has its column lit, the middle one only
  // its right column, and the third just the bottom dot.
  const std::pair<int, std::u32string> nibbles[] = {{0b0000, U"\u2880\u28C0\u2840"},
                                                    {0b1111, U"\u28B8\u28FF\u2847"},
                                                    {0b1010, U"\u28B8\u28F8\u2840"},
                                                    {0b0101, U"\u2880\u28C7\u2847"}};
  BuildLampGlyphs();
  for (const auto& [v, expected] : nibbles) {
    std::u32string shown;
    // The cast matters because these codes lie above 127 and would be negative where char is
    // signed.
    for (char c : std::string_view(nibbleGlyphs[v])) shown += ShownCharacter(screen, uint8_t(c));
    EXPECT_EQ(shown, expected) << v;
  }
}

// A bus wire is a thin line at the side of the cell where the glyph has it, both sides for the
// middle code, so that the wires line up with the lamps and a register that shows ones
// (braille) never looks like more wire. Each is one cell wide in a UTF-8 locale.
TEST_F(Display, WireStandInsAreLinesThatNoLampUses) {
  BuildLampGlyphs();
  EXPECT_EQ(ShownCharacter(screen, 236), U'\u2595') << "right one eighth block";
  EXPECT_EQ(ShownCharacter(screen, 237), U'\u2016') << "double vertical line";
  EXPECT_EQ(ShownCharacter(screen, 238), U'\u258F') << "left one eighth block";
  // The answer of wcwidth depends on the thread's locale, so a UTF-8 one is set for the loop. The
  // old one is put back before freelocale, since a locale in use must not be freed.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  ASSERT_NE(utf8, locale_t(0));
  locale_t before = uselocale(utf8);
  for (int wire = firstWireCode; wire <= firstWireCode + 2; ++wire) {
    char32_t standIn = ShownCharacter(screen, uint8_t(wire));
    EXPECT_EQ(wcwidth(wchar_t(standIn)), 1) << wire;
    // The lamp codes run from firstLampCode up to the first wire code, and each is compared with
    // each wire.
    for (int lamp = firstLampCode; lamp < firstWireCode; ++lamp)
      EXPECT_NE(standIn, ShownCharacter(screen, uint8_t(lamp))) << wire << " and " << lamp;
  }
  uselocale(before);
  freelocale(utf8);
}

TEST_F(Display, WordsAndBytesAsLampGroups) {
  BuildLampGlyphs();
  // Reads back everything from column 1 to the cursor, so a display that writes too many or too
  // few codes fails as well: a word must give twelve and a byte six.
  const auto written = [](auto show, auto value) {
    MoveCursor(1, 1);
    show(value);
    std::string codes;
    for (int column = 1; column < screen.cursorColumn; ++column) codes += char(At(column, 1).code);
    return codes;
  };
  // A nibble v shows as the codes 224 + v div 4, 228 + (v mod 8) div 2 and 232 + v mod 4.
  const std::string zero = "\xE0\xE4\xE8", one = "\xE0\xE4\xE9", two = "\xE0\xE5\xEA",
                    three = "\xE0\xE5\xEB", four = "\xE1\xE6\xE8", fifteen = "\xE3\xE7\xEB";
  EXPECT_EQ(written(ShowWord, 0), zero + zero + zero + zero);
  EXPECT_EQ(written(ShowWord, -1), fifteen + fifteen + fifteen + fifteen);
  // The highest nibble comes first, on the left.
  EXPECT_EQ(written(ShowWord, 0x1234), one + two + three + four);
  // ShowByte drops the high byte, so only 0x34 shows.
  EXPECT_EQ(written(ShowByte, 0x1234), three + four);
  EXPECT_EQ(written(ShowByte, 4), zero + four);
}

TEST_F(Display, BusValueAndItsClearing) {
  BuildLampGlyphs();
  SetDefaultColours(7, 0);
  // The word fills columns 43 to 54 first. The byte then uses only the right six, 49 to 54, and
  // has to blank the left six itself.
  machine.bus = -1;
  machine.busIsByte = false;
  ShowBusValue();
  machine.bus = 4;
  machine.busIsByte = true;
  ShowBusValue();
  EXPECT_EQ(RowText(21, 43, 48), "      ") << "the blanks remove the longer value";
  EXPECT_EQ(At(49, 21).code, 224);
  EXPECT_EQ(At(54, 21).code, 232);
  // On screen type 0 this is the active foreground 15 on the panel background 1. After the
  // clearing the panel's foreground 7 gives 0x17, and column 55, just outside the field, keeps
  // 0x07.
  EXPECT_EQ(At(43, 21).attribute, 0x1F);
  EXPECT_EQ(console.attribute, 0x07) << "back to the remembered pair";
  ClearBusValue();
  EXPECT_EQ(RowText(21, 43, 54), std::string(12, ' '));
  EXPECT_EQ(At(54, 21).attribute, 0x17);
  EXPECT_EQ(At(55, 21).attribute, 0x07);
}

TEST_F(Display, RegistersAtTheirPlaces) {
  BuildLampGlyphs();
  SetDefaultColours(7, 0);
  machine.P = 0x1234;  // only the low byte shows
  machine.LAR = 0x7F;
  // Each cell gets a value of its own, from 0x1004 in cell 4 to 0x5008 in cell 8, so cells shown
  // on the wrong row would be noticed.
  for (int cell = 4; cell <= 8; ++cell) machine.memory[cell] = int16_t(0x1000 * (cell - 3) + cell);
  ShowRegister(Register::P);
  ShowRegister(Register::LAR);
  ShowMemoryCells();
  // P's field starts in column 30, and this column before it must stay blank although P holds more
  // than a byte.
  EXPECT_EQ(RowText(13, 29, 29), " ");
  EXPECT_EQ(At(30, 13).code, 224) << "P's high nibble 3: 224 229 235";
  EXPECT_EQ(At(35, 13).code, 232) << "P's low nibble 4: 225 230 232";
  EXPECT_EQ(At(68, 19).code, 225) << "LAR's high nibble 7: 225 231 235";
  EXPECT_EQ(At(73, 19).code, 235) << "LAR's low nibble 15: 227 231 235";
  // A cell's row is its number plus 7, and its twelve codes fill columns 62 to 73, so the checks
  // look at both ends of the first and the last cell.
  EXPECT_EQ(At(62, 11).code, 224) << "cell 4 (0x1004) on row 11 from column 62";
  EXPECT_EQ(At(73, 11).code, 232);
  EXPECT_EQ(At(62, 15).code, 225) << "cell 8 (0x5008) on row 15";
  EXPECT_EQ(At(73, 15).code, 232);
  EXPECT_EQ(At(62, 11).attribute, 0x07);
}

}  // namespace
