// The lamp and wire characters that show register bits and bus wires, and their saved glyphs.
#pragma once

#include <cstdint>

#include "console/glyphs.h"
#include "display/text.h"

inline constexpr uint8_t firstLampCode = 224;  // 224-235 lamps, 236-238 wires
inline constexpr uint8_t firstWireCode = 236;
inline constexpr int savedLampCodes = 16;  // 224 to 239; 239 keeps its glyph

// The three characters that show a 4-bit value, most significant bit first.
extern FixedText<3> nibbleGlyphs[16];
// Sixteen bus wires at the pitch of a register's lamps: 236 237 238 four times.
extern FixedText<12> busPattern;
extern Glyph savedGlyphs[savedLampCodes];

void BuildLampGlyphs();
void RestoreSavedGlyphs();

// The glyph of a lamp or wire code (224 to 238) for a cell size; small for screen types below 2.
Glyph LampGlyph(uint8_t code, bool large);
// The character that shows a lamp or wire code on a device with its own font: braille for the
// lamps, thin vertical lines for the wires.
char32_t LampStandIn(uint8_t code);

// The braille of the lamps' stand-ins, for a device that reads them back: a cell holds up to two
// lamps, one in each dot column (dots 1, 2, 3 and 7 on the left, 4, 5, 6 and 8 on the right). A
// lit lamp fills its column, a dark one shows only the column's bottom dot.
inline constexpr char32_t brailleBlank = 0x2800;
struct LampDots {
  unsigned lit, dark;
};
inline constexpr LampDots leftLampDots{0x47, 0x40}, rightLampDots{0xB8, 0x80};
