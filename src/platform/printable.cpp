// Quoting outside text in messages: what the user's locale prints stays, the rest is escaped.
#include "platform/printable.h"

#include <locale.h>
#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "console/codepage.h"

namespace {

// Room for the longest path with every byte escaped.
constexpr std::size_t printableCapacity = 4 * PATH_MAX + 4;
constexpr int printableSlots = 4;

struct Output {
  char* text;
  std::size_t capacity;  // the end's byte included
  std::size_t length = 0;
  bool cut = false;

  // Appends the bytes whole, or marks the text cut, leaving room for "..." and the end.
  void Append(const char* bytes, std::size_t size) {
    if (cut || size > capacity - 4 - length) {
      cut = true;
      return;
    }
    for (std::size_t i = 0; i < size; ++i) text[length++] = bytes[i];
  }
  void Escape(unsigned char byte) {
    char escape[5];
    switch (byte) {
      case '\n':
        return Append("\\n", 2);
      case '\r':
        return Append("\\r", 2);
      case '\t':
        return Append("\\t", 2);
    }
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    Append(escape, 4);
  }
  const char* Finish() {
    if (cut)
      for (char dot : {'.', '.', '.'}) text[length++] = dot;
    text[length] = '\0';
    return text;
  }
};

Output NextSlot(std::size_t limit) {
  static char slots[printableSlots][printableCapacity];
  static int next = 0;
  Output output{slots[next], std::max<std::size_t>(std::min(limit, printableCapacity - 1) + 1, 4)};
  next = (next + 1) % printableSlots;
  return output;
}

// The locale of the environment, for its character set alone: the terminal device sets another
// for the screen's characters when the environment's is not UTF-8, and messages are for the
// user's terminal.
locale_t UserLocale() {
  static locale_t user = [] {
    locale_t found = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    return found ? found : newlocale(LC_CTYPE_MASK, "C", locale_t(nullptr));
  }();
  return user;
}

// Switches this thread to the user's locale while it lives.
struct InUserLocale {
  locale_t before;
  InUserLocale() : before(UserLocale() ? uselocale(UserLocale()) : locale_t(nullptr)) {}
  ~InUserLocale() {
    if (before) uselocale(before);
  }
};

}  // namespace

const char* Printable(std::string_view text) { return Printable(text, printableCapacity); }

const char* Printable(std::string_view text, std::size_t limit) {
  Output output = NextSlot(limit);
  InUserLocale locale;
  std::mbstate_t state{};
  for (std::size_t i = 0; i < text.size() && !output.cut;) {
    wchar_t character;
    std::size_t size = std::mbrtowc(&character, text.data() + i, text.size() - i, &state);
    if (size == 0 || size > text.size() - i || !std::iswprint(wint_t(character))) {
      // Unreadable, cut short or not printing: its first byte escaped, the rest read again.
      if (size == 0 || size > text.size() - i) size = 1, state = {};
      for (std::size_t k = 0; k < size; ++k) output.Escape(uint8_t(text[i + k]));
    } else {
      output.Append(text.data() + i, size);
    }
    i += size;
  }
  return output.Finish();
}

const char* PrintableUtf8(std::string_view text) {
  Output output = NextSlot(printableCapacity);
  InUserLocale locale;
  for (std::size_t i = 0; i < text.size() && !output.cut;) {
    const std::size_t start = i;
    const char32_t character = DecodeUtf8(text, i);
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const bool broken = character == U'\uFFFD' && text.substr(start, 3) != "\uFFFD";
    std::size_t size = broken || !std::iswprint(wint_t(character))
                           ? std::size_t(-1)
                           : std::wcrtomb(encoded, wchar_t(character), &state);
    if (size == std::size_t(-1))
      for (std::size_t k = start; k < i; ++k) output.Escape(uint8_t(text[k]));
    else
      output.Append(encoded, size);
  }
  return output.Finish();
}
