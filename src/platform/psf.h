// Reading a console font (PSF version 1): its glyph rows and the Unicode characters each glyph
// shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PsfFont {
  int height = 0;                                 // rows per glyph; every glyph is 8 columns
  int glyphCount = 0;                             // 256 or 512
  std::vector<uint8_t> rows;                      // glyphCount * height bytes, bit 7 leftmost
  std::vector<std::pair<char32_t, int>> unicode;  // character -> glyph, in table order
};

// Fills font from the bytes of an uncompressed PSF 1 file; on failure returns false with the
// reason in error.
bool ParsePsf(const uint8_t* data, std::size_t size, PsfFont& font, std::string& error);

// The first glyph the table gives for the character, or -1.
int GlyphFor(const PsfFont& font, char32_t character);
