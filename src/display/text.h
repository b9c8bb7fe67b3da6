// A text of at most N code page 865 characters held in place, for texts built at run time.
#pragma once

#include <cstdint>
#include <string_view>

template <std::size_t N>
struct FixedText {
  char chars[N];
  std::size_t length = 0;

  // Appends as much of the text as still fits; the rest is cut.
  constexpr void Append(std::string_view text) {
    for (char c : text)
      if (length < N) chars[length++] = c;
  }
  constexpr void Append(uint8_t code, int times = 1) {
    for (int i = 0; i < times && length < N; ++i) chars[length++] = char(code);
  }
  constexpr operator std::string_view() const { return {chars, length}; }
};

// The first n characters of a text; bounded texts are cut, never overrun.
constexpr std::string_view Cut(std::string_view text, std::size_t n) {
  return text.substr(0, n < text.size() ? n : text.size());
}
