// The console font reader, the fitting of glyphs to the two cell sizes, and the compiled-in table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/basefont.h"
#include "platform/fontconvert.h"

#include "support.h"

namespace {

// A PSF 1 file: glyph rows by glyph index, the Unicode table by glyph index (0xFFFE inside a
// list starts a sequence). Glyphs not given are blank.
std::vector<uint8_t> MakePsf(int height, const std::map<int, std::vector<uint8_t>>& glyphs,
                             const std::map<int, std::vector<uint16_t>>& table, int count = 256) {
  std::vector<uint8_t> bytes = {0x36, 0x04, uint8_t((count == 512 ? 1 : 0) | 2), uint8_t(height)};
  for (int g = 0; g < count; ++g)
    for (int r = 0; r < height; ++r) {
      auto it = glyphs.find(g);
      bytes.push_back(it != glyphs.end() && r < int(it->second.size()) ? it->second[std::size_t(r)]
                                                                       : 0);
    }
  for (int g = 0; g < count; ++g) {
    auto it = table.find(g);
    if (it != table.end())
      for (uint16_t value : it->second)
        bytes.insert(bytes.end(), {uint8_t(value), uint8_t(value >> 8)});
    bytes.insert(bytes.end(), {0xFF, 0xFF});
  }
  return bytes;
}

PsfFont Parse(const std::vector<uint8_t>& bytes) {
  PsfFont font;
  std::string error;
  EXPECT_TRUE(ParsePsf(bytes.data(), bytes.size(), font, error)) << error;
  return font;
}

// A glyph's cell as text, '#' for a drawn pixel, one line per row.
std::string Picture(const Glyph& glyph, bool large) {
  int width = large ? 10 : 8, height = large ? 14 : 10;
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) text += (glyph.rows[y] >> (15 - x)) & 1 ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST(PsfReader, RejectsBrokenFiles) {
  std::vector<uint8_t> good = MakePsf(8, {}, {{65, {'A'}}});
  auto prefix = [&](std::size_t n) {
    return std::vector<uint8_t>(good.begin(), good.begin() + long(n));
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"wrong magic", {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0}},
      {"too short for a header", {0x36, 0x04}},
      {"ends inside the glyphs", prefix(100)},
      {"ends inside the table", prefix(4 + 256 * 8 + 10)},
      {"last byte missing", prefix(good.size() - 1)},
  };
  for (const Case& c : cases) {
    PsfFont font;
    std::string error;
    EXPECT_FALSE(ParsePsf(c.bytes.data(), c.bytes.size(), font, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PsfReader, FindsGlyphsThroughTheTableButNotThroughSequences) {
  PsfFont font =
      Parse(MakePsf(14, {{300, {0x18}}},
                    {{3, {'a', 0x00E6}}, {300, {0x2551, 0xFFFE, 'e', 0x0301}}, {301, {'a'}}}, 512));
  EXPECT_EQ(font.glyphCount, 512);
  EXPECT_EQ(font.height, 14);
  EXPECT_EQ(GlyphFor(font, 0x00E6), 3);
  EXPECT_EQ(GlyphFor(font, 'a'), 3);  // the first glyph that lists it
  EXPECT_EQ(GlyphFor(font, 0x2551), 300);
  EXPECT_EQ(font.rows[300 * 14], 0x18);
  EXPECT_EQ(GlyphFor(font, 0x0301), -1);  // only part of a combining sequence
  EXPECT_EQ(GlyphFor(font, 'z'), -1);
}

// A small font: "T" as a letter, double vertical and horizontal lines, a corner, a shade.
std::map<int, std::vector<uint16_t>> fixtureTable = {{1, {'T'}},    {2, {0x2551}}, {3, {0x2550}},
                                                     {4, {0x2554}}, {5, {0x2591}}, {6, {0x25B6}}};
std::vector<uint8_t> Rows(int height, std::initializer_list<std::pair<int, uint8_t>> set) {
  std::vector<uint8_t> rows(std::size_t(height), 0);
  for (auto [r, bits] : set) rows[std::size_t(r)] = bits;
  return rows;
}
BaseFont FixtureFont(int height) {
  std::vector<uint8_t> vertical(std::size_t(height), 0x6C);
  std::vector<uint8_t> shade(std::size_t(height), 0);
  for (int r = 0; r < height; ++r) shade[std::size_t(r)] = r % 2 ? 0x22 : 0x88;
  std::map<int, std::vector<uint8_t>> glyphs = {
      {1, Rows(height, {{0, 0xFE}, {1, 0x10}, {2, 0x10}, {height - 1, 0x10}})},
      {2, vertical},
      {3, Rows(height, {{height / 2 - 1, 0xFF}, {height / 2 + 1, 0xFF}})},
      {4, Rows(height, {{height / 2 - 1, 0x1F}, {height - 1, 0x6C}})},
      {5, shade},
      {6, Rows(height, {{2, 0x80}})},
  };
  static BaseFont out;
  ConvertFont(Parse(MakePsf(height, glyphs, fixtureTable)), nullptr, height > 8, out);
  return out;
}

constexpr uint8_t codeT = 'T', codeVertical = 186, codeHorizontal = 205, codeCorner = 201;
constexpr uint8_t codeShade = 176, codeRightPointer = 16;

TEST(FontFitting, SmallCellCentresLettersAndStretchesLinesToTheCellEdges) {
  BaseFont font = FixtureFont(8);
  EXPECT_EQ(Picture(font.glyphs[codeT], false),
            Lines({"........", "#######.", "...#....", "...#....", "........", "........",
                   "........", "........", "...#....", "........"}));
  // The vertical line reaches rows 0 and 9, so lines in consecutive rows join.
  EXPECT_EQ(Picture(font.glyphs[codeVertical], false),
            Lines({".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..",
                   ".##.##..", ".##.##..", ".##.##..", ".##.##.."}));
  // The corner's bottom row goes on down; its top (blank) row stays blank above.
  EXPECT_EQ(Picture(font.glyphs[codeCorner], false),
            Lines({"........", "........", "........", "........", "...#####", "........",
                   "........", "........", ".##.##..", ".##.##.."}));
}

TEST(FontFitting, LargeCellCentresLettersAndRepeatsTheRightColumnOfLines) {
  BaseFont font = FixtureFont(14);
  std::string t = Picture(font.glyphs[codeT], true);
  EXPECT_EQ(t.substr(0, 33), ".#######..\n....#.....\n....#.....\n");
  // The horizontal lines run on through the two extra columns; the vertical line, whose
  // rightmost column is blank, gets no extra pixels.
  EXPECT_EQ(Picture(font.glyphs[codeHorizontal], true).substr(6 * 11, 33),
            "##########\n..........\n##########\n");
  EXPECT_EQ(Picture(font.glyphs[codeVertical], true).substr(0, 11), ".##.##....\n");
  EXPECT_EQ(Picture(font.glyphs[codeCorner], true).substr(6 * 11, 11), "...#######\n");
}

TEST(FontFitting, ShadesKeepTheirPatternIntoTheExtraRowsAndColumns) {
  EXPECT_EQ(Picture(FixtureFont(14).glyphs[codeShade], true).substr(0, 22),
            "#...#...#.\n..#...#...\n");
  std::string small = Picture(FixtureFont(8).glyphs[codeShade], false);
  // Rows 1 to 8 hold the font's rows 0 to 7; rows 0 and 9 continue the alternation.
  EXPECT_EQ(small.substr(0, 27), "..#...#.\n#...#...\n..#...#.\n");
  EXPECT_EQ(small.substr(8 * 9, 18), "..#...#.\n#...#...\n");
}

TEST(FontFitting, MissingCodesShowTheReplacementAndPointersFallBackToTheirLookAlikes) {
  for (int height : {8, 14}) {
    BaseFont font = FixtureFont(height);
    bool large = height > 8;
    EXPECT_TRUE(font.missing[uint8_t('A')]);
    EXPECT_EQ(font.glyphs[uint8_t('A')], ReplacementGlyph(large));
    EXPECT_FALSE(font.missing[codeT]);
    // The font lists only U+25B6 for the right-pointing pointer the arrows use.
    EXPECT_FALSE(font.missing[codeRightPointer]);
    EXPECT_NE(font.glyphs[codeRightPointer], ReplacementGlyph(large));
  }
  // The replacement is visible: a box outline inside the cell.
  EXPECT_EQ(Picture(ReplacementGlyph(false), false),
            Lines({"........", ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.",
                   ".#....#.", ".#....#.", ".######.", "........"}));
}

TEST(FontFitting, TakesLineDrawingCodesFromTheBoxFontWhereItHasThem) {
  // The main font draws the double line with its single one, as reduced fonts do.
  PsfFont main = Parse(MakePsf(8, {{1, Rows(8, {{0, 0xFF}})}, {2, Rows(8, {{3, 0xFF}})}},
                               {{1, {'T', 0x2551}}, {2, {0x2500, 0x2550}}}));
  PsfFont box = Parse(MakePsf(8, {{7, Rows(8, {{2, 0xFF}, {4, 0xFF}})}, {8, Rows(8, {{6, 0x81}})}},
                              {{7, {0x2550}}, {8, {'T'}}}));
  static BaseFont out;
  ConvertFont(main, &box, false, out);
  EXPECT_EQ(out.glyphs[codeHorizontal].rows[3], 0xFF00);  // font row 2 -> cell row 3
  EXPECT_EQ(out.glyphs[codeHorizontal].rows[5], 0xFF00);
  EXPECT_EQ(out.glyphs[codeHorizontal].rows[4], 0);
  EXPECT_EQ(out.glyphs[196].rows[4], 0xFF00);    // the single line, which the box font lacks
  EXPECT_EQ(out.glyphs[codeT].rows[1], 0xFF00);  // letters stay with the main font
  EXPECT_EQ(out.glyphs[codeVertical].rows[1], 0xFF00);
}

// The compiled-in fonts: every code the screen draws with exists, and the line-drawing codes
// join their neighbours in both cell sizes.
struct CellFont {
  const char* name;
  const Glyph* glyphs;
  const bool* missing;
  int width, height;
};
const CellFont cellFonts[] = {{"small", smallCellFont, smallCellMissing, 8, 10},
                              {"large", largeCellFont, largeCellMissing, 10, 14}};

uint16_t Column(const Glyph& glyph, int x, int height) {
  uint16_t bits = 0;
  for (int y = 0; y < height; ++y) bits |= uint16_t(((glyph.rows[y] >> (15 - x)) & 1) << y);
  return bits;
}
uint16_t Row(const Glyph& glyph, int y, int width) {
  return uint16_t(glyph.rows[y] & ~(0xFFFF >> width));
}

TEST(CompiledFont, HasTheTextsLettersArrowsAndLines) {
  for (const CellFont& font : cellFonts) {
    std::vector<int> needed = {16, 17, 145, 146, 155, 157, 134, 143, '>', '-'};
    for (int code = 'A'; code <= 'Z'; ++code) needed.push_back(code);
    for (int code = 176; code <= 223; ++code) needed.push_back(code);
    for (int code : needed) {
      EXPECT_FALSE(font.missing[code]) << font.name << " " << code;
      EXPECT_NE(font.glyphs[code], Glyph{}) << font.name << " " << code;
    }
    EXPECT_EQ(font.glyphs[uint8_t(' ')], Glyph{}) << font.name;
  }
}

TEST(CompiledFont, DrawsDoubleLinesApartFromSingleOnes) {
  for (const CellFont& font : cellFonts) {
    EXPECT_NE(font.glyphs[205], font.glyphs[196]) << font.name;
    EXPECT_NE(font.glyphs[186], font.glyphs[179]) << font.name;
    EXPECT_NE(font.glyphs[201], font.glyphs[218]) << font.name;
    EXPECT_NE(font.glyphs[206], font.glyphs[197]) << font.name;
  }
}

TEST(CompiledFont, FramesJoinAcrossCellEdges) {
  // Pairs that stand next to each other on the panel: (upper, lower) or (left, right).
  struct Join {
    uint8_t first, second;
    bool vertical;
  } joins[] = {
      {186, 186, true},  {203, 186, true},  {186, 206, true},  {206, 186, true},  {201, 186, true},
      {186, 200, true},  {187, 186, true},  {186, 188, true},  {205, 205, false}, {205, 203, false},
      {203, 205, false}, {205, 206, false}, {206, 205, false}, {201, 205, false}, {205, 187, false},
      {196, 191, false}, {218, 196, false}, {179, 179, true},  {219, 219, true},  {219, 219, false},
  };
  for (const CellFont& font : cellFonts)
    for (const Join& join : joins) {
      const Glyph &a = font.glyphs[join.first], &b = font.glyphs[join.second];
      uint16_t edgeA = join.vertical ? Row(a, font.height - 1, font.width)
                                     : Column(a, font.width - 1, font.height);
      uint16_t edgeB = join.vertical ? Row(b, 0, font.width) : Column(b, 0, font.height);
      EXPECT_NE(edgeA, 0) << font.name << " " << int(join.first) << " " << int(join.second);
      EXPECT_EQ(edgeA, edgeB) << font.name << " " << int(join.first) << " " << int(join.second);
    }
}

}  // namespace
