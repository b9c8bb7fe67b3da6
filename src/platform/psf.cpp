// Reading a console font (PSF version 1).
#include "platform/psf.h"

namespace {

// ParsePsf checks the four-byte header, copies the glyph rows behind it and, when the mode byte
// announces a table, turns that into pairs of character and glyph. GlyphFor later searches those
// pairs in order. Lengths are compared with size before the bytes are read, so a short file gives
// false and a reason.
constexpr uint8_t magic0 = 0x36, magic1 = 0x04;
constexpr uint8_t mode512 = 0x01, modeHasTable = 0x02, modeSequences = 0x04;
constexpr uint16_t sequenceStart = 0xFFFE, glyphEnd = 0xFFFF;

}  // namespace

bool ParsePsf(const uint8_t* data, std::size_t size, PsfFont& font, std::string& error) {
  if (size < 4 || data[0] != magic0 || data[1] != magic1) {
    error = "not a PSF 1 font";
    return false;
  }
  uint8_t mode = data[2];
  // The font is filled as parsing goes, so after a failure it may hold part of the new file.
  font.height = data[3];
  font.glyphCount = (mode & mode512) ? 512 : 256;
  if (font.height == 0) {
    error = "glyph height 0";
    return false;
  }
  std::size_t bitmapBytes = std::size_t(font.glyphCount) * std::size_t(font.height);
  if (size < 4 + bitmapBytes) {
    error = "file ends inside the glyphs";
    return false;
  }
  font.rows.assign(data + 4, data + 4 + bitmapBytes);
  font.unicode.clear();
  // Without a table the font is still good, but unicode stays empty and GlyphFor gives -1 for
  // every character.
  if (!(mode & (modeHasTable | modeSequences))) return true;

  // Each glyph lists its characters as 16-bit little-endian values up to 0xFFFF; values after
  // 0xFFFE form combining sequences, which a single code cannot show.
  std::size_t at = 4 + bitmapBytes;
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > size) {
        error = "file ends inside the Unicode table";
        return false;
      }
      // Low byte first: the bytes 0x41 0x00 give 0x0041.
      uint16_t value = uint16_t(data[at] | data[at + 1] << 8);
      at += 2;
      if (value == glyphEnd) break;
      if (value == sequenceStart)
        inSequence = true;
      else if (!inSequence)
        font.unicode.emplace_back(char32_t(value), glyph);
    }
  }
  return true;
}

int GlyphFor(const PsfFont& font, char32_t character) {
  for (const auto& [c, glyph] : font.unicode)
    if (c == character) return glyph;
  return -1;
}
