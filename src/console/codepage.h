// Code page 865 to Unicode, the one table every device draws with, and the text literal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The characters as a PC text screen shows them: the control codes as their graphic symbols,
// 0 and 255 as blanks. Sixteen codes a row, as the code page's charts show them.
// clang-format off
inline constexpr char32_t cp865Unicode[256] = {
    U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç',    U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É',    U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'ø', U'£', U'Ø', U'₧', U'ƒ',
    U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'¤',
    U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

// The code that shows a Unicode character, or -1. Plain ASCII maps to itself, so the low
// codes' symbols are only reached through the table, never from ordinary text.
constexpr int Cp865FromUnicode(char32_t c) {
  if (c < 0x80) return int(c);
  for (int code = 128; code < 255; ++code)
    if (cp865Unicode[code] == c) return code;
  return -1;
}

// Decodes one UTF-8 sequence at text[i], advancing i; returns U+FFFD for a broken sequence.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

// Encodes c as UTF-8 into out (at least 4 bytes); returns the number of bytes.
constexpr int EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) return out[0] = char(c), 1;
  if (c < 0x800) return out[0] = char(0xC0 | (c >> 6)), out[1] = char(0x80 | (c & 0x3F)), 2;
  if (c < 0x10000) {
    out[0] = char(0xE0 | (c >> 12)), out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (c >> 18)), out[1] = char(0x80 | ((c >> 12) & 0x3F));
  out[2] = char(0x80 | ((c >> 6) & 0x3F)), out[3] = char(0x80 | (c & 0x3F));
  return 4;
}

// The system's texts: written in UTF-8 in the source, stored in code page 865.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
  constexpr std::string_view View() const { return {bytes, N - 1}; }
};

template <Utf8Literal s>
consteval std::size_t Cp865Length() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.View().size(); ++n) DecodeUtf8(s.View(), i);
  return n;
}

template <Utf8Literal s>
consteval std::array<char, Cp865Length<s>()> Cp865Encode() {
  std::array<char, Cp865Length<s>()> out{};
  std::size_t i = 0;
  for (char& c : out) {
    int code = Cp865FromUnicode(DecodeUtf8(s.View(), i));
    if (code < 0) throw "character outside code page 865";  // fails the compilation
    c = char(code);
  }
  return out;
}

template <Utf8Literal s>
inline constexpr auto cp865Literal = Cp865Encode<s>();

// "læs lager"_cp is the code page 865 text as a string_view into static storage.
template <Utf8Literal s>
constexpr std::string_view operator""_cp() {
  return {cp865Literal<s>.data(), cp865Literal<s>.size()};
}
