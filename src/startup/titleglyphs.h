// The title screen's glyphs in both cell sizes, their terminal stand-ins and the logo's rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/glyphs.h"

inline constexpr uint8_t firstTitleCode = 0xA0;  // codes 0xA0 to 0xC8
inline constexpr int titleGlyphCount = 41;
// The picture: a block of 4 x 6 cells, codes 0xB1 to 0xC8 row by row.
inline constexpr uint8_t firstPictureCode = 0xB1;
inline constexpr int pictureColumns = 4, pictureRows = 6;
// [0] for the 8 x 10 cell of screen types 0 and 1, [1] for the 10 x 14 cell above.
extern const Glyph (&titleGlyphs)[2][titleGlyphCount];
// The character that best shows each title glyph on a device that draws with its own font.
extern const char32_t titleStandIns[titleGlyphCount];

// The logo in code page 865 bytes, row r written at column 23 of row 4 + r.
inline constexpr int logoRows = 3;
extern const std::string_view titleLogo[logoRows];
