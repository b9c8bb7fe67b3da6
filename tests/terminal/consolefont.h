// Debian's console fonts as the tests read them: the Unicode table of one, where it is installed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#ifdef TOBUL_READS_CONSOLE_FONTS
#include <zlib.h>

#include <string>

#include "platform/psf.h"
#endif

// The default font of Debian's console, which the Linux console mapping is made for.
inline constexpr const char* linuxConsoleFont = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";

// A font's Unicode table: the glyph each character is drawn with.
struct FontTable {
  bool loaded = false;
  std::map<char32_t, int> glyphs;
  int GlyphFor(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? -1 : it->second;
  }
};

// Reads the table of a gzip-compressed PSF 1 font; not loaded where the font is not installed
// or the tests are built without the font reader.
inline FontTable ReadFontTable(const char* path) {
  FontTable table;
#ifdef TOBUL_READS_CONSOLE_FONTS
  gzFile file = gzopen(path, "rb");
  if (!file) return table;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  gzclose(file);
  PsfFont font;
  std::string error;
  if (n != 0 || !ParsePsf(bytes.data(), bytes.size(), font, error)) return table;
  for (const auto& [c, glyph] : font.unicode) table.glyphs.emplace(c, glyph);
  table.loaded = true;
#else
  (void)path;
#endif
  return table;
}
