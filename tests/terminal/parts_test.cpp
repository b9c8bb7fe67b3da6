// The terminal device's parts on their own: key decoding, colour mapping, options, and the
// characters the Linux console is given.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/codepage.h"
#include "console/screen.h"
#include "consolefont.h"
#include "decoding.h"
#include "display/lamps.h"
#include "platform/terminal/colourmap.h"
#include "platform/terminal/linuxconsole.h"
#include "startup/titleglyphs.h"

namespace {

TEST(TerminalKeys, DecodesWhatTheSystemExpects) {
  const DecodeCase cases[] = {
      {"letters and digits", Events().Text(U"aZ9"), "aZ9"},
      {"enter as CR and as LF", Events().Text(U"\r\n"), "<enter><enter>"},
      {"keypad enter", Events().Code(KEY_ENTER), "<enter>"},
      {"space and Ctrl-C", Events().Text(U" \x03"), "<space><ctrl-c>"},
      {"Danish letters", Events().Text(U"æøåÆØÅ"), "æøåÆØÅ"},
      {"arrows", Events().Code(KEY_UP).Code(KEY_DOWN).Code(KEY_LEFT).Code(KEY_RIGHT),
       "<up><down><left><right>"},
      {"function keys", Events().Code(KEY_F(1)).Code(KEY_F(2)).Code(KEY_F(10)), "<f1><f2><f10>"},
      {"editing keys",
       Events().Code(KEY_HOME).Code(KEY_END).Code(KEY_PPAGE).Code(KEY_NPAGE).Code(KEY_IC).Code(
           KEY_DC),
       "<home><end><pgup><pgdn><ins><del>"},
      {"resize and unknown codes", Events().Code(KEY_RESIZE).Code(KEY_MAX + 7), ""},
      {"characters outside the code page", Events().Text(U"€\uFFFD中"), ""},
      {"SGR mouse report after the library's mouse code",
       Events().Code(KEY_MOUSE).Text(U"0;12;7Mq"), "q"},
      {"X10 mouse report after the library's mouse code", Events().Code(KEY_MOUSE).Text(U" !!q"),
       "q"},
  };
  for (const DecodeCase& c : cases)
    EXPECT_EQ(Show(Decode(c.input)), Show(Script(c.expected))) << c.name;
}

TEST(TerminalKeys, NulIsNeverAKey) {
  // A code 0 would make the console read the next key as a scan code.
  EXPECT_TRUE(Decode(Events().Text(std::u32string_view(U"\0", 1))).empty());
}

TEST(TerminalKeys, EndlessSequenceIsCutAndDropped) {
  std::u32string endless = U"\x1b[";
  endless.append(500, U'1');
  std::vector<Key> keys = Decode(Events().Text(endless));
  // Whatever follows the cut is plain digits; no ESC key and no sequence byte leaks.
  for (Key key : keys) EXPECT_EQ(key.code, '1');
}

struct PaletteCase {
  int index;
  int nearest;
};

TEST(TerminalColours, NearestOf256ToThePalette) {
  const PaletteCase cases[] = {
      {0, 16},  {1, 19}, {2, 34},  {3, 37},  {4, 124},  {5, 127},  {6, 130},  {7, 248},
      {8, 240}, {9, 63}, {10, 83}, {11, 87}, {12, 203}, {13, 207}, {14, 227}, {15, 231},
  };
  for (const PaletteCase& c : cases) {
    EXPECT_EQ(Nearest256(palette[c.index]), c.nearest) << "palette colour " << c.index;
    TerminalColours mapped = MapAttribute(uint8_t(c.index & 7) << 4 | uint8_t(c.index), 256, true);
    EXPECT_EQ(mapped.foreground, c.nearest);
    EXPECT_FALSE(mapped.bold);
  }
  // Brown is brown: red well above green, no blue; not the olive of equal red and green.
  EXPECT_EQ(Nearest256(palette[6]), 130);
}

struct MapCase {
  const char* name;
  uint8_t attribute;
  int colours;
  bool colourOn;
  TerminalColours expected;
};

TEST(TerminalColours, FewerColoursMapByTheTerminalsOrder) {
  const MapCase cases[] = {
      {"blue on red, 16 colours", 0x41, 16, true, {4, 1, false, false}},
      {"cyan on brown, 16 colours", 0x63, 16, true, {6, 3, false, false}},
      {"light blue on green, 16 colours", 0x29, 16, true, {12, 2, false, false}},
      {"white on blue, 16 colours", 0x1F, 16, true, {15, 4, false, false}},
      {"yellow on black, 8 colours", 0x0E, 8, true, {3, 0, true, false}},
      {"light grey on red, 8 colours", 0x47, 8, true, {7, 1, false, false}},
      {"black on light grey, no colours", 0x70, 0, false, {-1, -1, false, true}},
      {"white on blue, no colours", 0x1F, 256, false, {-1, -1, true, false}},
      // Without colours the bars and boxes stand out in reverse video, the grounds do not.
      {"title bar of the colour scheme, no colours", 0x47, 256, false, {-1, -1, false, true}},
      {"title bar of the monochrome scheme, no colours", 0x70, 256, false, {-1, -1, false, true}},
      {"CPU box, no colours", 0x20, 256, false, {-1, -1, false, true}},
      {"memory box, no colours", 0x60, 256, false, {-1, -1, false, true}},
      {"panel, no colours", 0x17, 256, false, {-1, -1, false, false}},
      {"caption, no colours", 0x0E, 256, false, {-1, -1, true, false}},
      {"normal text, no colours", 0x07, 256, false, {-1, -1, false, false}},
      {"light grey on black, 2 colours", 0x07, 2, true, {-1, -1, false, false}},
  };
  for (const MapCase& c : cases) {
    TerminalColours got = MapAttribute(c.attribute, c.colours, c.colourOn);
    EXPECT_EQ(got.foreground, c.expected.foreground) << c.name;
    EXPECT_EQ(got.background, c.expected.background) << c.name;
    EXPECT_EQ(got.bold, c.expected.bold) << c.name;
    EXPECT_EQ(got.reverse, c.expected.reverse) << c.name;
  }
}

TEST(TerminalColours, ScreenTypeFromOptionColourFlagAndTerminal) {
  EXPECT_EQ(ChooseScreenType(-1, nullptr, 256), 0);
  EXPECT_EQ(ChooseScreenType(-1, "", 256), 0);  // set but empty counts as not set
  EXPECT_EQ(ChooseScreenType(-1, "1", 256), 1);
  EXPECT_EQ(ChooseScreenType(-1, nullptr, 8), 0);
  EXPECT_EQ(ChooseScreenType(-1, nullptr, 0), 1);
  EXPECT_EQ(ChooseScreenType(2, "1", 0), 2);  // the option wins
}

struct TypeCase {
  const char* type;
  bool console;
};

TEST(LinuxConsole, TheConsoleAndItsVariantsByTerminalType) {
  const TypeCase cases[] = {
      {"linux", true},
      {"linux-16color", true},
      {"linux-m", true},
      {"linux-basic", true},
      {"linux2.6.26", true},
      {"screen.linux", true},
      {"xterm-256color", false},
      {"linuxish", false},
      {"screen", false},
      {"vt100", false},
      {"", false},
      {nullptr, false},
  };
  for (const TypeCase& c : cases)
    EXPECT_EQ(IsLinuxConsole(c.type), c.console) << (c.type ? c.type : "(unset)");
}

// Every character the terminal device can be handed for a cell: the code page's, the stand-ins
// of the lamps, wires and title glyphs, and the block elements of a redefined glyph.
std::vector<char32_t> ShownCharacters() {
  std::vector<char32_t> shown(std::begin(cp865Unicode), std::end(cp865Unicode));
  for (int code = firstLampCode; code <= firstWireCode + 2; ++code)
    shown.push_back(LampStandIn(uint8_t(code)));
  shown.insert(shown.end(), std::begin(titleStandIns), std::end(titleStandIns));
  static Screen screen{};
  for (unsigned quadrants = 0; quadrants < 16; ++quadrants) {
    Glyph& glyph = screen.glyphs[1];
    for (int row = 0; row < 16; ++row) {
      bool top = row < 5;
      glyph.rows[row] = uint16_t(((quadrants & (top ? 1 : 4)) ? 0xF000 : 0) |
                                 ((quadrants & (top ? 2 : 8)) ? 0x0F00 : 0));
    }
    screen.redefined[1] = true;
    shown.push_back(ShownCharacter(screen, 1));
  }
  return shown;
}

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
  return text;
}

TEST(LinuxConsole, EveryCharacterGoesOutAsOneTheDefaultFontHas) {
  FontTable font = ReadFontTable(linuxConsoleFont);
  if (!font.loaded) GTEST_SKIP() << linuxConsoleFont << " is not installed (console-setup-linux)";
  for (char32_t c : ShownCharacters()) {
    char32_t out = LinuxConsoleCharacter(c);
    EXPECT_GE(font.GlyphFor(out), 0) << Hex(c) << " goes out as " << Hex(out);
    // What the font has stays as it is, but the wires' pair, which becomes a line that joins.
    if (font.GlyphFor(c) >= 0 && c != U'‖') {
      EXPECT_EQ(out, c) << Hex(c);
    }
  }
}

// The font draws many characters with one glyph (━ as ─, ▲ as ↑), so readable means drawn
// differently: lit and dark apart in every cell, the four pairs of a two-lamp cell apart, and
// no lamp like a blank or a wire.
TEST(LinuxConsole, LampsAreDrawnApartLitFromDarkAndApartFromTheWires) {
  FontTable font = ReadFontTable(linuxConsoleFont);
  if (!font.loaded) GTEST_SKIP() << linuxConsoleFont << " is not installed (console-setup-linux)";
  auto glyph = [&](int code) {
    return font.GlyphFor(LinuxConsoleCharacter(LampStandIn(uint8_t(code))));
  };
  // Code 224 + 4j + k: glyph column j, left lamp k div 2, right lamp k mod 2.
  EXPECT_NE(glyph(224), glyph(226)) << "the right lamp of column 0, dark and lit";
  EXPECT_NE(glyph(232), glyph(233)) << "the left lamp of column 2, dark and lit";
  std::set<int> pairs = {glyph(228), glyph(229), glyph(230), glyph(231)};
  EXPECT_EQ(pairs.size(), 4u) << "the two lamps of column 1";
  std::set<int> wires = {glyph(firstWireCode), glyph(firstWireCode + 1), glyph(firstWireCode + 2)};
  for (int code = firstLampCode; code < firstWireCode; ++code) {
    EXPECT_EQ(wires.count(glyph(code)), 0u) << "lamp code " << code << " drawn as a wire";
    EXPECT_NE(glyph(code), font.GlyphFor(U' ')) << "lamp code " << code << " drawn blank";
  }
}

}  // namespace
