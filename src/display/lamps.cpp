// The lamp glyphs built from digit templates, their stand-ins, and the saved glyphs.
#include "display/lamps.h"

#include "display/colours.h"

FixedText<3> nibbleGlyphs[16];
FixedText<12> busPattern;
Glyph savedGlyphs[savedLampCodes];

namespace {

// One template set: the wire and the two digit figures (4 columns, bit 3 leftmost), and the
// constants that place two digits in a cell of the row format.
struct GlyphTemplate {
  uint8_t wire[16], one[16], zero[16];
  int leftShift, rightShift, cellShift;
  uint16_t fillMask;
};

constexpr GlyphTemplate smallTemplate{.wire = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
                                      .one = {0, 2, 6, 2, 2, 2, 2, 7},
                                      .zero = {0, 6, 9, 9, 9, 9, 9, 6},
                                      .leftShift = 6,
                                      .rightShift = 1,
                                      .cellShift = 9,
                                      .fillMask = 0xFF};

constexpr GlyphTemplate largeTemplate{.wire = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
                                      .one = {0, 0, 2, 6, 2, 2, 2, 2, 2, 2, 7},
                                      .zero = {0, 0, 6, 9, 9, 9, 9, 9, 9, 9, 6},
                                      .leftShift = 8,
                                      .rightShift = 1,
                                      .cellShift = 7,
                                      .fillMask = 0x3F};

constexpr int positionShift[3] = {4, 2, 0};

// Two figures side by side, shifted right by the glyph column's position; the 16-bit cut
// drops what lies left of the cell.
Glyph TwoDigits(const GlyphTemplate& set, const uint8_t* left, const uint8_t* right, int column) {
  Glyph glyph{};
  for (int r = 0; r < 16; ++r) {
    uint32_t w = ((uint32_t(left[r]) << set.leftShift) | (uint32_t(right[r]) << set.rightShift)) >>
                 positionShift[column];
    glyph.rows[r] = uint16_t((w << set.cellShift) | set.fillMask);
  }
  return glyph;
}

}  // namespace

Glyph LampGlyph(uint8_t code, bool large) {
  const GlyphTemplate& set = large ? largeTemplate : smallTemplate;
  int index = code - firstLampCode;
  if (code >= firstWireCode) return TwoDigits(set, set.wire, set.wire, code - firstWireCode);
  int k = index % 4;
  return TwoDigits(set, k / 2 ? set.one : set.zero, k % 2 ? set.one : set.zero, index / 4);
}

// Code 224 + 4j + k shows the left digit a = k div 2 and the right digit b = k mod 2 where
// they fall in glyph column j: so a nibble's three cells show four evenly spaced lamps. The
// wires lie where the lamps do, at the right side of glyph column 0, both sides of column 1 and
// the left side of column 2, but as thin lines rather than braille, so that a register or a bus
// value of all ones never looks like more wire.
char32_t LampStandIn(uint8_t code) {
  switch (code) {
    case firstWireCode:
      return U'\u2595';  // ▕ right one eighth block
    case firstWireCode + 1:
      return U'\u2016';  // ‖ double vertical line
    case firstWireCode + 2:
      return U'\u258F';  // ▏ left one eighth block
  }
  int j = (code - firstLampCode) / 4, k = (code - firstLampCode) % 4;
  bool a = k / 2, b = k % 2;
  auto lamp = [](const LampDots& dots, bool lit) { return lit ? dots.lit : dots.dark; };
  switch (j) {
    case 0:
      return brailleBlank + lamp(rightLampDots, a);
    case 1:
      return brailleBlank + lamp(leftLampDots, a) + lamp(rightLampDots, b);
    default:
      return brailleBlank + lamp(leftLampDots, b);
  }
}

void BuildLampGlyphs() {
  ScreenType = GetScreenInfo()[screenInfoTypeByte];
  bool large = ScreenType >= 2;
  for (int i = 0; i < savedLampCodes; ++i) GetGlyph(uint8_t(firstLampCode + i), savedGlyphs[i]);
  for (int code = firstLampCode; code <= firstWireCode + 2; ++code) {
    SetGlyph(uint8_t(code), LampGlyph(uint8_t(code), large));
    SetStandIn(uint8_t(code), LampStandIn(uint8_t(code)));
  }
  for (int v = 0; v < 16; ++v) {
    nibbleGlyphs[v] = {};
    nibbleGlyphs[v].Append(uint8_t(firstLampCode + v / 4));
    nibbleGlyphs[v].Append(uint8_t(firstLampCode + 4 + (v % 8) / 2));
    nibbleGlyphs[v].Append(uint8_t(firstLampCode + 8 + v % 4));
  }
  busPattern = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) busPattern.Append(uint8_t(firstWireCode + j));
}

void RestoreSavedGlyphs() {
  for (int i = 0; i < savedLampCodes; ++i) SetGlyph(uint8_t(firstLampCode + i), savedGlyphs[i]);
}
