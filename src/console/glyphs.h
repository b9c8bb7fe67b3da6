// The glyph service: the screen type, and reading and setting the glyph of a character code.
#pragma once

#include <cstdint>

// 16 rows, top row first; bit 15 of a row is its leftmost pixel, a set bit a drawn pixel.
struct Glyph {
  uint16_t rows[16];
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

inline constexpr int screenInfoTypeByte = 18;

// The service's information block; byte 18 is the screen type (0 to 3).
const uint8_t* GetScreenInfo();
void GetGlyph(uint8_t code, Glyph& record);
// The glyph becomes the code's pattern for all later drawing; it also drops the code's
// stand-in, so giving a code its old glyph back brings its ordinary character back.
void SetGlyph(uint8_t code, const Glyph& record);
// The character that best shows the code's current glyph on a device that draws with its own
// font; set right after SetGlyph.
void SetStandIn(uint8_t code, char32_t character);
