// The title glyph tables: the row format of both sets, what the logo may write, and stand-ins
// that show the same shapes as the glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "startup/titleglyphs.h"

namespace {

struct SetFormat {
  const char* name;
  int set, width, height;
  uint16_t clearBit, fill;
};
constexpr SetFormat setFormats[] = {{"small", 0, 7, 10, 0x0100, 0x00FF},
                                    {"large", 1, 9, 14, 0x0040, 0x003F}};

void PrintTo(const SetFormat& f, std::ostream* out) { *out << f.name; }

constexpr uint8_t firstPictureCode = 0xB1, lastTitleCode = 0xC8;
constexpr int logoColumn = 23, pictureColumn = 70;

bool Pixel(const Glyph& glyph, int x, int y) { return glyph.rows[y] & (0x8000u >> x); }

// The codes the title screen writes: the logo's own and the picture's.
std::string ShownCodes() {
  std::string codes;
  for (std::string_view row : titleLogo)
    for (char c : row)
      if (uint8_t(c) >= firstTitleCode && uint8_t(c) <= lastTitleCode) codes += c;
  for (int code = firstPictureCode; code <= lastTitleCode; ++code) codes += char(code);
  return codes;
}

class TitleSet : public testing::TestWithParam<SetFormat> {};

TEST_P(TitleSet, EveryGlyphKeepsTheRowFormat) {
  const SetFormat& f = GetParam();
  for (int i = 0; i < titleGlyphCount; ++i)
    for (int r = 0; r < 16; ++r) {
      uint16_t row = titleGlyphs[f.set][i].rows[r];
      SCOPED_TRACE(testing::Message()
                   << "code " << std::hex << firstTitleCode + i << " row " << std::dec << r);
      EXPECT_EQ(row & f.fill, f.fill);
      EXPECT_EQ(row & f.clearBit, 0);
      if (r >= f.height) {
        EXPECT_EQ(row, f.fill);
      }
    }
}

TEST_P(TitleSet, EveryShownCodeIsDrawn) {
  const SetFormat& f = GetParam();
  for (char code : ShownCodes()) {
    const Glyph& glyph = titleGlyphs[f.set][uint8_t(code) - firstTitleCode];
    bool any = false;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) any = any || Pixel(glyph, x, y);
    EXPECT_TRUE(any) << std::hex << int(uint8_t(code)) << " is blank";
  }
}

// A quadrant block stand-in must fill the quadrants where the glyph has the most ink: every
// quadrant it fills holds more ink than every quadrant it leaves empty.
TEST_P(TitleSet, QuadrantStandInsShowTheGlyphsShape) {
  struct Quadrants {
    char32_t character;
    bool upperLeft, upperRight, lowerLeft, lowerRight;
  };
  constexpr Quadrants quadrants[] = {{U'▀', 1, 1, 0, 0}, {U'▄', 0, 0, 1, 1}, {U'▌', 1, 0, 1, 0},
                                     {U'▐', 0, 1, 0, 1}, {U'▖', 0, 0, 1, 0}, {U'▗', 0, 0, 0, 1},
                                     {U'▘', 1, 0, 0, 0}, {U'▝', 0, 1, 0, 0}, {U'▙', 1, 0, 1, 1},
                                     {U'▛', 1, 1, 1, 0}, {U'▜', 1, 1, 0, 1}, {U'▟', 0, 1, 1, 1},
                                     {U'▚', 1, 0, 0, 1}, {U'▞', 0, 1, 1, 0}};
  const SetFormat& f = GetParam();
  int checked = 0;
  for (char c : ShownCodes()) {
    int index = uint8_t(c) - firstTitleCode;
    const Glyph& glyph = titleGlyphs[f.set][index];
    for (const Quadrants& q : quadrants) {
      if (q.character != titleStandIns[index]) continue;
      ++checked;
      bool fills[4] = {q.upperLeft, q.upperRight, q.lowerLeft, q.lowerRight};
      double ink[4] = {};
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
          ink[2 * (y >= f.height / 2) + (x >= (f.width + 1) / 2)] += Pixel(glyph, x, y);
      double leastFilled = 1e9, mostEmpty = -1;
      for (int k = 0; k < 4; ++k) {
        if (fills[k]) leastFilled = std::min(leastFilled, ink[k]);
        if (!fills[k]) mostEmpty = std::max(mostEmpty, ink[k]);
      }
      EXPECT_GT(leastFilled, mostEmpty) << "code " << std::hex << firstTitleCode + index;
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(BothCellSizes, TitleSet, testing::ValuesIn(setFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The logo may use its own codes and the three block characters, never a picture code, and
// must end before the picture begins.
TEST(TitleLogo, UsesOnlyItsCodesAndStaysLeftOfThePicture) {
  for (int r = 0; r < logoRows; ++r) {
    SCOPED_TRACE(testing::Message() << "logo row " << r);
    EXPECT_FALSE(titleLogo[r].empty());
    EXPECT_LT(logoColumn + int(titleLogo[r].size()) - 1, pictureColumn);
    for (char c : titleLogo[r]) {
      uint8_t code = uint8_t(c);
      bool own = code >= firstTitleCode && code < firstPictureCode;
      EXPECT_TRUE(own || code == ' ' || code == 0xDB || code == 0xDC || code == 0xDF)
          << std::hex << int(code);
    }
  }
}

// Every redefined code carries a stand-in, and every code the title shows a visible one, so
// that a terminal drawing with its own font shows the logo and the picture.
TEST(TitleStandIns, AreSetAndVisibleWhereShown) {
  for (int i = 0; i < titleGlyphCount; ++i) EXPECT_NE(titleStandIns[i], U'\0') << i;
  for (char code : ShownCodes()) {
    char32_t standIn = titleStandIns[uint8_t(code) - firstTitleCode];
    EXPECT_GT(standIn, U' ') << std::hex << int(uint8_t(code));
  }
}

}  // namespace
