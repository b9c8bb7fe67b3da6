// The chosen language, the look-up by name, and a text in UTF-8 for the world outside the screen.
#include "texts/texts.h"

const Texts* texts = &danish;

const Texts* FindLanguage(std::string_view name) {
  for (const Language& language : languages)
    if (language.name == name) return language.texts;
  return nullptr;
}

void Utf8Line(Text text, char* out, std::size_t size) {
  if (size == 0) return;
  std::size_t length = 0;
  for (char c : text) {
    char bytes[4];
    int count = EncodeUtf8(cp865Unicode[static_cast<unsigned char>(c)], bytes);
    if (length + std::size_t(count) + 2 > size) break;  // room for the line end and the 0
    for (int k = 0; k < count; ++k) out[length++] = bytes[k];
  }
  if (length + 2 <= size) out[length++] = '\n';
  out[length] = '\0';
}
